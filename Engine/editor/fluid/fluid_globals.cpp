// The FLUID converter's state and its start values.
#include "editor/fluid/fluid_globals.h"

#include "editor/fluid/fluid_emit.h"

bool pureText;
bool breakOnWhiteSpace;
bool quotedText;
int32_t brackLevel;
int32_t brackStart;

FILE *gParserOutput;
char widgetIdentifier[kFluidNameChars + 1];
char widgetType[kFluidNameChars + 1];
bool ignoreType;
uint8_t widgetLevel;
char gWindowToCreate[kFluidTextChars + 1];
char gCurrentMenubar[kFluidTextChars + 1];
int8_t gMenuLevel;
char gFluidConstant[kFluidTextChars + 1];
char gMenuItemName[kFluidTextChars + 1];
char gMenuItemCallback[kFluidTextChars + 1];
char gMenuItemUserdata[kFluidTextChars + 1];
uint8_t gMenuItemType;
int32_t gMenuItemShortcut;
int32_t rectx, recty, rectw, recth;

uint32_t gFluidOpenContainers;
bool gFluidTopLevelGroupOpen;
bool gFluidInMenuEntry;

void qvx7_ResetFluidGlobals(void)
{
    pureText = breakOnWhiteSpace = quotedText = false;
    brackLevel = brackStart = 0;
    // Dropped without closing; until qvx7_ParseFluid opens its memory stream, writes go nowhere.
    gParserOutput = nullptr;
    // Clearing the first character is enough to leave each text empty.
    widgetIdentifier[0] = widgetType[0] = '\0';
    ignoreType = false;
    widgetLevel = 0;
    gWindowToCreate[0] = gCurrentMenubar[0] = gFluidConstant[0] = '\0';
    gMenuLevel = 0;
    // Fills the menu item name, callback, user data, type and shortcut through fluid_emit, so
    // these fields are not set again here.
    ResetMenuItemSettings();
    rectx = recty = rectw = recth = 0;
    gFluidOpenContainers = 0;
    gFluidTopLevelGroupOpen = gFluidInMenuEntry = false;
}
