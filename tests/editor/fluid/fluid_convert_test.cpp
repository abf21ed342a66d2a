// FLUID interface files converted to Lua: the exact lines for each form the grammar knows, the order in
// which copied text and templates interleave, texts that Lua reads back whole, syntax errors, and the
// output file itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/fluid/fluid_convert.h"
#include "support/lua_test_state.h"

namespace {

// Tests a converter that turns FLUID interface files into Lua programs. Each test gets its own
// temporary folder, writes in.fl there and calls qvx7_ParseFluid, then compares the whole of
// out.lua with an exact expected text. Some tests go further: they run the output in a fresh Lua
// state against a fake FLTK binding, convert again after cut-off inputs to show nothing carries
// over, or check that unreadable inputs and unwritable outputs fail and that a finished conversion
// replaces the old output. kHeader holds the four lines that come before every function text.
const char kHeader[] = "# data file for the Fltk User Interface Designer (fluid)\nversion 1.0308\n"
                       "header_name {.h}\ncode_name {.cxx}\n";

// Each test runs in a new temporary folder, so output files and leftovers from one test never
// reach another.
class FluidConvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp needs the trailing XXXXXX and changes the local array in place; folder_ copies
        // the resulting name before the array goes out of scope.
        char name[] = "/tmp/qvx_fluid_XXXXXX";
        folder_ = mkdtemp(name);
        input_ = folder_ + "/in.fl";
        output_ = folder_ + "/out.lua";
    }
    // Removes the whole folder, including anything a conversion left behind, which keeps the count
    // check in the last test specific to that test.
    void TearDown() override { system(("rm -rf '" + folder_ + "'").c_str()); }

    // The Lua program for the function text after the four header lines.
    std::string Convert(const std::string &function, bool withHeader = true)
    {
        // Binary mode writes a "\r" byte as it is, which the carriage-return row depends on. The
        // temporary stream is flushed and closed at the end of this statement, before the parser
        // opens the file.
        std::ofstream(input_, std::ios::binary) << (withHeader ? kHeader : "") << function;
        // Every call through Convert expects success, including the syntax-error rows and the
        // cut-off inputs, so a false result is left to files that cannot be read or written.
        EXPECT_TRUE(qvx7_ParseFluid(input_.c_str(), output_.c_str()));
        return Output();
    }
    std::string Output() const
    {
        // Reads the output in binary so that a "\r" in it compares byte for byte with the expected
        // text.
        std::ifstream in(output_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // folder_ is set once per test; input_ and output_ always keep the same two names inside it,
    // so each conversion overwrites the last.
    std::string folder_, input_, output_;
};

// One row of the exact-output table. Comparing the whole program, not just fragments, pins the
// order in which copied text and templates are written.
struct Case {
    const char *name;
    const char *function;  // what follows the four header lines
    const char *lua;       // the whole program written
};

// Each row is one form of the interface file; together they pin where every template goes.
const Case kCases[] = {
    {"minimal window: the window's type writes nothing, the last window is shown",
     "Function {make_window()} {open} { Fl_Window w {open xywh {10 20 300 200} type Double visible} {} }",
     "--function make_window()\ndo w= fltk:Fl_Double_Window(0,0,0,0,\"\")\nw:resize(10,20,300,200)\n--w:show()\nend\n"
     "w:show()\n\n--end\nFl:run()\n"},
    {"attributes as FLUID writes them, one per line, with the braces on lines of their own",
     "Function {make_window()} {open\n} {\n  Fl_Window win {\n    label Tools open\n"
     "    xywh {426 229 300 200} type Double resizable visible\n  } {\n    Fl_Button ok {\n"
     "      label {Say hello}\n      callback {print(\"hi\")}\n      tooltip {50% done} xywh {100 80 64 20}"
     " box THIN_UP_BOX labelsize 12 color 49\n    }\n  }\n}\n",
     "--function make_window()\ndo win= fltk:Fl_Double_Window(0,0,0,0,\"\")\n"
     "if gLabelTable==nil then gLabelTable={} end\ntable.insert(gLabelTable, \"Tools\")\n"
     "win:label(gLabelTable[#gLabelTable])\nwin:resize(426,229,300,200)\nFl_Group:current():resizable(win)\n"
     "--win:show()\ndo ok= fltk:Fl_Button(0,0,0,0,\"\")\nif gLabelTable==nil then gLabelTable={} end\n"
     "table.insert(gLabelTable, \"Say hello\")\nok:label(gLabelTable[#gLabelTable])\nok:callback(print(\"hi\"))\n"
     "ok:tooltip(\"50% done\")\nok:resize(100,80,64,20)\nok:box(fltk.FL_THIN_UP_BOX)\nok:labelsize(12)\n"
     "ok:color(49)\nend\nend\nwin:show()\n\n--end\nFl:run()\n"},
    {"unnamed widgets share the global widget; type words, one and two, known and unknown",
     "Function {f()} {} { Fl_Window w {} { Fl_Button {} {type Toggle} Fl_Dial {} {type {Vert Knob}}"
     " Fl_Slider k {type Sideways value 0.5 minimum -1 maximum 1 step 0.1} } }",
     "--function f()\ndo w= fltk:Fl_Double_Window(0,0,0,0,\"\")\ndo widget= fltk:Fl_Button(0,0,0,0,\"\")\n"
     "widget:type(1)\nend\n\ndo widget= fltk:Fl_Dial(0,0,0,0,\"\")\nwidget:type(4)\nend\n\n"
     "do k= fltk:Fl_Slider(0,0,0,0,\"\")\nk:type(-1)\nk:value(0.5)\nk:minimum(-1)\nk:maximum(1)\nk:step(0.1)\nend\n"
     "end\nw:show()\n\n--end\nFl:run()\n"},
    {"a nested window is ended where it closes and shown after the outermost widget",
     "Function {f()} {} { Fl_Window outer {} { Fl_Window inner {} {} Fl_Button b {} } }",
     "--function f()\ndo outer= fltk:Fl_Double_Window(0,0,0,0,\"\")\ndo inner= fltk:Fl_Double_Window(0,0,0,0,\"\")\n"
     "Fl_Group:current(Fl_Group:current():parent())\nend\n\ndo b= fltk:Fl_Button(0,0,0,0,\"\")\nend\nend\n"
     "inner:show()\n\n--end\nFl:run()\n"},
    {"a second top-level window starts with no current group; each is shown when it closes",
     "Function {f()} {} { Fl_Window one {} {} Fl_Window two {} {} }",
     "--function f()\ndo one= fltk:Fl_Double_Window(0,0,0,0,\"\")\nend\none:show()\n\nFl_Group:current(nil)\n"
     "do two= fltk:Fl_Double_Window(0,0,0,0,\"\")\nend\ntwo:show()\n\n--end\nFl:run()\n"},
    {"groups: Fl_Group ends itself, Fl_Tabs is ended, a menu bar leaves the current group alone",
     "Function {f()} {} { Fl_Window w {} { Fl_Group g {} { Fl_Box {} {} } Fl_Tabs t {} { Fl_Group p {} {} }"
     " Fl_Menu_Bar mb {} {} Fl_Button after {} } }",
     "--function f()\ndo w= fltk:Fl_Double_Window(0,0,0,0,\"\")\ndo g= fltk:Fl_Group(0,0,0,0,\"\")\n"
     "do widget= fltk:Fl_Box(0,0,0,0,\"\")\nend\nFl_Group:current(Fl_Group:current():parent())\nend\n\n"
     "do t= fltk:Fl_Tabs(0,0,0,0,\"\")\ndo p= fltk:Fl_Group(0,0,0,0,\"\")\n"
     "Fl_Group:current(Fl_Group:current():parent())\nend\nFl_Group:current(Fl_Group:current():parent())\nend\n\n"
     "do mb= fltk:Fl_Menu_Bar(0,0,0,0,\"\")\nmenudir0=\"\"\nend\n\ndo after= fltk:Fl_Button(0,0,0,0,\"\")\nend\n"
     "end\nw:show()\n\n--end\nFl:run()\n"},
    {"menus: submenu paths, item labels, callbacks, user data, shortcuts and flags",
     "Function {f()} {} { Fl_Window w {} { Fl_Menu_Bar mb {} { Submenu file {label File\n} {"
     " MenuItem opener {label Open callback {do_open()} user_data 7 shortcut 0x71 type Toggle}"
     " MenuItem {} {} } MenuItem quit {type Radio labelsize 14} } } }",
     "--function f()\ndo w= fltk:Fl_Double_Window(0,0,0,0,\"\")\ndo mb= fltk:Fl_Menu_Bar(0,0,0,0,\"\")\n"
     "menudir0=\"\"\nmenudir1=menudir0..\"File/\"\nitemname=menudir1..\"Open\"\nitemcallback=do_open()\n"
     "itemuserdata=\"7\"\nmb:add(itemname,113,itemcallback,itemuserdata,2)\nmb:add(Item,0,nil,nil,0)\n"
     "--quit:labelsize(14)\nmb:add(Item,0,nil,nil,8)\nend\nend\nw:show()\n\n--end\nFl:run()\n"},
    {"code blocks, extra code, images and unknown attributes",
     "Function {f()} {} { code {a = {1}} {} Fl_Window w {hide code0 {w:color(3)} image {pic.png}} {} }",
     "--function f()\na = {1}\ndo w= fltk:Fl_Double_Window(0,0,0,0,\"\")\n--unknown attribute: hide\n"
     "w:color(3)\nfltk.fl_register_images()\nlocal img = Fl_Shared_Image.get(\"pic.png\")\nw:image(img)\n"
     "w:redraw()\nend\nw:show()\n\n--end\nFl:run()\n"},
    {"free text: braces inside labels, escapes, and word-form texts ended by a blank",
     "Function {f()} {} { Fl_Window w {label {a {b} c\\#\\\\} callback go\n} {} }",
     "--function f()\ndo w= fltk:Fl_Double_Window(0,0,0,0,\"\")\nif gLabelTable==nil then gLabelTable={} end\n"
     "table.insert(gLabelTable, \"a {b} c#\\\\\")\nw:label(gLabelTable[#gLabelTable])\nw:callback(go)\nend\n"
     "w:show()\n\n--end\nFl:run()\n"},
    {"empty texts are empty strings", "Function {f()} {} { Fl_Window w {label {} tooltip {}} {} }",
     "--function f()\ndo w= fltk:Fl_Double_Window(0,0,0,0,\"\")\nif gLabelTable==nil then gLabelTable={} end\n"
     "table.insert(gLabelTable, \"\")\nw:label(gLabelTable[#gLabelTable])\nw:tooltip(\"\")\nend\nw:show()\n\n--end\n"
     "Fl:run()\n"},
    {"two blanks after label: an empty label, then a word", "Function {f()} {} { Fl_Window w {label  Hello} {} }",
     "--function f()\ndo w= fltk:Fl_Double_Window(0,0,0,0,\"\")\nif gLabelTable==nil then gLabelTable={} end\n"
     "table.insert(gLabelTable, \"\")\nw:label(gLabelTable[#gLabelTable])\n--unknown attribute: Hello\nend\n"
     "w:show()\n\n--end\nFl:run()\n"},
    // Syntax errors stop the output where they are met; "Fl:run()" still ends it.
    {"user data on a widget is a syntax error", "Function {f()} {} { Fl_Window w {user_data 1} {} }",
     "--function f()\ndo w= fltk:Fl_Double_Window(0,0,0,0,\"\")\nFl:run()\n"},
    {"a second function is a syntax error", "Function {f()} {} { code {x()} {} }\nFunction {g()} {} { code {y()} {} }",
     "--function f()\nx()\n--end\nFl:run()\n"},
    {"carriage returns outside free text are a syntax error", "Function {f()} {} {\r\n code {x()} {} }",
     "--function f()\n\rFl:run()\n"},
};

}  // namespace

TEST_F(FluidConvert, WritesEachFormAsItsTemplatesSay)
{
    // The rows share one input and one output file, so each comparison sees only that row's
    // conversion.
    for (const Case &c : kCases) EXPECT_EQ(Convert(c.function), c.lua) << c.name;
}

// Each form that puts a text inside a Lua string, with a text holding a quote, FLUID's escaped
// backslash and hash, a line break and a carriage return: the program loads, and run against a stand-in
// for the FLTK binding it hands over the text as the interface file means it.
TEST_F(FluidConvert, TextsInLuaStringsKeepEveryCharacter)
{
    // In the file a backslash and a hash are escaped with a backslash.
    const std::string inFile = "Say \"hi\" \\\\ there\\#\nnext\rline", meant = "Say \"hi\" \\ there#\nnext\rline";
    // before, text and after are joined into one function body. read is a Lua expression for where
    // the fake binding leaves the value. For the submenu the item's name is its path, so the
    // expected text is the submenu label followed by "/x".
    const struct { const char *name, *before; std::string text; const char *after, *read; std::string expected; } rows[] = {
        {"widget label", "Fl_Window w {label {", inFile, "}} {}", "seen.label", meant},
        {"word-form label", "Fl_Window w {label ", "a\"b\\\\c", "\n} {}", "seen.label", "a\"b\\c"},
        {"empty label", "Fl_Window w {label {", "", "}} {}", "seen.label", ""},
        {"empty tooltip", "Fl_Window w {tooltip {", "", "}} {}", "seen.tooltip", ""},
        {"tooltip", "Fl_Window w {tooltip {", inFile, "}} {}", "seen.tooltip", meant},
        {"image name", "Fl_Window w {image {", inFile, "}} {}", "seen.image", meant},
        {"menu item label", "Fl_Window w {} { Fl_Menu_Bar m {} { MenuItem i {label {", inFile, "}} } }", "seen.add",
         meant},
        {"menu item user data", "Fl_Window w {} { Fl_Menu_Bar m {} { MenuItem i {user_data {", inFile, "}} } }",
         "itemuserdata", meant},
        {"submenu label", "Fl_Window w {} { Fl_Menu_Bar m {} { Submenu s {label {", inFile,
         "}} { MenuItem i {label x} } } }", "seen.add", meant + "/x"},
    };
    // Every widget method notes its first argument under its name.
    const char kBinding[] =
        "seen = {}\n"
        "local widget = setmetatable({}, {__index = function(_, method)\n"
        "  return function(self, value) seen[method] = value return self end end})\n"
        "fltk = setmetatable({}, {__index = function() return function() return widget end end})\n"
        "Fl, Fl_Group = widget, widget\n"
        "Fl_Shared_Image = {get = function(name) return name end}\n";
    // A new Lua state for each row keeps the seen table of one row from satisfying the next.
    for (const auto &row : rows) {
        const std::string program = Convert("Function {f()} {} { " + (row.before + row.text + row.after) + " }");
        LuaTestState lua;
        // Loads the fake binding first. Every fltk constructor returns one shared widget whose
        // methods record their first argument in seen under the method's name. Fl_Shared_Image.get
        // returns the name it was given, so w:image(img) records the image name itself.
        ASSERT_EQ(lua.run(kBinding), "");
        EXPECT_EQ(lua.run(program), "") << row.name << ":\n" << program;
        // Pushing the expected text with an explicit length sends every byte, including the
        // carriage return, into Lua without going through Lua source text and its escapes.
        lua_pushlstring(lua.L, row.expected.data(), row.expected.size());
        lua_setglobal(lua.L, "expected");
        // The comparison happens inside Lua; if it fails, the value that was actually recorded is
        // printed next to the row name.
        EXPECT_EQ(lua.eval(std::string(row.read) + " == expected"), "true") << row.name << ": " << lua.eval(row.read);
    }
}

// The three inputs end inside a braced label, inside a word-form text and three levels deep in a
// menu. The fourth conversion must still match the first table row exactly, so no nesting depth,
// menu path or text mode may survive from a failed run.
TEST_F(FluidConvert, AConversionAfterAFailedOneStartsAfresh)
{
    // Left inside a label, inside a word-form text, and three widgets deep in a menu.
    Convert("Function {f()} {} { Fl_Window w {label {unclosed");
    Convert("Function {f()} {} { Fl_Window w {callback word");
    Convert("Function {f()} {} { Fl_Window w {} { Fl_Menu_Bar m {} { Submenu s {} { MenuItem i {");
    EXPECT_EQ(Convert(kCases[0].function), kCases[0].lua);
}

TEST_F(FluidConvert, FilesThatCannotBeReadOrWrittenConvertNothing)
{
    // An input file that does not exist makes the conversion return false.
    EXPECT_FALSE(qvx7_ParseFluid((folder_ + "/missing.fl").c_str(), output_.c_str()));
    // A path to a folder counts as unreadable input, so it also returns false.
    EXPECT_FALSE(qvx7_ParseFluid(folder_.c_str(), output_.c_str()));  // a folder reads as no file
    struct stat info;
    // Neither failed read may create the output file.
    EXPECT_NE(stat(output_.c_str(), &info), 0);

    // Text mode is enough here because this input holds no carriage return.
    std::ofstream(input_) << kHeader << kCases[0].function;
    // An output path inside folders that do not exist cannot be written, so the conversion returns
    // false.
    EXPECT_FALSE(qvx7_ParseFluid(input_.c_str(), (folder_ + "/no/such/folder/out.lua").c_str()));

    // A complete conversion replaces an older output whole, with the usual mode of a new file.
    std::ofstream(output_) << "old text that is longer than what replaces it, by far, by very far indeed";
    // The old output is longer than the new program, so the exact match two lines down shows that
    // no tail of the old text is left.
    ASSERT_TRUE(qvx7_ParseFluid(input_.c_str(), output_.c_str()));
    EXPECT_EQ(Output(), kCases[0].lua);
    ASSERT_EQ(stat(output_.c_str(), &info), 0);
    // The umask can only be read by setting it, so it is set to 0 and restored straight away. With
    // a mask of 022 the expected mode is 0666 & ~022, that is 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    // The folder must hold exactly two entries, in.fl and out.lua; any other file beside them
    // fails the shell test, which makes system return nonzero.
    EXPECT_EQ(system(("test $(ls '" + folder_ + "' | wc -l) -eq 2").c_str()), 0) << "a temporary file was left";
}
