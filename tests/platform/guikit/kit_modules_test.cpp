// The GUI kit's script modules as scripts see them in a freshly built state.
#include <csignal>
#include <string>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "platform/guikit/kit_open.h"
#include "runtime/lua/lua_fixture.h"
#include "runtime/lua/lua_globals.h"

namespace {

using KitModules = LuaStateTest;

// what serves both as the chunk name in Lua's error messages and as the prefix of a test failure.
struct ScriptCase {
    const char *what;
    const char *code;   // asserts; returns nothing
};

// Every case runs in the same global state, in order, so globals that one case sets stay visible
// to the cases after it.
void runCases(const ScriptCase *cases, size_t n)
{
    lua_State *L = g_qvx7_LuaState;
    for (size_t i = 0; i < n; i++) {
        // Because of the short-circuit, pcall runs only if loading succeeded. Either failure
        // leaves one error message on the stack.
        if (luaL_loadbuffer(L, cases[i].code, strlen(cases[i].code), cases[i].what) ||
            lua_pcall(L, 0, 0, 0)) {
            ADD_FAILURE() << cases[i].what << ": " << lua_tostring(L, -1);
            // The message is popped and the loop goes on, so one failing case does not hide the
            // others.
            lua_pop(L, 1);
        }
    }
}

TEST_F(KitModules, StateHoldsEveryModuleUnderItsName)
{
    // Each module must be reachable both as a global and through package.loaded or require, so
    // both ways find one table.
    buildState();
    const ScriptCase cases[] = {
        {"socket", "assert(type(socket.gettime) == 'function' and package.loaded['socket'] == socket\n"
                   "  and package.loaded['socket.core'] == socket and socket._VERSION == 'LuaSocket 3.0.0')"},
        {"mime", "assert(type(mime.b64) == 'function' and package.loaded['mime.core'] == mime)"},
        {"lfs", "assert(type(lfs.attributes) == 'function')"},
        {"zlib", "assert(type(zlib.deflate) == 'function' and type(zlib.crc32) == 'function')"},
        {"own modules", "assert(lzo and random and gzip and require('gzip') == gzip and require('lfs') == lfs)"},
        {"tovraLua", "assert(tovraLua.version == '0.6.6' and type(tovraLua.newIoString) == 'function'\n"
                     "  and iostring == nil)"},
        {"fltk", "assert(type(fltk) == 'table' and type(Fl_Group) == 'table'\n"
                 "  and type(Fl_Shared_Image) == 'table' and Fl:run() == 0 and Fl.run() == 0)"},
        {"copas", "assert(copas._VERSION == 'Copas 1.1.7' and package.loaded.copas == copas\n"
                  "  and type(copas.addserver) == 'function')\n"
                  "local ran; copas.addthread(function() ran = true end)\n"
                  "copas.step(0); assert(ran)"},
    };
    // sizeof cases / sizeof cases[0] is the number of rows.
    runCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(KitModules, InMemoryStringFile)
{
    // The read case traces as follows. "*n" twice gives 12 and 35. The line read next keeps its
    // leading space, giving " rest". read(3) gives "sec" and the next line gives "ond". read(0)
    // gives "" before the end and nil at it. In the write case, "hello " plus "42" plus "\n" is 9
    // bytes, and a write at offset 11 fills the gap with two zero bytes.
    buildState();
    const ScriptCase cases[] = {
        {"read formats", R"(
            local f = tovraLua.newIoString("12 3.5e1 rest\nsecond\nthird")
            local a, b = f:read("*n", "*n")
            assert(a == 12 and b == 35)
            assert(f:read("*l") == " rest" and f:read(3) == "sec" and f:read() == "ond")
            assert(f:read(0) == "" and f:read("*a") == "third")
            assert(f:read(0) == nil and f:read("*l") == nil and f:read("*a") == "")
            assert(f:read("*n") == nil))"},
        {"write, seek and getString", R"(
            local f = tovraLua.newIoString()
            assert(f:write("hello ", 42, "\n") == true)
            assert(f:seek("cur") == 9 and f:seek("set", 1) == 1)
            f:write("E")
            assert(f:seek("end") == 9 and f:getString() == "hEllo 42\n")
            assert(f:seek("set", -1) == nil)
            f:seek("set", 11); f:write("!")
            assert(f:getString() == "hEllo 42\n\0\0!"))"},
        {"lines and close", R"(
            local f = tovraLua.newIoString("a\n\nb")
            local seen = {}
            for line in f:lines() do seen[#seen + 1] = line end
            assert(#seen == 3 and seen[1] == "a" and seen[2] == "" and seen[3] == "b")
            assert(f:flush() and f:setvbuf("no") and f:close())
            assert(not pcall(f.read, f) and f:getString() == "a\n\nb"))"},
    };
    // In the lines case, three lines come back, the empty middle one included. After close, read
    // fails but getString still returns the text.
    runCases(cases, sizeof cases / sizeof cases[0]);
}

// Scripts reach __gc through getmetatable; a collected handle refuses every method, and the
// collection the state runs at its close frees nothing twice.
TEST_F(KitModules, AHandleCollectedByHandRefusesEveryMethod)
{
    // Calling __gc twice checks that a second collection changes nothing. After it, every listed
    // method must fail with a message that mentions "closed".
    buildState();
    // The path is spliced into the chunk between single quotes, so a quote in the fixture's folder
    // would break the chunk.
    eval("folder = '" + folder + "'");
    const ScriptCase cases[] = {
        {"iostring", R"(
            local f = tovraLua.newIoString(string.rep("x", 100))
            local gc = getmetatable(f).__gc
            gc(f) gc(f)
            for _, m in ipairs({"read", "write", "seek", "lines", "flush", "setvbuf", "close", "getString"}) do
                local ok, msg = pcall(f[m], f, "*a")
                assert(not ok and msg:find("closed"), m)
            end
            assert(tostring(f):find("closed")))"},
        {"gzip file", R"(
            local f = assert(gzip.open(folder .. "c.gz", "wb"))
            local gc = getmetatable(f).__gc
            gc(f) gc(f)
            for _, m in ipairs({"read", "write", "seek", "lines", "close"}) do
                local ok, msg = pcall(f[m], f, "x")
                assert(not ok and msg:find("closed"), m)
            end)"},
    };
    runCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(KitModules, HexXmlAndFileCopy)
{
    buildState();
    // The length 6 is given explicitly because the data begins with a zero byte, which would end a
    // plain C string at once.
    std::string source = writeFile("in.bin", std::string("\x00\x01\xff zz", 6));
    eval("folder = '" + folder + "'");
    // fromHex accepts capitals and reports an invalid digit's position counting from 1. For
    // nesting, 201 levels pass and 202 fail. A "/>" inside quotes does not close an element. In
    // the flat case the comments are dropped, and each repeat gives an element plus a CDATA text,
    // so 300 repeats make 600 children. Attribute numbers come back as strings.
    const ScriptCase cases[] = {
        {"hex", R"(
            assert(tovraLua.toHex("\0\1\255A") == "0001ff41")
            assert(tovraLua.fromHex("0001FF41") == "\0\1\255A" and tovraLua.fromHex("") == "")
            local v, e = tovraLua.fromHex("abc") assert(v == nil and e:find("odd"))
            v, e = tovraLua.fromHex("0g") assert(v == nil and e:find("invalid hex digit at position 2")))"},
        {"xml parse", R"(
            local e = tovraLua.xmlParse('<?xml version="1.0"?><menu id="7"><item key="Ctrl+Q">Quit &amp; leave</item><!-- c --><sep/></menu>')
            assert(e.name == "menu" and e.attr.id == "7" and #e == 2)
            assert(e[1].name == "item" and e[1].attr.key == "Ctrl+Q" and e[1][1] == "Quit & leave")
            assert(e[2].name == "sep" and #e[2] == 0)
            local v, msg = tovraLua.xmlParse("<a><b></a>") assert(v == nil and type(msg) == "string")
            assert(tovraLua.xmlParse("") == nil))"},
        {"xml nesting", R"(
            local function nested(n) return string.rep("<a>", n) .. string.rep("</a>", n) end
            assert(tovraLua.xmlParse(nested(201)))
            for _, text in ipairs({nested(202), string.rep("<a>", 50000),
                                   "<r>" .. string.rep('<a x="/>">', 300)}) do
                local v, msg = tovraLua.xmlParse(text)
                assert(v == nil and msg == "elements nested too deeply", #text)
            end
            local flat = tovraLua.xmlParse("<r>" .. string.rep('<a x="/>"/><!-- <a> --><![CDATA[<a>]]>', 300) .. "</r>")
            assert(#flat == 600 and flat[1].attr.x == "/>"))"},
        {"xml write and load", R"(
            local doc = { name = "root", attr = { n = 3 }, { name = "child", "a < b" }, "tail" }
            local text = assert(tovraLua.xmlToString(doc))
            local back = tovraLua.xmlParse(text)
            assert(back.attr.n == "3" and back[1][1] == "a < b" and back[2] == "tail")
            assert(tovraLua.xmlSave(doc, folder .. "out.xml"))
            assert(tovraLua.xmlLoad(folder .. "out.xml")[1].name == "child")
            assert(tovraLua.xmlLoad(folder .. "missing.xml") == nil)
            local cyclic = { name = "c" } cyclic[1] = cyclic
            local v, msg = tovraLua.xmlToString(cyclic) assert(v == nil and msg:find("deeply"))
            assert(tovraLua.xmlToString({ "no name" }) == nil))"},
        {"copy", R"(
            assert(tovraLua.copyFile(folder .. "in.bin", folder .. "copy.bin") == true)
            local f = io.open(folder .. "copy.bin", "rb") local data = f:read("*a") f:close()
            assert(data == "\0\1\255 zz")
            local v, msg = tovraLua.copyFile(folder .. "none.bin", folder .. "x.bin")
            assert(v == nil and msg:find("none.bin")))"},
    };
    // copyFile returns true on success. On failure it returns nil and a message naming the missing
    // source.
    runCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(KitModules, CompressionModules)
{
    buildState();
    eval("folder = '" + folder + "'");
    // The lzo text is 19 * 500 + 4 = 9504 bytes, and floor(9504 / 256) % 256 = 37 is the value its
    // third byte must hold. Truncated or altered data gives nil. Two gzip members in a row
    // decompress to their joined texts. A gzip file cannot seek to its end, so that seek returns
    // nil.
    const ScriptCase cases[] = {
        {"lzo", R"(
            local text = string.rep("quorvex level data ", 500) .. "\0end"
            local packed = lzo.compress(text)
            assert(#packed < #text and packed:byte(1) == 0 and packed:byte(3) == math.floor(#text / 256) % 256)
            assert(lzo.decompress(packed) == text and lzo.decompress(lzo.compress("")) == "")
            assert(lzo.decompress(packed:sub(1, -5)) == nil)
            assert(lzo.decompress("\0\0") == nil)
            assert(lzo.decompress("\0\0\1\0" .. packed:sub(5)) == nil)
            local v, msg = lzo.decompress("\127\255\255\255" .. packed:sub(5))
            assert(v == nil and msg:find("too large"))
            local zeros = string.rep("\0", 1000000)
            assert(lzo.decompress(lzo.compress(zeros)) == zeros))"},
        {"gzip in memory", R"(
            local text = string.rep("abc", 1000)
            local packed = gzip.compress(text)
            assert(packed:sub(1, 2) == "\31\139")
            assert(zlib.inflate()(packed) == text and gzip.decompress(packed) == text)
            assert(gzip.decompress(packed .. gzip.compress("!")) == text .. "!")
            assert(gzip.decompress(packed:sub(1, 20)) == nil and gzip.decompress("junk") == nil))"},
        {"gzip files", R"(
            local path = folder .. "t.gz"
            local f = assert(gzip.open(path, "wb"))
            assert(f:write("first line\n", 2, "\nlast"))
            assert(f:close())
            f = assert(gzip.open(path))
            assert(f:read("*l") == "first line" and f:read("*n") == 2)
            assert(f:seek("set", 0) == 0 and f:seek("end") == nil)
            local n = 0 for line in f:lines() do n = n + 1 end assert(n == 3)
            f:close()
            assert(not pcall(f.read, f))
            local raw = io.open(path, "rb") local data = raw:read("*a") raw:close()
            assert(gzip.decompress(data) == "first line\n2\nlast")
            assert(gzip.open(folder .. "missing.gz") == nil))"},
    };
    runCases(cases, sizeof cases / sizeof cases[0]);
}

// Five bytes stating a length just under the limit: the answer comes without the memory of that length.
TEST_F(KitModules, ShortLzoDataStatingAHugeLengthTakesLittleMemory)
{
    buildState();
    struct rusage before, after;
    // ru_maxrss is the peak resident size, counted in kilobytes on Linux, so the test bounds
    // growth of the high-water mark to 64 MB.
    getrusage(RUSAGE_SELF, &before);
    // lzo.decompress returns nil for this input, and tostring turns that into the text "nil".
    EXPECT_EQ(eval(R"(return tostring(lzo.decompress("\15\255\255\255\17")))"), "nil");
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "peak memory grew, in KB";
}

TEST_F(KitModules, RandomGeneratorsRepeatForASeed)
{
    // With the same seed, two generators give the same sequence. A clone continues from its
    // source's state. seed returns the generator itself. value(n) gives integers from 1 to n,
    // value(a, b) an integer from a to b, and b below a raises an error.
    buildState();
    const ScriptCase cases[] = {
        {"sequence", R"(
            local a, b = random.new(42), random.new(42)
            for i = 1, 100 do assert(a:value() == b:value()) end
            local r = a:value() assert(r >= 0 and r < 1)
            local c = a:clone()
            assert(c:value(1, 1000000) == a:value(1, 1000000))
            a:seed(42) b = random.new(42)
            assert(random.value(a) == b:value() and a:seed(7) == a))"},
        {"ranges", R"(
            local g, seen = random.new(1), {}
            for i = 1, 2000 do local v = g:value(6) assert(v >= 1 and v <= 6 and v % 1 == 0) seen[v] = true end
            for v = 1, 6 do assert(seen[v]) end
            for i = 1, 200 do local v = g:value(-3, -1) assert(v >= -3 and v <= -1) end
            assert(not pcall(g.value, g, 5, 4))
            assert(random.new():value() == random.new(5489):value()))"},
    };
    runCases(cases, sizeof cases / sizeof cases[0]);
}

// The SIGINT is raised while the chunk is still running, so the handler kit_RunBuiltInText
// installed turns it into an "interrupted!" error with a traceback. The function returns no Lua
// values.
int interruptMe(lua_State *)
{
    raise(SIGINT);
    return 0;
}

TEST_F(KitModules, BuiltInTextErrorsGoToStandardErrorAndStartUpGoesOn)
{
    buildState();
    lua_State *L = g_qvx7_LuaState;
    lua_register(L, "interruptMe", interruptMe);
    struct { const char *text; const char *expected; } cases[] = {
        {"x = = 1", "lua: [string \"bad\"]:1: unexpected symbol near '='\n"},
        {"error({})", "lua: (error object is not a string)\n"},
        {"error(nil)", ""},
        {"local n = 0 while true do n = n + 1 if n == 10 then interruptMe() end end",
         "lua: [string \"bad\"]:1: interrupted!\nstack traceback:"},
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStderr();
        kit_RunBuiltInText(L, "bad", c.text, strlen(c.text));
        std::string err = testing::internal::GetCapturedStderr();
        // Only the prefix as long as the expected text is compared, so traceback lines after it
        // are free. An empty expectation demands nothing.
        EXPECT_EQ(err.substr(0, strlen(c.expected)), c.expected) << c.text;
        // Each failed run must leave the stack empty, whatever kind of error it hit.
        EXPECT_EQ(lua_gettop(L), 0);
    }
    // The chunk name "bad" does not become a global.
    EXPECT_EQ(eval("return type(bad)"), "nil");
    // signal returns the previous handler. Getting SIG_DFL back shows the run put the default back
    // after its own handler.
    EXPECT_EQ(signal(SIGINT, SIG_DFL), SIG_DFL);     // the handler was put back
}

}  // namespace
