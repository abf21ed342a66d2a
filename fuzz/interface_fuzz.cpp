// The interface file parser on any bytes as its text.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "platform/interface/interface_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<char> text(data, data + size);      // exactly the text and its NUL: nothing to over-read
    text.push_back('\0');
    InterfaceDesc desc;
    std::string err;
    iface_Parse(text.data(), &desc, &err);
    return 0;
}
