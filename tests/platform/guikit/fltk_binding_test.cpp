// The fltk binding as the FLUID converter's programs and tool scripts use it: widgets made in the
// current group, their methods, callbacks into Lua, and what a closing Lua state leaves behind.
#include <gtest/gtest.h>

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>
#include <lua.hpp>

#include "platform/guikit/fltk/bind_open.h"

namespace {

// Each test gets a fresh Lua state with the standard libraries and the fltk binding opened.
class FltkBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        lua_pushcfunction(L, luaopen_fltk);
        // Called with no results kept, so scripts reach the binding only through the globals it
        // sets, such as fltk, Fl_Group and Fl.
        lua_call(L, 0, 0);
    }
    void TearDown() override
    {
        // L is null when a test has already closed the state itself. The current group is reset so
        // that a group a script left open cannot take the next test's widgets.
        if (L) lua_close(L);
        Fl_Group::current(nullptr);
    }
    // Runs the chunk; returns its error message, or "" when it ran.
    std::string Run(const std::string &chunk)
    {
        // On failure luaL_dostring leaves the message on the stack. It is popped so that the stack
        // stays balanced across calls.
        if (luaL_dostring(L, chunk.c_str()) == 0) return "";
        std::string message = lua_tostring(L, -1);
        lua_pop(L, 1);
        return message;
    }
    std::string Global(const char *name)
    {
        lua_getglobal(L, name);
        // luaL_checkstring also turns numbers into text, so a numeric global reads back as, for
        // example, "1". An unset global reads as "nil".
        std::string text = lua_isnil(L, -1) ? "nil" : luaL_checkstring(L, -1);
        lua_pop(L, 1);
        return text;
    }
    Fl_Widget *WidgetOf(const char *name)
    {
        // The widget's pointer is found by cutting the hexadecimal address out of the object's
        // tostring text. If that text holds no "0x" address, Global returns "nil" and std::stoull
        // throws.
        Run(std::string("__address = string.match(tostring(") + name + "), '0x%x+')");
        return reinterpret_cast<Fl_Widget *>(std::stoull(Global("__address"), nullptr, 16));
    }

    lua_State *L = nullptr;
};

// A program in the converter's style: a window with a button and a menu bar, then the window shown
// after its end (here: not shown, no display is needed).
const char kConvertedProgram[] = R"(
do w= fltk:Fl_Double_Window(0,0,0,0,"")
w:resize(10,20,300,200)
if gLabelTable==nil then gLabelTable={} end
table.insert(gLabelTable, "Tools")
w:label(gLabelTable[#gLabelTable])
do mb= fltk:Fl_Menu_Bar(0,0,0,0,"")
menudir0=""
mb:resize(0,0,300,25)
menudir1=menudir0.."File/"
itemname=menudir1.."Open"
itemcallback=function(menu, data) opened = data end
itemuserdata="7"
mb:add(itemname,113,itemcallback,itemuserdata,0)
mb:add(Item,0,nil,nil,2)
end
do b= fltk:Fl_Button(0,0,0,0,"")
b:resize(20,40,100,25)
b:callback(function(button, data) clicked = button:label() .. data end, "!")
if gLabelTable==nil then gLabelTable={} end
table.insert(gLabelTable, "Hello")
b:label(gLabelTable[#gLabelTable])
b:type(-1)
b:box(fltk.FL_PLASTIC_UP_BOX)
b:box(fltk.FL_NO_SUCH_BOX)
end
Fl_Group:current(Fl_Group:current():parent())
end
Fl:run()
)";

}  // namespace

TEST_F(FltkBinding, BuildsTheWidgetTreeOfAConvertedProgram)
{
    ASSERT_EQ(Run(kConvertedProgram), "");
    // as_window gives null for a widget that is not a window, so the assertion also checks the
    // kind of w.
    Fl_Window *window = WidgetOf("w")->as_window();
    ASSERT_NE(window, nullptr);
    // The script's last line sets the current group to the window's parent. A top-level window has
    // no parent, so no group is left open.
    EXPECT_EQ(Fl_Group::current(), nullptr) << "the window was ended";
    EXPECT_EQ(std::string(window->label()), "Tools");
    EXPECT_EQ(window->x(), 10);
    EXPECT_EQ(window->h(), 200);
    // The children are in creation order: the menu bar at index 0, the button at index 1.
    ASSERT_EQ(window->children(), 2);
    Fl_Button *button = dynamic_cast<Fl_Button *>(window->child(1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->type(), 0) << "type(-1) is refused";
    EXPECT_EQ(button->box(), FL_PLASTIC_UP_BOX) << "an unknown box name changes nothing";
    EXPECT_EQ(Run("assert(b:parent() == w and w:child(1) == b and w:children() == 2)"), "")
        << "the same widget is always the same Lua object";

    // The Lua callback receives the button and the data "!", so "Hello" .. "!" gives "Hello!".
    button->do_callback();
    EXPECT_EQ(Global("clicked"), "Hello!");
    Fl_Menu_Bar *menu = dynamic_cast<Fl_Menu_Bar *>(window->child(0));
    ASSERT_NE(menu, nullptr);
    const Fl_Menu_Item *open = menu->find_item("File/Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->shortcut(), 113);
    // picked runs the item's callback with the user data the script passed, the string "7".
    menu->picked(open);
    EXPECT_EQ(Global("opened"), "7");
    // The script's second add passed Item, a global that is never set and so is nil.
    EXPECT_NE(menu->find_item(""), nullptr) << "an item without a label text is added with an empty label";
}

TEST_F(FltkBinding, ValuesFollowTheWidgetsClass)
{
    ASSERT_EQ(Run(R"(
        s = fltk.Fl_Value_Slider(0, 0, 100, 20) s:minimum(-1) s:maximum(1) s:step(0.5) s:value(0.5)
        i = fltk:Fl_Input(0, 0, 100, 20, "Name") i:value("text") i:textsize(20)
        c = fltk:Fl_Check_Button(0, 0, 100, 20) c:value(1)
        b = fltk:Fl_Box(0, 0, 10, 10) b:value(3) b:textsize(9) b:minimum(4)
        results = table.concat({s:value(), i:value(), c:value(), tostring(b:value()), i:label()}, " ")
    )"), "");
    EXPECT_EQ(Global("results"), "0.5 text 1 nil Name");
}

TEST_F(FltkBinding, DeletedWidgetsRaiseLuaErrorsAndClosingTheStateTakesItsWidgets)
{
    // The window becomes the current group, so the button is created inside it. After
    // Fl_Group:current(nil) the box has no parent.
    ASSERT_EQ(Run("w = fltk:Fl_Window(0, 0, 50, 50) b = fltk:Fl_Button(0, 0, 10, 10) b:callback(function() end) "
                  "Fl_Group:current(nil) loose = fltk:Fl_Box(0, 0, 5, 5)"), "");
    Fl_Widget *button = WidgetOf("b");
    // FLTK nulls a watched pointer variable when its widget is deleted, which the next line
    // checks.
    Fl::watch_widget_pointer(button);
    delete button;
    EXPECT_EQ(button, nullptr);
    EXPECT_NE(Run("b:label('x')").find("was deleted"), std::string::npos);
    // The dot call passes 42 where the widget itself belongs.
    EXPECT_NE(Run("w.label(42)").find("bad argument"), std::string::npos) << "a non-widget is refused";

    Fl_Widget *window = WidgetOf("w"), *loose = WidgetOf("loose");
    Fl::watch_widget_pointer(window);
    Fl::watch_widget_pointer(loose);
    // Closing the state deletes the window and the loose box, so FLTK nulls both watched pointers.
    lua_close(L);
    L = nullptr;
    EXPECT_EQ(window, nullptr) << "the state's window went with it";
    EXPECT_EQ(loose, nullptr) << "and so did the widget it never put into a group";
    // The watches are released before these locals go out of scope.
    Fl::release_widget_pointer(window);
    Fl::release_widget_pointer(loose);
}

TEST_F(FltkBinding, WidgetsOutsideTheStateGetTheirCallbacksBackWhenItCloses)
{
    // A group and button the engine made; a script reaches the button through the current group.
    Fl_Group group(0, 0, 50, 50);
    // The group was current from its construction, so the button becomes its child. end() then
    // closes the group.
    Fl_Button button(0, 0, 10, 10);
    group.end();
    // With no callback set before the script runs, the check after closing shows exactly what was
    // restored.
    button.callback(nullptr, nullptr);
    Fl_Group::current(&group);
    // The script reaches the engine's button only as child 0 of the current group and gives it a
    // Lua callback.
    ASSERT_EQ(Run("calls = 0 g = Fl_Group:current() Fl_Group:current(nil) "
                  "g:child(0):callback(function() calls = calls + 1 end)"), "");
    button.do_callback();
    EXPECT_EQ(Global("calls"), "1");
    lua_close(L);
    L = nullptr;
    EXPECT_EQ(button.callback(), nullptr) << "the callback from before the script came back";
    EXPECT_EQ(group.children(), 1) << "what the script did not make stays";
}
