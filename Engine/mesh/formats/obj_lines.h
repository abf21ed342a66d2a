// Line reading shared by the OBJ and MTL readers: a line ends at CR or LF or at the end of the data
// (a last line without a break counts), and splits into a keyword and the rest of the line.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

struct ObjLine {
    char keyword[32];  // the first word, cut to 31 characters
    char rest[256];    // the text after the keyword and the blanks behind it, cut to 255 characters
    bool restCut;      // the rest was longer and has been cut: its last word may be a piece
};

class ObjLineReader {
public:
    explicit ObjLineReader(const std::string &text) : text_(text) {}

    // The next line, false at the end of the data.
    bool Next(ObjLine *line)
    {
        if (at_ >= text_.size()) return false;
        size_t end = at_;
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') end++;
        size_t p = Skip(at_, end);
        size_t wordEnd = p;
        while (wordEnd < end && !IsBlank(text_[wordEnd])) wordEnd++;
        Copy(line->keyword, sizeof line->keyword, p, wordEnd);
        line->restCut = !Copy(line->rest, sizeof line->rest, Skip(wordEnd, end), end);
        at_ = end + 1;
        return true;
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

private:
    size_t Skip(size_t p, size_t end) const
    {
        while (p < end && IsBlank(text_[p])) p++;
        return p;
    }
    // False when the text was cut to fit.
    bool Copy(char *out, size_t cap, size_t begin, size_t end) const
    {
        size_t n = end - begin < cap - 1 ? end - begin : cap - 1;
        memcpy(out, text_.data() + begin, n);
        out[n] = '\0';
        return n == end - begin;
    }

    const std::string &text_;
    size_t at_ = 0;
};
