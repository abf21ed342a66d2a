// Small shell utilities: coordinates, rectangles, file references and length-prefixed texts.
#include "runtime/shell/shell.h"

#include <cstring>
#include <sys/stat.h>

#include "platform/plat_input.h"
#include "platform/platform.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_random.h"

void qvx7_idle(void)
{
}

// Title bars are the window manager's; the command does nothing.
void *qvx7_SetWindowTitleBar(void *window, bool on)
{
    (void)on;
    return window;
}

void qvx7_MoveTheCursor(int h, int v)
{
    moLoc[0] = (float)h;
    moLoc[1] = (float)v;
    plat_WarpCursor(h, v);
}

void qvx7_CustomGlobalToLocal(QvxPoint *p)
{
    PlatPoint origin;
    plat_GetGameContentOrigin(&origin);
    p->h = (int16_t)(p->h - origin.h);
    p->v = (int16_t)(p->v - origin.v);
}

void qvx7_CustomSetRect(QvxRect *r, int left, int top, int right, int bottom)
{
    r->top = (int16_t)top;
    r->left = (int16_t)left;
    r->bottom = (int16_t)bottom;
    r->right = (int16_t)right;
}

// Nothing needs the file reference itself: the result says whether the file exists.
int MakeFSSpecFromPath(const char *path, void *fileRecord)
{
    (void)fileRecord;
    struct stat st;
    return path && stat(path, &st) == 0 ? 0 : -43;
}

uint32_t MyRandom(void)
{
    return qvx7_RANROT_rand();
}

// The text cut to 255 bytes, behind its length byte.
void CStrToPStr(unsigned char *out, const char *text)
{
    size_t n = strlen(text);
    if (n > 255)
        n = 255;
    out[0] = (unsigned char)n;
    memcpy(out + 1, text, n);
}
