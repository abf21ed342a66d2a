// A loaded model's name and folder, taken from the path of its text file.
#include "model/files/model_file_name.h"

#include <cstdio>
#include <cstring>

#include "model/files/text_lines.h"
#include "runtime/file_helpers.h"

void qvx7_SetModelNameAndFolder(Model *model, const char *textPath)
{
    const char *slash = strrchr(textPath, kDirectoryDevider);
    size_t folderLength = slash ? size_t(slash - textPath) + 1 : 0;
    snprintf(model->folder, sizeof model->folder, "%.*s", int(folderLength), textPath);
    qvx7_CopyField(model->name, sizeof model->name, textPath + folderLength);
}
