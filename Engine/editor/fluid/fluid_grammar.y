/* The FLUID grammar and its Lua emitter: one pass over the scanner's tokens, writing Lua at fixed points
 * of the productions while the scanner copies the free text in between.
 *
 * The text written before a free text goes out before the scanner is asked for the text's first token,
 * the text written after it once the closing brace is taken: the actions that write them sit in states
 * that reduce by default, without reading a lookahead token first.
 *
 * For the interface file
 *     Function {make_window()} {open} { Fl_Window w {open xywh {10 20 300 200} type Double visible} {} }
 * (after its four header lines) it writes
 *     --function make_window()
 *     do w= fltk:Fl_Double_Window(0,0,0,0,"")
 *     w:resize(10,20,300,200)
 *     --w:show()
 *     end
 *     w:show()
 *
 *     --end
 * and the converter adds "Fl:run()".
 */
%define api.prefix {fluid_yy}

%code {
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "editor/fluid/fluid_emit.h"
#include "editor/fluid/fluid_globals.h"
#include "model/files/text_lines.h"

int fluid_yylex(void);
static void fluid_yyerror(const char *) {}

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

// A decimal or hexadecimal token as a 32-bit number (beyond the range, the nearest end).
static int32_t TokenNumber(const char *text, int base)
{
    errno = 0;
    long long value = strtoll(text, nullptr, base);
    if (value > INT32_MAX) return base == 16 && value <= (long long)UINT32_MAX ? (int32_t)(uint32_t)value : INT32_MAX;
    return value < INT32_MIN ? INT32_MIN : (int32_t)value;
}

static void StartWidget(const char *classWord)
{
    widgetType[0] = '\0';
    ignoreType = false;
    if (classWord) qvx7_CopyField(widgetType, sizeof widgetType, classWord);
}

// FLTK makes every new group the current one until it is ended. The interface file nests its widgets
// in braces instead, so a group class or a window that comes through the widget production has to be
// ended here: a nested one at its own end, a top-level one (so that a single window converts to the
// same lines as before) just before the next top-level widget.
static bool StaysCurrentGroup(const char *type)
{
    static const char *const kGroups[] = {"Fl_Double_Window", "Fl_Window", "Fl_Tabs", "Fl_Scroll",
                                          "Fl_Pack", "Fl_Tile", "Fl_Wizard"};
    for (const char *group : kGroups) {
        if (strcmp(type, group) == 0) return true;
    }
    return false;
}

static void OpenContainer(void)
{
    if (gFluidOpenContainers == 0 && gFluidTopLevelGroupOpen) {
        qvx7_FluidWriteString("Fl_Group:current(nil)\n");
        gFluidTopLevelGroupOpen = false;
    }
    gFluidOpenContainers++;
}

static void CloseContainer(bool endsCurrentGroup)
{
    gFluidOpenContainers--;
    if (!endsCurrentGroup) return;
    if (gFluidOpenContainers > 0) qvx7_FluidWriteString("Fl_Group:current(Fl_Group:current():parent())\n");
    else gFluidTopLevelGroupOpen = true;
}

static void WriteConstructor(void)
{
    qvx7_FluidPrintf("do %s= fltk:%s(0,0,0,0,\"\")\n", widgetIdentifier, widgetType);
}
}

%union {
    const char *text;
    int flag;
}

%token <text> COMMENT VERSION HEADER_NAME CODE_NAME FUNCTION OPEN SELECTED TYPE VISIBLE XYWH
%token <text> MAXIMUM MINIMUM STEP VALUE DOWN_BOX BOX LABELSIZE TEXTSIZE ALIGN WHEN RESIZABLE SIZE_RANGE
%token <text> TEXTFONT LABELTYPE LABELFONT LABELCOLOR SELECTION_COLOR TEXTCOLOR COLOR SHORTCUT
%token <text> FL_WINDOW FL_BUTTON FL_VALUE_INPUT FL_BROWSER FL_INPUT FL_CHECK_BUTTON FL_TEXT_DISPLAY
%token <text> FL_OUTPUT FL_GROUP FL_MENU_BAR SUBMENU MENUITEM
%token <text> IMAGE LABEL TOOLTIP USER_DATA CALLBACK EXTRA_CODE CODE WORD INTEGER FLOAT HEX
%token <text> LBRACE RBRACE LPAREN RPAREN TEXT
%type <text> number

%%

file
    : COMMENT VERSION HEADER_NAME CODE_NAME function
    ;

function
    : FUNCTION LBRACE { qvx7_FluidWriteString("--function "); }
      WORD { qvx7_FluidWriteString($4); }
      LPAREN RPAREN { qvx7_FluidWriteString("()\n"); }
      RBRACE LBRACE widget_attributes RBRACE LBRACE items RBRACE { qvx7_FluidWriteString("\n--end\n"); }
    ;

items
    : item
    | items { qvx7_FluidWriteString("\n"); } item
    ;

item
    : code_block
    | widget
    | menu_bar
    | group
    ;

code_block
    : CODE LBRACE texts RBRACE LBRACE widget_attributes RBRACE
    ;

widget
    : widget_class name
      {
          OpenContainer();
          WriteConstructor();
          if (strcmp(widgetType, "Fl_Double_Window") == 0)
              qvx7_CopyField(gWindowToCreate, sizeof gWindowToCreate, widgetIdentifier);
          widgetLevel++;
          $<flag>$ = StaysCurrentGroup(widgetType);
      }
      LBRACE widget_attributes RBRACE children
      {
          widgetLevel--;
          CloseContainer($<flag>3);
          qvx7_FluidWriteString("end\n");
          if (gWindowToCreate[0] && widgetLevel == 0) {
              qvx7_FluidPrintf("%s:show()\n", gWindowToCreate);
              gWindowToCreate[0] = '\0';
          }
      }
    ;

widget_class
    : FL_WINDOW { StartWidget("Fl_Double_Window"); ignoreType = true; }
    | FL_BUTTON { StartWidget($1); }
    | FL_INPUT { StartWidget($1); }
    | FL_VALUE_INPUT { StartWidget($1); }
    | FL_BROWSER { StartWidget($1); }
    | FL_CHECK_BUTTON { StartWidget($1); }
    | FL_TEXT_DISPLAY { StartWidget($1); }
    | FL_OUTPUT { StartWidget($1); }
    | WORD { StartWidget($1); }
    ;

/* A menu bar is no group: it ends with its own block, leaving the current group as it found it. */
menu_bar
    : FL_MENU_BAR { StartWidget($1); } name
      {
          OpenContainer();
          WriteConstructor();
          qvx7_FluidWriteString("menudir0=\"\"\n");
          qvx7_CopyField(gCurrentMenubar, sizeof gCurrentMenubar, widgetIdentifier);
      }
      LBRACE widget_attributes RBRACE menu_children
      {
          CloseContainer(false);
          qvx7_FluidWriteString("end\n");
      }
    ;

group
    : FL_GROUP { StartWidget($1); } name { OpenContainer(); WriteConstructor(); }
      LBRACE widget_attributes RBRACE children
      {
          CloseContainer(false);
          qvx7_FluidWriteString("Fl_Group:current(Fl_Group:current():parent())\nend\n");
      }
    ;

children
    : %empty
    | LBRACE RBRACE
    | LBRACE items RBRACE
    ;

menu_children
    : %empty
    | LBRACE RBRACE
    | LBRACE menu_entries RBRACE
    ;

menu_entries
    : menu_entry
    | menu_entries menu_entry
    ;

menu_entry
    : submenu
    | menu_item
    ;

submenu
    : SUBMENU { gMenuLevel++; } name LBRACE { gFluidInMenuEntry = true; }
      submenu_attributes RBRACE { gFluidInMenuEntry = false; } menu_children { gMenuLevel--; }
    ;

menu_item
    : MENUITEM name LBRACE { ResetMenuItemSettings(); gFluidInMenuEntry = true; }
      menu_item_attributes RBRACE
      {
          gFluidInMenuEntry = false;
          qvx7_FluidPrintf("%s:add(%s,%d,%s,%s,%d)\n", gCurrentMenubar, gMenuItemName, (int)gMenuItemShortcut,
                           gMenuItemCallback, gMenuItemUserdata, (int)gMenuItemType);
      }
    ;

name
    : WORD { qvx7_CopyField(widgetIdentifier, sizeof widgetIdentifier, $1); }
    | LBRACE RBRACE { qvx7_CopyField(widgetIdentifier, sizeof widgetIdentifier, "widget"); }
    ;

number
    : INTEGER
    | FLOAT
    ;

/* An empty text ("label {}", "tooltip {}") is the empty string. */
texts
    : %empty
    | texts TEXT
    ;

four_integers
    : LBRACE INTEGER INTEGER INTEGER INTEGER RBRACE
    ;

widget_attributes
    : %empty
    | widget_attributes widget_attribute
    ;

widget_attribute
    : shared_attribute
    | XYWH LBRACE INTEGER { rectx = TokenNumber($3, 10); } INTEGER { recty = TokenNumber($5, 10); }
      INTEGER { rectw = TokenNumber($7, 10); } INTEGER { recth = TokenNumber($9, 10); } RBRACE
      { qvx7_FluidPrintf("%s:resize(%d,%d,%d,%d)\n", widgetIdentifier, (int)rectx, (int)recty, (int)rectw, (int)recth); }
    | TYPE WORD
      {
          if (!ignoreType) qvx7_FluidPrintf("%s:type(%d)\n", widgetIdentifier, FluidConstantToNumber($2));
      }
    | TYPE LBRACE WORD
      {
          if (!ignoreType) {
              qvx7_CopyField(gFluidConstant, sizeof gFluidConstant, $3);
              strncat(gFluidConstant, "_", sizeof gFluidConstant - strlen(gFluidConstant) - 1);
              qvx7_FluidPrintf("%s:type(", widgetIdentifier);
          }
      }
      WORD
      {
          if (!ignoreType) {
              strncat(gFluidConstant, $5, sizeof gFluidConstant - strlen(gFluidConstant) - 1);
              qvx7_FluidPrintf("%d)\n", FluidConstantToNumber(gFluidConstant));
          }
      }
      RBRACE
    | LABEL
      {
          qvx7_FluidWriteString("if gLabelTable==nil then gLabelTable={} end\ntable.insert(gLabelTable, \"");
      }
      texts RBRACE { qvx7_FluidPrintf("\")\n%s:label(gLabelTable[#gLabelTable])\n", widgetIdentifier); }
    | CALLBACK { qvx7_FluidPrintf("%s:callback(", widgetIdentifier); } texts RBRACE { qvx7_FluidWriteString(")\n"); }
    ;

menu_item_attributes
    : %empty
    | menu_item_attributes menu_item_attribute
    ;

menu_item_attribute
    : shared_attribute
    | LABEL
      {
          qvx7_CopyField(gMenuItemName, sizeof gMenuItemName, "itemname");
          qvx7_FluidPrintf("itemname=menudir%d..\"", (int)gMenuLevel);
      }
      texts RBRACE { qvx7_FluidWriteString("\"\n"); }
    | CALLBACK
      {
          qvx7_CopyField(gMenuItemCallback, sizeof gMenuItemCallback, "itemcallback");
          qvx7_FluidWriteString("itemcallback=");
      }
      texts RBRACE { qvx7_FluidWriteString("\n"); }
    | USER_DATA
      {
          qvx7_CopyField(gMenuItemUserdata, sizeof gMenuItemUserdata, "itemuserdata");
          qvx7_FluidWriteString("itemuserdata=\"");
      }
      texts RBRACE { qvx7_FluidWriteString("\"\n"); }
    | SHORTCUT HEX { gMenuItemShortcut = TokenNumber($2, 16); }
    | TYPE WORD { gMenuItemType = (uint8_t)FluidMenuConstantToNumber($2); }
    | XYWH four_integers
    ;

submenu_attributes
    : %empty
    | submenu_attributes submenu_attribute
    ;

submenu_attribute
    : shared_attribute
    | LABEL { qvx7_FluidPrintf("menudir%d=menudir%d..\"", (int)gMenuLevel, (int)gMenuLevel - 1); }
      texts RBRACE { qvx7_FluidWriteString("/\"\n"); }
    | XYWH four_integers
    | TYPE WORD
    ;

shared_attribute
    : OPEN
    | SELECTED
    | VISIBLE { qvx7_FluidPrintf("--%s:show()\n", widgetIdentifier); }
    | MINIMUM number { qvx7_FluidAttribute("%s:minimum(%s)\n", widgetIdentifier, $2); }
    | MAXIMUM number { qvx7_FluidAttribute("%s:maximum(%s)\n", widgetIdentifier, $2); }
    | STEP number { qvx7_FluidAttribute("%s:step(%s)\n", widgetIdentifier, $2); }
    | VALUE number { qvx7_FluidAttribute("%s:value(%s)\n", widgetIdentifier, $2); }
    | TEXTSIZE INTEGER { qvx7_FluidAttribute("%s:textsize(%s)\n", widgetIdentifier, $2); }
    | LABELSIZE INTEGER { qvx7_FluidAttribute("%s:labelsize(%s)\n", widgetIdentifier, $2); }
    | ALIGN INTEGER { qvx7_FluidAttribute("%s:align(%s)\n", widgetIdentifier, $2); }
    | WHEN INTEGER { qvx7_FluidAttribute("%s:when(%s)\n", widgetIdentifier, $2); }
    | TEXTFONT INTEGER { qvx7_FluidAttribute("%s:textfont(%s)\n", widgetIdentifier, $2); }
    | LABELFONT INTEGER { qvx7_FluidAttribute("%s:labelfont(%s)\n", widgetIdentifier, $2); }
    | COLOR INTEGER { qvx7_FluidAttribute("%s:color(%s)\n", widgetIdentifier, $2); }
    | LABELCOLOR INTEGER { qvx7_FluidAttribute("%s:labelcolor(%s)\n", widgetIdentifier, $2); }
    | SELECTION_COLOR INTEGER { qvx7_FluidAttribute("%s:selection_color(%s)\n", widgetIdentifier, $2); }
    | TEXTCOLOR INTEGER { qvx7_FluidAttribute("%s:textcolor(%s)\n", widgetIdentifier, $2); }
    | BOX WORD { qvx7_FluidAttribute("%s:box(fltk.FL_%s)\n", widgetIdentifier, $2); }
    | DOWN_BOX WORD { qvx7_FluidAttribute("%s:down_box(fltk.FL_%s)\n", widgetIdentifier, $2); }
    | LABELTYPE WORD { qvx7_FluidAttribute("%s:labeltype(fltk.FL_%s)\n", widgetIdentifier, $2); }
    | RESIZABLE { qvx7_FluidAttribute("Fl_Group:current():resizable(%s)\n", widgetIdentifier); }
    | SIZE_RANGE LBRACE INTEGER { rectx = TokenNumber($3, 10); } INTEGER { recty = TokenNumber($5, 10); }
      INTEGER { rectw = TokenNumber($7, 10); } INTEGER { recth = TokenNumber($9, 10); } RBRACE
      {
          qvx7_FluidAttribute("%s:size_range(%d,%d,%d,%d)\n", widgetIdentifier, (int)rectx, (int)recty, (int)rectw,
                              (int)recth);
      }
    | TOOLTIP { qvx7_FluidAttribute("%s:tooltip(\"", widgetIdentifier); } texts RBRACE { qvx7_FluidWriteString("\")\n"); }
    | EXTRA_CODE texts RBRACE { qvx7_FluidWriteString("\n"); }
    | IMAGE
      {
          qvx7_FluidAttribute("fltk.fl_register_images()\n");
          qvx7_FluidAttribute("local img = Fl_Shared_Image.get(\"");
      }
      texts RBRACE
      {
          qvx7_FluidWriteString("\")\n");
          qvx7_FluidAttribute("%s:image(img)\n", widgetIdentifier);
          qvx7_FluidAttribute("%s:redraw()\n", widgetIdentifier);
      }
    | WORD { qvx7_FluidPrintf("--unknown attribute: %s\n", $1); }
    ;

%%
