// The text model file parser: required lines, counts, and the header lines 3 to 7.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>

#include "model/files/model_text_parser.h"

bool qvx7_ParserLine(ModelTextParser *p)
{
    if (p->failed) return false;
    if (!qvx7_NextLine(&p->text, p->line)) p->failed = true;
    return !p->failed;
}

bool qvx7_ParserCount(ModelTextParser *p, uint32_t *count)
{
    if (!qvx7_ParserLine(p)) return false;
    char *end;
    long long n = strtoll(p->line, &end, 10);
    if (end == p->line || n < 0 || uint64_t(n) > p->text.size - p->text.pos) {
        p->failed = true;
        return false;
    }
    *count = uint32_t(n);
    return true;
}

// Whether text begins with head; the rest, after one blank, goes into *rest.
static bool AfterHead(const std::string &text, const char *head, std::string *rest)
{
    const size_t n = strlen(head);
    if (text.compare(0, n, head) != 0) return false;
    *rest = text.substr(text.size() > n && text[n] == ' ' ? n + 1 : n);
    return true;
}

// The notes run from two characters into line 5 up to the next "#"; after their first six
// characters ("otes: ") a text beginning with "skip" carries the offset of the "#Materials:" line.
static bool ParseNotes(ModelTextParser *p, ModelTextHead *head)
{
    TextLines *t = &p->text;
    size_t from = t->pos + 2;
    if (from > t->size) return false;
    const char *hash = (const char *)memchr(t->data + from, '#', t->size - from);
    if (!hash) return false;
    std::string notes(t->data + from, hash);
    if (head) head->heads = AfterHead(std::string(t->data + t->pos, hash), "#Notes:", &head->notes) && head->heads;
    t->pos = size_t(hash - t->data);
    p->skipOffset = 0;
    if (notes.size() >= 6 + 4 && notes.compare(6, 4, "skip") == 0) {
        unsigned long skip = strtoul(notes.c_str() + std::min<size_t>(notes.size(), 6 + 5), nullptr, 10);
        if (skip < t->size) p->skipOffset = uint32_t(skip);
    }
    return true;
}

// "#PNG: n", the white space after n, then n bytes of image and one separator byte.
static bool SkipEmbeddedImage(ModelTextParser *p, ModelTextHead *head)
{
    TextLines *t = &p->text;
    if (t->size - t->pos < 5 || strncmp(t->data + t->pos, "#PNG:", 5) != 0) return false;
    std::string rest(t->data + t->pos + 5, std::min<size_t>(t->size - t->pos - 5, 32));
    char *end;
    long long n = strtoll(rest.c_str(), &end, 10);
    if (end == rest.c_str() || n < 0) return false;
    t->pos += 5 + size_t(end - rest.c_str());
    while (t->pos < t->size && isspace((unsigned char)t->data[t->pos])) t->pos++;
    if (uint64_t(n) + 1 > t->size - t->pos) return false;
    t->pos += size_t(n) + 1;
    if (head) {
        head->imageBytes = uint64_t(n);
        head->bonesLine = n == 0 && t->data[t->pos - 1] == '#';
    }
    return true;
}

bool qvx7_ParseModelHeader(ModelTextParser *p, ModelTextHead *head)
{
    if (!qvx7_ParserLine(p)) return false;
    if (head) head->heads = AfterHead(p->line, "#Author:", &head->author);
    if (!qvx7_ParserLine(p)) return false;
    if (head) head->heads = AfterHead(p->line, "#Date:", &head->date) && head->heads;
    if (!ParseNotes(p, head) || !SkipEmbeddedImage(p, head)) {
        p->failed = true;
        return false;
    }
    if (!qvx7_ParserLine(p)) return false;  // the rest of "#Bones:"
    if (head) head->bonesLine = head->bonesLine && strcmp(p->line, "Bones:") == 0;
    return true;
}
