// The text model file reader: the file, its cache flag and the binary cache file beside it.
#include "model/files/model_text_reader.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/files/model_binary_file.h"
#include "model/files/model_file_name.h"
#include "model/model_dispose.h"
#include "model/files/model_text_parser.h"
#include "platform/plat_file.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"

static bool ParseText(ModelTextParser *p, Model *model, const char *path)
{
    if (!qvx7_ParseModelHeader(p)) return false;
    qvx7_SetModelNameAndFolder(model, path);
    std::string relative = qvx7_PathRelativeToRoute(path);
    qvx7_AddFileToLoadedList(relative.c_str());
    qvx7_AddFileToLoadedList((relative + "b").c_str());
    if (!qvx7_ParseModelSkeleton(p, model)) return false;
    qvx7_NextLine(&p->text, p->line);
    if (!qvx7_ParseModelSections(p, model)) return false;
    qvx7_FinishModelFromText(model);
    return true;
}

// Whether the open file still has the size it had when it was read and its flag is still "0": the
// flag is set only in the file that was parsed, never in one changed since.
static bool FlagStillZero(FILE *text, size_t size, size_t flagOffset)
{
    struct stat info;
    return fstat(fileno(text), &info) == 0 && uint64_t(info.st_size) == size &&
           fseek(text, long(flagOffset), SEEK_SET) == 0 && fgetc(text) == '0';
}

// The binary cache, then the "1" that marks it in the text, are written only where the game folder
// may be changed; a read-only game loads its models from the text every time. The mark changes that
// one byte in place, from the "0" the writer writes: a single byte is never half written, and any
// other text there is the user's and stays.
static void WriteBinaryCache(const Model *model, const char *path, const std::string &binaryPath,
                             size_t size, size_t flagOffset)
{
    FILE *text = fopen(path, "r+b");
    bool written = text && qvx7_Export_Quorvex_Binary_Mdl(model, binaryPath.c_str());
    if (written && FlagStillZero(text, size, flagOffset))
        written = fseek(text, long(flagOffset), SEEK_SET) == 0 && fputc('1', text) != EOF;
    if (text && fclose(text) != 0) written = false;
    if (!written) qvx7_MessageAboutQuotedObject("-- Could not write the binary cache of the model", path);
}

bool qvx7_Load_Quorvex_Mdl(const char *path, Model *model)
{
    memset(model, 0, sizeof *model);
    model->seamNormalsCopied = 1;
    plat_FileBytes content;
    if (!plat_ReadWholeFile(path, &content)) return false;

    ModelTextParser p;
    p.text = TextLines{content.data.get(), content.size, 0};
    p.failed = false;
    p.skipOffset = 0;
    p.seamTail = &model->seamList.next;
    if (!qvx7_NextLine(&p.text, p.line) || strcmp(p.line, "Quorvex Mdl") != 0) return false;
    size_t flagOffset = p.text.pos;
    qvx7_NextLine(&p.text, p.line);
    std::string binaryPath = std::string(path) + "b";
    if (p.line[0] == '1' && qvx7_Load_Quorvex_Binary_Mdl(model, binaryPath.c_str())) return true;

    memset(model, 0, sizeof *model);
    model->seamNormalsCopied = 1;
    model->ownerObject = -1;
    p.seamTail = &model->seamList.next;
    if (!ParseText(&p, model, path)) {
        qvx7_FreeModelContents(model);
        return false;
    }
    qvx7_FillLongStringsWithZeros(model);
    WriteBinaryCache(model, path, binaryPath, content.size, flagOffset);
    return true;
}
