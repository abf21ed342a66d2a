// Growing and shrinking a malloc'd array of plain records one record at a time.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/allocate.h"

// Appends a zeroed record to `records` (count `count`, which grows by one) and returns it. The array may
// move, so references into it end here. Running out of memory ends the program with a message naming
// `what` the array holds.
template <class Record>
Record &qvx7_AppendRecord(Record *&records, uint32_t &count, const char *what)
{
    records = qvx7_ReallocateRecords(records, (size_t)count + 1, what);
    Record &record = records[count++];
    record = Record{};
    return record;
}

// Makes room for one more record in an array with `room` records allocated (none while records is
// none): a full array doubles, so n appends move it O(log n) times. Returns whether it moved.
template <class Record>
bool qvx7_MakeRoomForRecord(Record *&records, uint32_t count, uint32_t &room, const char *what)
{
    if (records && count < room) return false;
    room = records && room ? room * 2 : (count < 8 ? 8 : count + 1);
    records = qvx7_ReallocateRecords(records, room, what);
    return true;
}

// Removes record i (below count) of an array with room, moving the later records down; the room stays.
template <class Record>
void qvx7_RemoveRecordKeepingRoom(Record *records, uint32_t &count, uint32_t i)
{
    memmove(records + i, records + i + 1, (size_t)(count - i - 1) * sizeof(Record));
    count--;
}

// Removes record i (below count), moving the later records down; the array shrinks to the new count, or
// is released at 0. What the record owns is the caller's to free first.
template <class Record>
void qvx7_RemoveRecord(Record *&records, uint32_t &count, uint32_t i)
{
    memmove(records + i, records + i + 1, (size_t)(count - i - 1) * sizeof(Record));
    if (--count == 0) {
        free(records);
        records = nullptr;
        return;
    }
    Record *shrunk = static_cast<Record *>(realloc(records, (size_t)count * sizeof(Record)));
    if (shrunk) records = shrunk;
}
