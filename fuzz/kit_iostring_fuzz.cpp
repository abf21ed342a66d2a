// An in-memory string file driven by the input: its first bytes (up to the first NUL, at most 16)
// pick the calls, one per byte, and the rest is the file's text. Calls include __gc and close, so a
// handle is also used after both.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_CallWithInput(R"(return function(s)
        local ops, text = s:match("^([^%z]?[^%z]?[^%z]?[^%z]?[^%z]?[^%z]?[^%z]?[^%z]?[^%z]?[^%z]?[^%z]?[^%z]?[^%z]?[^%z]?[^%z]?[^%z]?)%z?(.*)$")
        local f = tovraLua.newIoString(text)
        local calls = {
            function() f:read("*n") end, function() f:read("*l") end, function() f:read("*a") end,
            function(b) f:read(b % 7, "*n", "*l") end, function(b) f:seek("set", b % 40) end,
            function(b) f:seek("end", -(b % 9)) end, function(b) f:write("x", b, "\n") end,
            function() for line in f:lines() do end end, function() f:getString() end,
            function() f:close() end, function() getmetatable(f).__gc(f) end,
            function() tostring(f) end,
        }
        for i = 1, #ops do pcall(calls[ops:byte(i) % #calls + 1], ops:byte(i)) end
    end)", data, size);
    return 0;
}
