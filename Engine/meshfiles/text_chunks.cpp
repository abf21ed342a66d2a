// A text file read a chunk of whole lines at a time through one block of memory.
#include "meshfiles/text_chunks.h"

#include <cstring>

TextChunks::TextChunks(const char *path, uint64_t from, size_t block) : file_(path), room_(block ? block : 1), offset_(from)
{
    if (file_.ok() && from > 0 && !file_.Skip(from)) atEnd_ = true;
}

// The position just after the last line break among the first n bytes, 0 for none.
static size_t AfterLastBreak(const char *bytes, size_t n)
{
    while (n > 0 && bytes[n - 1] != '\n' && bytes[n - 1] != '\r') n--;
    return n;
}

bool TextChunks::Next(std::string_view *chunk, uint64_t *offset)
{
    if (!file_.ok()) return false;
    // What followed the last chunk (the start of a line not yet whole) moves to the front.
    if (!block_) block_.reset(new char[room_]);
    memmove(block_.get(), block_.get() + handedOut_, held_ - handedOut_);
    held_ -= handedOut_;
    offset_ += handedOut_;
    handedOut_ = 0;
    for (;;) {
        if (!atEnd_ && held_ < room_) {
            const size_t got = file_.ReadUpTo(block_.get() + held_, room_ - held_);
            held_ += got;
            atEnd_ = got == 0;
            if (!atEnd_) continue;  // a read may return less than asked for before the end
        }
        if (held_ == 0) return false;
        handedOut_ = atEnd_ ? held_ : AfterLastBreak(block_.get(), held_);
        if (handedOut_ > 0) break;
        // One line fills the whole block: a block twice the size holds what was read so far.
        std::unique_ptr<char[]> grown(new char[2 * room_]);
        memcpy(grown.get(), block_.get(), held_);
        block_ = std::move(grown);
        room_ *= 2;
    }
    *chunk = std::string_view(block_.get(), handedOut_);
    *offset = offset_;
    return true;
}
