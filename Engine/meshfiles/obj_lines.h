// Line reading shared by the OBJ and MTL readers: a line ends at CR or LF or at the end of the data
// (a last line without a break counts), and splits into a keyword and the rest of the line.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// What the readers say of a file holding a zero byte (ObjLineReader::HeldAZeroByte).
constexpr const char *kObjZeroByteRefusal = "-- The file holds a zero byte, and what follows it on its line was not read; it did not read whole:";

struct ObjLine {
    char keyword[32];  // the first word, cut to 31 characters
    char rest[256];    // the text after the keyword and the blanks behind it, cut to 255 characters
    bool restCut;      // the rest was longer and has been cut: its last word may be a piece
};

class ObjLineReader {
public:
    explicit ObjLineReader(std::string_view text) : text_(text) {}

    // The next line, false at the end of the data.
    bool Next(ObjLine *line)
    {
        if (!NextKeyword(line)) return false;
        Rest(line);
        return true;
    }

    // The next line's keyword only (the rest left empty until Rest); false at the end of the data.
    bool NextKeyword(ObjLine *line)
    {
        if (at_ >= text_.size()) return false;
        const size_t end = LineEnd(at_);
        const size_t p = Skip(at_, end);
        size_t wordEnd = p;
        while (wordEnd < end && !IsBlank(text_[wordEnd])) wordEnd++;
        Copy(line->keyword, sizeof line->keyword, p, wordEnd);
        line->rest[0] = '\0';
        line->restCut = false;
        heldZeroByte_ = heldZeroByte_ || memchr(text_.data() + at_, '\0', end - at_) != nullptr;
        lineStart_ = at_;
        restAt_ = wordEnd;
        lineEnd_ = end;
        at_ = end + 1;
        return true;
    }

    // Whether a line read so far holds a zero byte: the copies end there, so the rest of that line was
    // never read and the file does not read whole.
    bool HeldAZeroByte() const { return heldZeroByte_; }

    // Where the line whose keyword was read last begins in the data.
    size_t LineStart() const { return lineStart_; }

    // The rest of the line whose keyword was read last.
    void Rest(ObjLine *line) const { line->restCut = !Copy(line->rest, sizeof line->rest, Skip(restAt_, lineEnd_), lineEnd_); }

    // The whole rest of the line whose keyword was read last, however long.
    std::string_view RestText() const
    {
        const size_t p = Skip(restAt_, lineEnd_);
        return text_.substr(p, lineEnd_ - p);
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

    // Whether the text, written after a keyword and a blank, reads back as the whole rest of its line:
    // it fits the rest, holds no line break and does not begin with a blank (the blanks behind the
    // keyword are skipped).
    static bool ReadsBackAsRest(std::string_view text)
    {
        return text.size() < sizeof ObjLine::rest && text.find_first_of("\r\n") == std::string_view::npos &&
               (text.empty() || !IsBlank(text[0]));
    }

private:
    // The first CR or LF at or after p, or the end of the data.
    size_t LineEnd(size_t p) const
    {
        const char *data = text_.data(), *stop = data + text_.size();
        const void *lf = memchr(data + p, '\n', (size_t)(stop - (data + p)));
        const char *end = lf ? static_cast<const char *>(lf) : stop;
        const void *cr = memchr(data + p, '\r', (size_t)(end - (data + p)));
        return (size_t)((cr ? static_cast<const char *>(cr) : end) - data);
    }

    size_t Skip(size_t p, size_t end) const
    {
        while (p < end && IsBlank(text_[p])) p++;
        return p;
    }
    // False when the text was cut to fit.
    bool Copy(char *out, size_t cap, size_t begin, size_t end) const
    {
        size_t n = end - begin < cap - 1 ? end - begin : cap - 1;
        // Most words and lines are short: one fixed-size copy, where the data and the room allow it, is
        // much cheaper than a copy of just their length; what lies past the zero is never read.
        const size_t left = text_.size() - begin;
        if (n < 64 && cap >= 64 && left >= 64)
            memcpy(out, text_.data() + begin, 64);
        else if (n < 32 && cap >= 32 && left >= 32)
            memcpy(out, text_.data() + begin, 32);
        else
            memcpy(out, text_.data() + begin, n);
        out[n] = '\0';
        return n == end - begin;
    }

    std::string_view text_;
    size_t at_ = 0;
    size_t lineStart_ = 0, restAt_ = 0, lineEnd_ = 0;  // of the line read last
    bool heldZeroByte_ = false;
};
