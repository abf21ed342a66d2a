// One frame of the game window: the frame task, also drawn at once by render, qvx7_DrawGL and the
// window switches.
#pragma once

#include <cstdint>

// Draws one complete frame, swaps the buffers when gSwapBuffers is set and counts it in gNumFrames.
// While a level change is pending it draws, swaps and counts nothing. Returns 1 in every case.
uint8_t qvx7_DrawGLScene(void);
