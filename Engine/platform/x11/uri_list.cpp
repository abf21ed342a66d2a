// Dropped URI lists to local paths: "file://[host]/path" with percent escapes decoded.
#include "platform/x11/uri_list.h"

#include <cctype>

static int hex_Digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = (char)tolower((unsigned char)c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Decodes one "file:" URI into *path; false when the line is no file URI or cannot be decoded.
static bool uri_ToPath(const std::string &uri, std::string *path)
{
    static const std::string kScheme = "file://";
    if (uri.compare(0, kScheme.size(), kScheme) != 0)
        return false;
    size_t slash = uri.find('/', kScheme.size());     // skip the host part ("localhost" or empty)
    if (slash == std::string::npos)
        return false;
    path->clear();
    for (size_t i = slash; i < uri.size(); i++) {
        char c = uri[i];
        if (c == '%') {
            int hi = i + 2 < uri.size() ? hex_Digit(uri[i + 1]) : -1;
            int lo = i + 2 < uri.size() ? hex_Digit(uri[i + 2]) : -1;
            if (hi < 0 || lo < 0 || (hi == 0 && lo == 0))
                return false;
            c = (char)(hi * 16 + lo);
            i += 2;
        }
        path->push_back(c);
    }
    return path->size() <= kMaxDroppedPathBytes;
}

std::vector<std::string> uri_ParseFileList(const std::string &text)
{
    std::vector<std::string> paths;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::string path;
        if (!uri_ToPath(line, &path))
            break;
        paths.push_back(path);
    }
    return paths;
}
