// The text model reader on any bytes as a model file (it then writes and may reread its binary cache).
#include "fuzz_support.h"
#include "model/files/model_text_reader.h"
#include "model/model_dispose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = fuzz_ScratchPath("input.wtf");
    static const std::string cache = path + "b";
    fuzz_WriteFile(path, data, size);
    unlink(cache.c_str());       // a cache from an earlier input would stand in for this one
    Model model;
    if (qvx7_Load_Quorvex_Mdl(path.c_str(), &model)) qvx7_FreeModelContents(&model);
    return 0;
}
