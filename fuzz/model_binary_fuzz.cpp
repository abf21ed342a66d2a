// The binary model reader on any bytes.
#include "fuzz_support.h"
#include "model/files/model_binary_file.h"
#include "model/model_dispose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Model model;
    if (qvx7_DecodeBinaryModel(&model, data, size)) qvx7_FreeModelContents(&model);
    return 0;
}
