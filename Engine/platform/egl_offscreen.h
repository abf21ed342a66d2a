// A GL compatibility context without any window: EGL surfaceless on Mesa, drawing into a framebuffer object.
#pragma once

#include <cstddef>

// Creates the context, makes it current and binds a width x height RGBA8 + depth/stencil framebuffer
// as the draw and read target. Returns 1, or 0 with a reason in err (cut to cap).
int egl_OffscreenCreate(int width, int height, char *err, size_t cap);

// Releases the framebuffer and the context; nothing when none was created.
void egl_OffscreenDestroy(void);

// 1 while the offscreen context exists.
int egl_OffscreenIsCurrent(void);
