// Finding the animations of a text model file: they follow the sections, whose counts say how many
// lines each takes, so the search goes by the counts. A name line (a path's, a material's) may itself
// read "#Animations ..." and must not be taken for the head.
// And which animations a file written from the level mesh carries.
#include <algorithm>
#include <cstring>
#include <string>

#include "mesh/mesh_globals.h"
#include "meshfiles/mesh_text_lines.h"
#include "meshfiles/text_model_file.h"
#include "model/animation/animation_list.h"
#include "model/files/model_text_parser.h"
#include "runtime/number_scan.h"

namespace {

// Skips `lines` lines; false when the text ends first.
bool SkipLines(ModelTextParser *p, uint32_t lines)
{
    for (uint32_t i = 0; i < lines; i++)
        if (!qvx7_ParserLine(p)) return false;
    return true;
}

bool SkipCounted(ModelTextParser *p)
{
    uint32_t n;
    return qvx7_ParserCount(p, &n) && SkipLines(p, n);
}

// A section: its head, then a count of entries, each of the shape given: 'L' a line (a name or a
// record), 'C' a count and that many lines.
bool SkipSection(ModelTextParser *p, const char *shape)
{
    uint32_t entries;
    if (!qvx7_ParserCount(p, &entries)) return false;
    for (uint32_t e = 0; e < entries; e++)
        for (const char *part = shape; *part; part++)
            if (!(*part == 'L' ? qvx7_ParserLine(p) : SkipCounted(p))) return false;
    return true;
}

// The offset in `original` of the byte at offset `at` of its copy without the CRs of CR LF pairs.
size_t OriginalOffset(const std::string &original, size_t at)
{
    size_t i = 0;
    for (size_t kept = 0; i < original.size() && kept < at; i++)
        if (original[i] != '\r' || i + 1 == original.size() || original[i + 1] != '\n') kept++;
    return i;
}

}  // namespace

std::string qvx7_TextModelAnimations(const std::string &fileText)
{
    std::string text = fileText;
    qvx7_DropCarriageReturnsBeforeLineFeeds(&text);
    ModelTextParser p{};
    p.text = TextLines{text.data(), text.size(), 0};
    uint32_t bones;
    if (!qvx7_ParserLine(&p) || !qvx7_ParserLine(&p) || !qvx7_ParseModelHeader(&p) || !qvx7_ParserCount(&p, &bones) ||
        !SkipLines(&p, bones) || !SkipLines(&p, bones) || !qvx7_ParserLine(&p) ||
        strcmp(p.line, "#Vertices:") != 0 || !SkipCounted(&p))
        return std::string();
    const struct {
        const char *head, *shape;
    } sections[] = {{"#Paths:", "LC"}, {"#Groups:", "LC"}, {"#BoneOrientations:", "L"}, {"#Edges:", "L"},
                    {"#Materials:", "LCC"}};
    qvx7_NextLine(&p.text, p.line);
    for (const auto &section : sections) {
        if (strcmp(p.line, section.head) != 0) continue;
        if (!SkipSection(&p, section.shape)) return std::string();
        qvx7_NextLine(&p.text, p.line);
    }
    if (strncmp(p.line, "#Animations", 11) != 0) return std::string();
    return fileText.substr(OriginalOffset(fileText, p.text.pos));
}

bool qvx7_NoAnimations(const std::string &animations)
{
    const auto blank = [](char c) { return number_scan::IsBlank(c); };
    auto rest = std::find_if_not(animations.begin(), animations.end(), blank);
    if (rest != animations.end() && *rest == '0') rest++;
    return std::all_of(rest, animations.end(), blank);
}

bool qvx7_WholeTextModelAnimations(const std::string &fileText, std::string *animations)
{
    std::string text = qvx7_TextModelAnimations(fileText);
    animations->clear();
    if (text.empty()) return true;
    qvx7_DropCarriageReturnsBeforeLineFeeds(&text);
    std::replace(text.begin(), text.end(), '\r', '\n');
    if (!qvx7_AnimationListWhole(TextLines{text.data(), text.size(), 0})) return false;
    *animations = std::move(text);
    return true;
}

bool qvx7_LevelMeshAnimations(const std::string &fileText, std::string *animations)
{
    if (!qvx7_NoAnimations(gMeshFileAnimations)) {
        *animations = gMeshFileAnimations;
        return true;
    }
    return qvx7_WholeTextModelAnimations(fileText, animations);
}
