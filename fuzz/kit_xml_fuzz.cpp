// tovraLua.xmlParse on any text, and xmlToString on what it gives back.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_CallWithInput("return function(s) local e = tovraLua.xmlParse(s)\n"
                       "  if e then tovraLua.xmlParse(tovraLua.xmlToString(e)) end end",
                       data, size);
    return 0;
}
