// The player's fall, run once per pass of the running game before the objects are updated.
#pragma once

// While fall is above 0 and jump is 0, lowers the camera by 0.625 x 4.905 t^2 on every pass, t being
// the seconds of game time since fallStartTime; x and z stay. Nothing starts a fall yet.
void qvx7_Player_idle(void);
