// The widget classes of the `fltk` binding and its statics.
#include "platform/guikit/fltk/bind_classes.h"

#include <FL/Fl.H>
#include <FL/Fl_Adjuster.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Clock.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Roller.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Secret_Input.H>
#include <FL/Fl_Select_Browser.H>
#include <FL/Fl_Shared_Image.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/Fl_Tile.H>
#include <FL/Fl_Toggle_Button.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Wizard.H>

#include "platform/guikit/fltk/bind_members.h"
#include "platform/guikit/fltk/bind_widget.h"

namespace {

// Text widgets come with a buffer of their own, which goes with them.
template <class Display>
class WithOwnBuffer : public Display {
public:
    // The widget gets its own Fl_Text_Buffer so its text calls have somewhere to keep text; the
    // display does not delete an attached buffer itself, so the destructor here does.
    WithOwnBuffer(int x, int y, int w, int h) : Display(x, y, w, h) { this->buffer(new Fl_Text_Buffer); }
    ~WithOwnBuffer()
    {
        // The buffer is detached before it is deleted, so the base Fl_Text_Display destructor,
        // which runs after this one, no longer refers to it.
        Fl_Text_Buffer *buffer = this->buffer();
        this->buffer(nullptr);
        delete buffer;
    }
};

// One factory per class, instantiated for each table entry, so the table can hold plain function
// pointers of a single type.
template <class T>
Fl_Widget *Make(int x, int y, int w, int h)
{
    return new T(x, y, w, h);
}

// name is both the module field holding the constructor and the class name given to
// fltkbind_PushWidget for the new widget.
struct WidgetClass {
    const char *name;
    Fl_Widget *(*make)(int x, int y, int w, int h);
};

// Each entry becomes one constructor field of the module, named after its FLTK class; the text
// display and editor entries build the buffer-owning wrapper instead of the bare class.
const WidgetClass kClasses[] = {
    // windows and groups
    {"Fl_Window", Make<Fl_Window>},             {"Fl_Double_Window", Make<Fl_Double_Window>},
    {"Fl_Group", Make<Fl_Group>},               {"Fl_Pack", Make<Fl_Pack>},
    {"Fl_Scroll", Make<Fl_Scroll>},             {"Fl_Tabs", Make<Fl_Tabs>},
    {"Fl_Tile", Make<Fl_Tile>},                 {"Fl_Wizard", Make<Fl_Wizard>},
    {"Fl_Spinner", Make<Fl_Spinner>},           {"Fl_Input_Choice", Make<Fl_Input_Choice>},
    {"Fl_Table", Make<Fl_Table>},
    // buttons
    {"Fl_Button", Make<Fl_Button>},             {"Fl_Check_Button", Make<Fl_Check_Button>},
    {"Fl_Light_Button", Make<Fl_Light_Button>}, {"Fl_Round_Button", Make<Fl_Round_Button>},
    {"Fl_Return_Button", Make<Fl_Return_Button>}, {"Fl_Repeat_Button", Make<Fl_Repeat_Button>},
    {"Fl_Toggle_Button", Make<Fl_Toggle_Button>},
    // text
    {"Fl_Box", Make<Fl_Box>},                   {"Fl_Input", Make<Fl_Input>},
    {"Fl_Output", Make<Fl_Output>},             {"Fl_Int_Input", Make<Fl_Int_Input>},
    {"Fl_Float_Input", Make<Fl_Float_Input>},   {"Fl_Multiline_Input", Make<Fl_Multiline_Input>},
    {"Fl_Multiline_Output", Make<Fl_Multiline_Output>}, {"Fl_Secret_Input", Make<Fl_Secret_Input>},
    {"Fl_File_Input", Make<Fl_File_Input>},     {"Fl_Text_Display", Make<WithOwnBuffer<Fl_Text_Display>>},
    {"Fl_Text_Editor", Make<WithOwnBuffer<Fl_Text_Editor>>}, {"Fl_Help_View", Make<Fl_Help_View>},
    // valuators
    {"Fl_Slider", Make<Fl_Slider>},             {"Fl_Value_Slider", Make<Fl_Value_Slider>},
    {"Fl_Scrollbar", Make<Fl_Scrollbar>},       {"Fl_Adjuster", Make<Fl_Adjuster>},
    {"Fl_Counter", Make<Fl_Counter>},           {"Fl_Dial", Make<Fl_Dial>},
    {"Fl_Roller", Make<Fl_Roller>},             {"Fl_Value_Input", Make<Fl_Value_Input>},
    {"Fl_Value_Output", Make<Fl_Value_Output>}, {"Fl_Progress", Make<Fl_Progress>},
    // menus and browsers
    {"Fl_Menu_Bar", Make<Fl_Menu_Bar>},         {"Fl_Menu_Button", Make<Fl_Menu_Button>},
    {"Fl_Choice", Make<Fl_Choice>},             {"Fl_Browser", Make<Fl_Browser>},
    {"Fl_Hold_Browser", Make<Fl_Hold_Browser>}, {"Fl_Select_Browser", Make<Fl_Select_Browser>},
    {"Fl_Multi_Browser", Make<Fl_Multi_Browser>}, {"Fl_File_Browser", Make<Fl_File_Browser>},
    {"Fl_Check_Browser", Make<Fl_Check_Browser>}, {"Fl_Tree", Make<Fl_Tree>},
    // other
    {"Fl_Clock", Make<Fl_Clock>},
};

// fltk:CLASS(x, y, w, h [, label]): a new widget in the current group; a group or window becomes the
// current group, as in FLTK.
int Construct(lua_State *L)
{
    // The upvalue is the light userdata set in fltkbind_RegisterClasses, pointing at a static
    // table entry, so it stays valid for the whole program.
    const WidgetClass *cls = static_cast<const WidgetClass *>(lua_touserdata(L, lua_upvalueindex(1)));
    // Arguments are read from k on: x, y, w and h at k to k+3 and the optional label at k+4.
    const int k = fltkbind_FirstArgument(L);
    Fl_Widget *widget = cls->make(fltkbind_IntArg(L, k), fltkbind_IntArg(L, k + 1), fltkbind_IntArg(L, k + 2),
                                  fltkbind_IntArg(L, k + 3));
    // copy_label makes FLTK keep its own copy, so the widget does not depend on the Lua string
    // staying alive.
    if (lua_isstring(L, k + 4)) widget->copy_label(lua_tostring(L, k + 4));
    fltkbind_AdoptWidget(L, widget);
    // The class name from the table goes with the pushed object, so a Text_Display made here is
    // pushed as Fl_Text_Display, not as its wrapper.
    fltkbind_PushWidget(L, widget, cls->name);
    return 1;
}

// Fl_Group:current() gives the current group (nil for none); Fl_Group:current(g) makes g current
// (nil for none).
int GroupCurrent(lua_State *L)
{
    const int k = fltkbind_FirstArgument(L);
    // No argument at k means a get; an explicit nil counts as an argument and takes the set path.
    if (lua_gettop(L) < k) {
        fltkbind_PushWidget(L, Fl_Group::current());
        return 1;
    }
    Fl_Widget *widget = fltkbind_OptWidget(L, k);
    // as_group gives null for a widget that is not a group, so passing a plain widget also leaves
    // no current group.
    Fl_Group::current(widget ? widget->as_group() : nullptr);
    return 0;
}

int SharedImageGet(lua_State *L)
{
    const int k = fltkbind_FirstArgument(L);
    // A non-string argument gives nil, and so does a file Fl_Shared_Image::get cannot load, since
    // fltkbind_PushImage pushes nil for null; a loaded image carries a reference that the image
    // object's __gc releases.
    fltkbind_PushImage(L, lua_isstring(L, k) ? Fl_Shared_Image::get(lua_tostring(L, k)) : nullptr);
    return 1;
}

int RegisterImages(lua_State *L)
{
    // Registers FLTK's image-file handlers, so Fl_Shared_Image.get can load the formats they read.
    fl_register_images();
    return 0;
}

// The global table must already exist; luaopen_fltk creates Fl_Group and Fl_Shared_Image before it
// calls fltkbind_RegisterClasses. The final pop leaves the stack as it was.
void SetGlobalFunction(lua_State *L, const char *table, const char *name, lua_CFunction function)
{
    lua_getglobal(L, table);
    lua_pushcfunction(L, function);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

}  // namespace

void fltkbind_RegisterClasses(lua_State *L, int module)
{
    // One C function, Construct, serves every class; the closure's single upvalue tells it which
    // entry to build.
    for (const WidgetClass &cls : kClasses) {
        lua_pushlightuserdata(L, const_cast<WidgetClass *>(&cls));
        lua_pushcclosure(L, Construct, 1);
        lua_setfield(L, module, cls.name);
    }
    lua_pushcfunction(L, RegisterImages);
    lua_setfield(L, module, "fl_register_images");
    // These go into global tables rather than the module, so scripts call them the way FLTK's
    // static members are called.
    SetGlobalFunction(L, "Fl_Group", "current", GroupCurrent);
    SetGlobalFunction(L, "Fl_Shared_Image", "get", SharedImageGet);
}
