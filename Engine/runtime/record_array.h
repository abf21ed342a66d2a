// Growing a malloc'd array of plain records by one record.
#pragma once

#include <cstdint>
#include <cstdlib>

// Appends a zeroed record to `records` (count `count`, which grows by one) and returns it. The array may
// move, so references into it end here. Running out of memory ends the program.
template <class Record>
Record &qvx7_AppendRecord(Record *&records, uint32_t &count)
{
    Record *grown = static_cast<Record *>(realloc(records, (size_t)(count + 1) * sizeof(Record)));
    if (!grown) abort();
    records = grown;
    Record &record = records[count++];
    record = Record{};
    return record;
}
