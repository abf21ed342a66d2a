// A text file read a chunk of whole lines at a time through one block of memory, so that reading a file
// of any size costs the process only the block, not room for the whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/plat_file.h"

class TextChunks {
public:
    // The file at path from byte `from` on, read through a block of `block` bytes.
    TextChunks(const char *path, uint64_t from, size_t block = 1 << 20);

    // False when the file cannot be opened (or is no regular file).
    bool ok() const { return file_.ok(); }

    // The next chunk and where it begins in the file; false at the end. A chunk ends just after a line
    // break (CR or LF), except the file's last chunk, which ends where the file does. A line longer than
    // the block grows the block.
    bool Next(std::string_view *chunk, uint64_t *offset);

    // A read failed: the chunks stopped short of the end of the file.
    bool failed() const { return file_.failed(); }

private:
    plat_FileReader file_;
    std::unique_ptr<char[]> block_;
    size_t room_, held_ = 0, handedOut_ = 0;  // the block's size, the bytes in it, the bytes of the last chunk
    uint64_t offset_;                        // where the block's first byte lies in the file
    bool atEnd_ = false;
};
