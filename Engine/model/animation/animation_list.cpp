// Reading animation lists: names, instruction counts, time lines and instruction lines.
#include "model/animation/animation_list.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/animation/animation_euler.h"
#include "runtime/allocate.h"
#include "runtime/math/math_scalar.h"
#include "runtime/number_scan.h"

int qvx7_InterpretAnimationInstruction(const char *line, AnimationInstruction *ins)
{
    ins->kind = kInstructionIgnored;
    const char *eq = strchr(line, '=');
    if (!eq) return 0;
    size_t keyLength = size_t(eq - line);
    int kind;
    if (keyLength == 5 && strncmp(line, "morph", 5) == 0) kind = kInstructionMorph;
    else if (keyLength == 3 && strncmp(line, "set", 3) == 0) kind = kInstructionSet;
    else return 0;
    int read = qvx7_ScanFiniteNumbers(eq + 1, ins->bone, ins->targetPosition[0], ins->targetPosition[1],
                                      ins->targetPosition[2], ins->targetRotation[0], ins->targetRotation[1],
                                      ins->targetRotation[2]);
    if (read < 0) read = 0;
    // A target that is not finite would only be refused by the bone at every frame it runs.
    const float *p = ins->targetPosition, *r = ins->targetRotation;
    if (read == 7 && qvx7_AllFinite({p[0], p[1], p[2], r[0], r[1], r[2]})) ins->kind = kind;
    return read;
}

uint32_t qvx7_SecondsToMilliseconds(double seconds)
{
    double ms = 1000.0 * seconds;
    if (!(ms > 0)) return 0;
    if (ms >= 4294967295.0) return 4294967295u;
    return uint32_t(ms);
}

void qvx7_FreeAnimations(Animation *anims, uint32_t count)
{
    if (!anims) return;
    for (uint32_t i = 0; i < count; i++) free(anims[i].instructions);
    free(anims);
}

// Whether the numbers a line begins with are finite as far as they read as numbers: a time line or
// the numbers of an instruction holding an infinity, a NaN or one beyond the float range is ignored
// by the reader, but a file written from the list would carry it on.
static bool NumbersFinite(const char *numbers)
{
    float f[7], g[7];
    return qvx7_ScanNumbers(numbers, f[0], f[1], f[2], f[3], f[4], f[5], f[6]) ==
           qvx7_ScanFiniteNumbers(numbers, g[0], g[1], g[2], g[3], g[4], g[5], g[6]);
}

// Reads one animation; false when the text ends inside it. *finite becomes false at a line holding
// a number that is not finite.
static bool ReadAnimation(TextLines *t, int64_t maxBone, Animation *a, bool *finite)
{
    char line[kLineChars + 1];
    memset(a, 0, sizeof *a);
    if (!qvx7_NextLine(t, line)) return false;
    qvx7_CopyField(a->name, sizeof a->name, line);
    if (!qvx7_NextLine(t, line)) return false;
    long count = strtol(line, nullptr, 10);
    // Every instruction takes two lines of at least one byte each.
    if (count < 0 || uint64_t(count) > (t->size - t->pos) / 2) return false;
    a->numInstructions = uint32_t(count);
    a->instructions = qvx7_AllocateRecords<AnimationInstruction>(count, "the instructions of an animation");
    for (long i = 0; i < count; i++) {
        AnimationInstruction *ins = &a->instructions[i];
        float start = 0, end = 0;
        if (!qvx7_NextLine(t, line)) return false;
        int times = qvx7_ScanNumbers(line, start, end);
        if (!NumbersFinite(line)) *finite = false;
        ins->startTime = qvx7_SecondsToMilliseconds(start);
        ins->endTime = qvx7_SecondsToMilliseconds(end);
        if (!qvx7_NextLine(t, line)) return false;
        qvx7_InterpretAnimationInstruction(line, ins);
        const char *eq = strchr(line, '=');
        if (!NumbersFinite(eq ? eq + 1 : line)) *finite = false;
        if (times != 2 || ins->bone < 0 || ins->bone > maxBone) ins->kind = kInstructionIgnored;
    }
    qvx7_SetupAnimationQuaternions(a);
    return true;
}

static bool ReadList(TextLines *t, int64_t maxBone, Animation **anims, uint32_t *count, bool *finite)
{
    char line[kLineChars + 1];
    if (!qvx7_NextLine(t, line)) return false;
    long n = strtol(line, nullptr, 10);
    if (n < 0 || uint64_t(n) > t->size - t->pos) return false;
    std::vector<Animation> read;
    bool complete = true;
    for (long i = 0; i < n; i++) {
        Animation a;
        if (!ReadAnimation(t, maxBone, &a, finite)) {
            free(a.instructions);
            complete = false;
            break;
        }
        read.push_back(a);
    }
    if (!read.empty()) {
        Animation *grown = qvx7_ReallocateRecords(*anims, *count + read.size(), "the animations");
        memcpy(grown + *count, read.data(), read.size() * sizeof(Animation));
        *anims = grown;
        *count += uint32_t(read.size());
    }
    return complete;
}

bool qvx7_ReadAnimationList(TextLines *t, int64_t maxBone, Animation **anims, uint32_t *count)
{
    bool finite = true;
    return ReadList(t, maxBone, anims, count, &finite);
}

bool qvx7_AnimationListWhole(TextLines t)
{
    Animation *animations = nullptr;
    uint32_t count = 0;
    bool finite = true;
    const bool complete = ReadList(&t, INT64_MAX, &animations, &count, &finite);
    qvx7_FreeAnimations(animations, count);
    return complete && finite;
}
