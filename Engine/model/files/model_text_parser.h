// The text model file parser's state and its section readers (used by the text model file reader).
#pragma once

#include <cstdint>
#include <string>

#include "model/model_records.h"
#include "model/files/text_lines.h"

struct ModelTextParser {
    TextLines text;
    char line[kLineChars + 1];
    bool failed;                          // a line was missing or a number or index was invalid
    uint32_t skipOffset;                  // offset of the "#Materials:" line from the notes, 0 for none
    TextureSeam **seamTail;               // where the next texture seam is linked
};

// Reads a line that must be there; at the end of the text the parse fails.
bool qvx7_ParserLine(ModelTextParser *p);

// Reads a count line: a decimal number that no larger than the bytes left (every counted item
// takes at least one line); anything else fails the parse.
bool qvx7_ParserCount(ModelTextParser *p, uint32_t *count);

// What lines 3 to 7 hold besides the skip offset, for a reader that keeps it.
struct ModelTextHead {
    std::string author, date;  // the rest of lines 3 and 4 after "#Author:" and "#Date:" and one blank
    std::string notes;         // the notes after "#Notes:" and one blank, up to the "#" that ends them
    bool heads;                // lines 3 to 5 begin with "#Author:", "#Date:" and "#Notes:"
    uint64_t imageBytes;       // the embedded image's length
    bool bonesLine;            // an image of no bytes is followed by the line "#Bones:"
};

// Lines 3 to 7: author, date, notes with the skip offset, the embedded image and "#Bones:"; what
// they hold goes into `head` when it is given.
bool qvx7_ParseModelHeader(ModelTextParser *p, ModelTextHead *head = nullptr);

// The bone names, joint and parent lines, and the vertices (bones and V).
bool qvx7_ParseModelSkeleton(ModelTextParser *p, Model *model);

// The optional sections from "#Paths:" to "#Animations"; `p->line` holds the line to test first.
bool qvx7_ParseModelSections(ModelTextParser *p, Model *model);

// The materials section with its triangles and texture seams.
bool qvx7_ParseModelMaterials(ModelTextParser *p, Model *model);

// Builds everything that follows from what was read: bone lists, vertex arrays, seams, bounds,
// bone sort, triangle records and connectivity.
void qvx7_FinishModelFromText(Model *model);
