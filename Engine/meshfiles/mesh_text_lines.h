// Line reading shared by the mesh file readers: a line ends at CR, LF or a CR LF pair, or at the end of
// the data (a last line without a break counts).
#pragma once

#include <cstddef>
#include <string>

class MeshTextLines {
public:
    explicit MeshTextLines(const std::string &text) : text_(text) {}

    // The next line without its break; false at the end of the data.
    bool Next(std::string *line)
    {
        if (at_ >= text_.size()) return false;
        size_t end = at_;
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') end++;
        line->assign(text_, at_, end - at_);
        at_ = end + 1;
        if (end < text_.size() && text_[end] == '\r' && at_ < text_.size() && text_[at_] == '\n') at_++;
        return true;
    }

private:
    const std::string &text_;
    size_t at_ = 0;
};

// True when the line begins with the word (as a prefix, the way the files mark their sections).
inline bool qvx7_LineBeginsWith(const std::string &line, const char *word)
{
    return line.compare(0, std::char_traits<char>::length(word), word) == 0;
}

// Line ends written as CR LF (a file edited or checked out on Windows) become LF alone, for the
// readers whose line reader takes each of CR and LF for a break, which would put an empty line after
// every line.
inline void qvx7_DropCarriageReturnsBeforeLineFeeds(std::string *text)
{
    std::string &t = *text;
    size_t kept = 0;
    for (size_t i = 0; i < t.size(); i++)
        if (t[i] != '\r' || i + 1 == t.size() || t[i + 1] != '\n') t[kept++] = t[i];
    t.resize(kept);
}
