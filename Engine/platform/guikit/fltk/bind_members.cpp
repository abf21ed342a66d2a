// The methods of widgets in the `fltk` binding.
#include "platform/guikit/fltk/bind_members.h"

#include <cmath>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Shared_Image.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "platform/guikit/fltk/bind_widget.h"

namespace {

// Registry key of the metatable that marks image objects; TestImage compares against it to tell
// images from other userdata.
const char kImageMeta[] = "fltk.image";

// dynamic_cast gives null for a widget of another class, which is how each method finds out
// whether it applies.
template <class T>
T *As(Fl_Widget *widget)
{
    return dynamic_cast<T *>(widget);
}

int IntArg(lua_State *L, int k) { return fltkbind_IntArg(L, k); }

// Used for colours: NaN, zero and negatives give 0, and values at or above 4294967295 are clamped
// to it, so the cast to unsigned stays in range; 4278190080 passes through unchanged.
unsigned UnsignedArg(lua_State *L, int k)
{
    double value = lua_tonumber(L, k);
    if (!(value > 0)) return 0;
    return value >= 4294967295.0 ? 4294967295u : (unsigned)value;
}

// Argument 1 is the widget in every method, so they are called with colon syntax and their own
// arguments start at 2.
Fl_Widget *Self(lua_State *L) { return fltkbind_CheckWidget(L, 1); }

// Calls f with the widget as the first of the classes that have their own text size, font and colour.
template <class F>
void WithTextClass(Fl_Widget *w, F f)
{
    // Only the first cast that succeeds runs; a widget of none of these classes is left unchanged.
    // The generic lambda is instantiated per class, so each branch calls that class's own text
    // setter.
    if (auto *p = As<Fl_Input_>(w)) f(p);
    else if (auto *p = As<Fl_Menu_>(w)) f(p);
    else if (auto *p = As<Fl_Browser_>(w)) f(p);
    else if (auto *p = As<Fl_Value_Input>(w)) f(p);
    else if (auto *p = As<Fl_Value_Output>(w)) f(p);
    else if (auto *p = As<Fl_Value_Slider>(w)) f(p);
    else if (auto *p = As<Fl_Counter>(w)) f(p);
    else if (auto *p = As<Fl_Spinner>(w)) f(p);
    else if (auto *p = As<Fl_Text_Display>(w)) f(p);
    else if (auto *p = As<Fl_Input_Choice>(w)) f(p);
    else if (auto *p = As<Fl_Help_View>(w)) f(p);
}

// ---------------------------------------------------------------- place and size

int Resize(lua_State *L)
{
    // Every argument goes through IntArg, so numbers are taken as integers.
    Self(L)->resize(IntArg(L, 2), IntArg(L, 3), IntArg(L, 4), IntArg(L, 5));
    return 0;
}
int Position(lua_State *L)
{
    Self(L)->position(IntArg(L, 2), IntArg(L, 3));
    return 0;
}
int Size(lua_State *L)
{
    Self(L)->size(IntArg(L, 2), IntArg(L, 3));
    return 0;
}
int X(lua_State *L) { lua_pushinteger(L, Self(L)->x()); return 1; }
int Y(lua_State *L) { lua_pushinteger(L, Self(L)->y()); return 1; }
int W(lua_State *L) { lua_pushinteger(L, Self(L)->w()); return 1; }
int H(lua_State *L) { lua_pushinteger(L, Self(L)->h()); return 1; }

int SizeRange(lua_State *L)
{
    // Only windows have a size range; on any other widget the call does nothing.
    if (Fl_Window *window = Self(L)->as_window())
        window->size_range(IntArg(L, 2), IntArg(L, 3), IntArg(L, 4), IntArg(L, 5));
    return 0;
}

// ---------------------------------------------------------------- what it shows

// Types 240 and up are FLTK's marks of windows, and a window's type is its own: both are left alone,
// and so are negative types (a type word the converter did not know).
int Type(lua_State *L)
{
    Fl_Widget *w = Self(L);
    if (lua_gettop(L) < 2) {
        lua_pushinteger(L, w->type());
        return 1;
    }
    const int type = IntArg(L, 2);
    // Type 1 on a slider is set; 240, -1 or any value on a window is ignored. The range check
    // keeps the cast to uchar from wrapping.
    if (type >= 0 && type < FL_WINDOW && !w->as_window()) w->type((uchar)type);
    return 0;
}

int Label(lua_State *L)
{
    Fl_Widget *w = Self(L);
    if (lua_gettop(L) < 2) {
        // A widget without a label reads as an empty string rather than nil.
        lua_pushstring(L, w->label() ? w->label() : "");
        return 1;
    }
    // nil clears the label; any other value is copied, so FLTK keeps its own copy.
    w->copy_label(lua_isnil(L, 2) ? nullptr : lua_tostring(L, 2));
    return 0;
}

int Tooltip(lua_State *L)
{
    Fl_Widget *w = Self(L);
    // nil clears the tooltip; otherwise copy_tooltip keeps its own copy of the text.
    w->copy_tooltip(lua_isnil(L, 2) ? nullptr : lua_tostring(L, 2));
    return 0;
}

// The image object at k, or null for any other value.
Fl_Shared_Image **TestImage(lua_State *L, int k)
{
    // lua_getmetatable pushes nothing when the value has no metatable, so the early return leaves
    // the stack balanced; otherwise exactly two values are pushed and both are popped.
    void *box = lua_touserdata(L, k);
    if (!box || !lua_getmetatable(L, k)) return nullptr;
    luaL_getmetatable(L, kImageMeta);
    const bool isImage = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return isImage ? static_cast<Fl_Shared_Image **>(box) : nullptr;
}

int Image(lua_State *L)
{
    Fl_Widget *w = Self(L);
    Fl_Shared_Image **image = TestImage(L, 2);
    // Any other value, or an image object whose pointer has already been cleared by collection,
    // removes the widget's image.
    if (!image || !*image) {
        w->image(nullptr);
        return 0;
    }
    // The widget keeps a reference of its own, so the image outlives the script's object.
    w->image(Fl_Shared_Image::get((*image)->name()));
    return 0;
}

// Generates setters named labelsizeMember and so on, which take an integer argument and cast it to
// the FLTK type; they set only and return nothing.
#define WIDGET_NUMBER_SETTER(name, type)        \
    int name##Member(lua_State *L)              \
    {                                           \
        Self(L)->name((type)IntArg(L, 2));      \
        return 0;                               \
    }
WIDGET_NUMBER_SETTER(labelsize, Fl_Fontsize)
WIDGET_NUMBER_SETTER(labelfont, Fl_Font)
WIDGET_NUMBER_SETTER(labeltype, Fl_Labeltype)
WIDGET_NUMBER_SETTER(align, Fl_Align)
WIDGET_NUMBER_SETTER(when, Fl_When)
#undef WIDGET_NUMBER_SETTER

int Labelcolor(lua_State *L) { Self(L)->labelcolor((Fl_Color)UnsignedArg(L, 2)); return 0; }
// Colours go through UnsignedArg rather than IntArg because FLTK colour values use the full
// unsigned 32-bit range.
int Color(lua_State *L) { Self(L)->color((Fl_Color)UnsignedArg(L, 2)); return 0; }
int SelectionColor(lua_State *L) { Self(L)->selection_color((Fl_Color)UnsignedArg(L, 2)); return 0; }

// box(fltk.FL_NAME): a name FLTK does not have reads as nil and changes nothing.
int Box(lua_State *L)
{
    Fl_Widget *w = Self(L);
    // An unknown constant reads as nil, which is not a number, so the box stays as it was.
    if (lua_isnumber(L, 2)) w->box((Fl_Boxtype)IntArg(L, 2));
    return 0;
}
int DownBox(lua_State *L)
{
    Fl_Widget *w = Self(L);
    if (!lua_isnumber(L, 2)) return 0;
    // Only buttons and menus have a down box; other widgets ignore the call.
    if (auto *button = As<Fl_Button>(w)) button->down_box((Fl_Boxtype)IntArg(L, 2));
    else if (auto *menu = As<Fl_Menu_>(w)) menu->down_box((Fl_Boxtype)IntArg(L, 2));
    return 0;
}

int Textsize(lua_State *L)
{
    const int size = IntArg(L, 2);
    WithTextClass(Self(L), [size](auto *p) { p->textsize((Fl_Fontsize)size); });
    return 0;
}
int Textfont(lua_State *L)
{
    const int font = IntArg(L, 2);
    WithTextClass(Self(L), [font](auto *p) { p->textfont((Fl_Font)font); });
    return 0;
}
int Textcolor(lua_State *L)
{
    const unsigned color = UnsignedArg(L, 2);
    WithTextClass(Self(L), [color](auto *p) { p->textcolor((Fl_Color)color); });
    return 0;
}

// ---------------------------------------------------------------- values

// Calls f with the widget as the first of the classes that have a range.
template <class F>
void WithRangeClass(Fl_Widget *w, F f)
{
    // Fl_Spinner and Fl_Progress are not valuators in FLTK, which is why they need their own
    // branches.
    if (auto *p = As<Fl_Valuator>(w)) f(p);
    else if (auto *p = As<Fl_Spinner>(w)) f(p);
    else if (auto *p = As<Fl_Progress>(w)) f(p);
}

int Minimum(lua_State *L)
{
    const double value = lua_tonumber(L, 2);
    WithRangeClass(Self(L), [value](auto *p) { p->minimum(value); });
    return 0;
}
int Maximum(lua_State *L)
{
    const double value = lua_tonumber(L, 2);
    WithRangeClass(Self(L), [value](auto *p) { p->maximum(value); });
    return 0;
}
int Step(lua_State *L)
{
    Fl_Widget *w = Self(L);
    const double value = lua_tonumber(L, 2);
    // Progress bars have no step, so only valuators and spinners take one.
    if (auto *v = As<Fl_Valuator>(w)) v->step(value);
    else if (auto *s = As<Fl_Spinner>(w)) s->step(value);
    return 0;
}

// value(): numbers for valuators, spinners and progress bars, 0 or 1 for buttons, the text of inputs,
// the chosen index of menus and choices, the selected line of browsers.
int Value(lua_State *L)
{
    Fl_Widget *w = Self(L);
    // Any second argument, nil included, makes this a set; a set returns nothing, a get returns
    // one value.
    const bool set = lua_gettop(L) >= 2;
    if (auto *v = As<Fl_Valuator>(w)) {
        if (set) v->value(lua_tonumber(L, 2));
        else lua_pushnumber(L, v->value());
    } else if (auto *s = As<Fl_Spinner>(w)) {
        if (set) s->value(lua_tonumber(L, 2));
        else lua_pushnumber(L, s->value());
    } else if (auto *p = As<Fl_Progress>(w)) {
        if (set) p->value((float)lua_tonumber(L, 2));
        else lua_pushnumber(L, p->value());
    } else if (auto *b = As<Fl_Button>(w)) {
        // A number counts as on when nonzero, so 0 turns the button off; any other value goes by
        // Lua truth, where nil and false are off.
        if (set) b->value(lua_isnumber(L, 2) ? IntArg(L, 2) != 0 : lua_toboolean(L, 2));
        else lua_pushinteger(L, b->value());
    } else if (auto *i = As<Fl_Input_>(w)) {
        // nil empties the input instead of being passed on as null.
        if (set) i->value(lua_isnil(L, 2) ? "" : lua_tostring(L, 2));
        else lua_pushstring(L, i->value() ? i->value() : "");
    } else if (auto *c = As<Fl_Input_Choice>(w)) {
        // Checked before Fl_Menu_ because an input choice is a group, not a menu. Only a real
        // number chooses an item by index; the string "3" sets the text to "3".
        if (set && lua_type(L, 2) == LUA_TNUMBER) c->value(IntArg(L, 2));
        else if (set) c->value(lua_isnil(L, 2) ? "" : lua_tostring(L, 2));
        else lua_pushstring(L, c->value() ? c->value() : "");
    } else if (auto *m = As<Fl_Menu_>(w)) {
        if (set) m->value(IntArg(L, 2));
        else lua_pushinteger(L, m->value());
    } else if (auto *r = As<Fl_Browser>(w)) {
        if (set) r->value(IntArg(L, 2));
        else lua_pushinteger(L, r->value());
    } else if (!set) {
        // A widget with no value gives nil on a get, and a set on one does nothing.
        lua_pushnil(L);
    }
    return set ? 0 : 1;
}

// ---------------------------------------------------------------- showing and state

int Show(lua_State *L) { Self(L)->show(); return 0; }
int Hide(lua_State *L) { Self(L)->hide(); return 0; }
int Redraw(lua_State *L) { Self(L)->redraw(); return 0; }
int Activate(lua_State *L) { Self(L)->activate(); return 0; }
int Deactivate(lua_State *L) { Self(L)->deactivate(); return 0; }
int Visible(lua_State *L) { lua_pushboolean(L, Self(L)->visible()); return 1; }
int Active(lua_State *L) { lua_pushboolean(L, Self(L)->active()); return 1; }
int Shown(lua_State *L)
{
    // Only windows report shown; any other widget gives false.
    Fl_Window *window = Self(L)->as_window();
    lua_pushboolean(L, window && window->shown());
    return 1;
}

int Callback(lua_State *L)
{
    Fl_Widget *w = Self(L);
    // The stack is cut or padded to exactly three slots, so a missing callback or userdata reads
    // as nil at 2 or 3.
    lua_settop(L, 3);
    fltkbind_SetCallback(L, w, 2, 3);
    return 0;
}

// ---------------------------------------------------------------- groups and menus

int Parent(lua_State *L)
{
    fltkbind_PushWidget(L, Self(L)->parent());
    return 1;
}

int Resizable(lua_State *L)
{
    // Only groups, windows included, take a resizable child; on other widgets the call does
    // nothing.
    if (Fl_Group *group = Self(L)->as_group()) group->resizable(fltkbind_OptWidget(L, 2));
    return 0;
}

// add(label, shortcut, callback, userdata, flags) on menus; add(text) on browsers; add(widget) on groups.
int Add(lua_State *L)
{
    Fl_Widget *w = Self(L);
    if (auto *menu = As<Fl_Menu_>(w)) {
        // Padding to six slots makes a missing shortcut, callback, userdata or flags read as nil.
        lua_settop(L, 6);
        // A label that is no text (the converter's unset item name) adds an item with an empty label.
        const char *label = lua_isstring(L, 2) ? lua_tostring(L, 2) : "";
        // A callback record is built only when argument 4 is a function; the item then calls
        // fltkbind_MenuCallback with that record as its user data, and without one the item has no
        // callback.
        void *record = lua_isfunction(L, 4) ? fltkbind_NewMenuCallback(L, menu, 4, 5) : nullptr;
        menu->add(label, IntArg(L, 3), record ? fltkbind_MenuCallback : nullptr, record, IntArg(L, 6));
    } else if (auto *browser = As<Fl_Browser>(w)) {
        // nil adds an empty line.
        browser->add(lua_isnil(L, 2) ? "" : lua_tostring(L, 2));
    } else if (Fl_Group *group = w->as_group()) {
        // A value that is not a widget is ignored; FLTK's add also takes the child out of any
        // group it was in.
        if (Fl_Widget *child = fltkbind_OptWidget(L, 2)) group->add(child);
    }
    return 0;
}

int Children(lua_State *L)
{
    Fl_Group *group = Self(L)->as_group();
    // A widget that is not a group reports 0 children.
    lua_pushinteger(L, group ? group->children() : 0);
    return 1;
}

// child(i), counted from 0 as in FLTK.
int Child(lua_State *L)
{
    Fl_Group *group = Self(L)->as_group();
    const int i = IntArg(L, 2);
    // An index out of range or a non-group gives null to fltkbind_PushWidget; child(3) on a group
    // of three children is out of range.
    fltkbind_PushWidget(L, group && i >= 0 && i < group->children() ? group->child(i) : nullptr);
    return 1;
}

// The table ends with a null entry, where the registration loop stops.
const luaL_Reg kMembers[] = {
    {"resize", Resize},       {"position", Position},     {"size", Size},
    {"x", X},                 {"y", Y},                   {"w", W},
    {"h", H},                 {"size_range", SizeRange},  {"type", Type},
    {"label", Label},         {"tooltip", Tooltip},       {"image", Image},
    {"labelsize", labelsizeMember}, {"labelfont", labelfontMember}, {"labeltype", labeltypeMember},
    {"align", alignMember},   {"when", whenMember},       {"labelcolor", Labelcolor},
    {"color", Color},         {"selection_color", SelectionColor}, {"box", Box},
    {"down_box", DownBox},    {"textsize", Textsize},     {"textfont", Textfont},
    {"textcolor", Textcolor}, {"minimum", Minimum},       {"maximum", Maximum},
    {"step", Step},           {"value", Value},           {"show", Show},
    {"hide", Hide},           {"redraw", Redraw},         {"activate", Activate},
    {"deactivate", Deactivate}, {"visible", Visible},     {"active", Active},
    {"shown", Shown},         {"callback", Callback},     {"parent", Parent},
    {"resizable", Resizable}, {"add", Add},               {"children", Children},
    {"child", Child},         {nullptr, nullptr},
};

// __gc of image objects: it releases the reference taken by Fl_Shared_Image::get, then clears the
// pointer so TestImage treats the object as empty.
int CollectImage(lua_State *L)
{
    Fl_Shared_Image **image = static_cast<Fl_Shared_Image **>(lua_touserdata(L, 1));
    if (*image) (*image)->release();
    *image = nullptr;
    return 0;
}

}  // namespace

void fltkbind_RegisterMembers(lua_State *L, int methods)
{
    for (const luaL_Reg *member = kMembers; member->name; member++) {
        lua_pushcfunction(L, member->func);
        lua_setfield(L, methods, member->name);
    }
    // When the metatable already exists, luaL_newmetatable pushes the existing one, and __gc is
    // set on it again.
    luaL_newmetatable(L, kImageMeta);
    lua_pushcfunction(L, CollectImage);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);
}

void fltkbind_PushImage(lua_State *L, Fl_Shared_Image *image)
{
    if (!image) {
        lua_pushnil(L);
        return;
    }
    // The userdata holds only the pointer; the caller's reference passes to it and is released by
    // CollectImage.
    Fl_Shared_Image **box = static_cast<Fl_Shared_Image **>(lua_newuserdata(L, sizeof(Fl_Shared_Image *)));
    *box = image;
    luaL_getmetatable(L, kImageMeta);
    lua_setmetatable(L, -2);
}
