// The game loop: the first timed task, with its running-game and editor branches.
#pragma once

#include <cstdint>

// One pass; returns true (its work is always done).
uint8_t GameLoop(void);

// The running game's pass.
void GameModeLoop(void);

// What leaving the running game undoes: full screen, the hidden cursor, the camera roll.
void qvx7_LeaveGameMode(void);
