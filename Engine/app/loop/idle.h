// The idle handler of the 5 ms timer, and the pause switch.
#pragma once

// One timer pass: samples the mouse button, follows the front process, handles the first two
// passes and runs the timed tasks while not paused. Never runs nested inside itself.
void idle(void);

// Toggles the pause: window title "PAUSED" / "", menu item texts "Resume Game" / "Pause Game".
void handle_pause(void);

// True while the program is paused only because its window is in the back (not by the menu, not
// told to run in the background).
bool qvx7_PausedInBack(void);

// Brings the game into the paused (true) or running (false) state; nothing when it is there.
void qvx7_SetPaused(bool paused);
