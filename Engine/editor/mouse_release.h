// The editor's handler of the mouse release that ends a press.
#pragma once

// Ends the press: gives back the cursor after a 3D controller drag, carries out the mesh tool's click
// action at the mouse, resets the press state and puts the current placement plane back at offset 0.
// A release outside the game window's content ends the press without a pick or a tool action.
void qvx7_HandleClick(void);
// Ends the press under way as a release outside the window would, with no pick or tool action: the
// running game took over before its release.
void qvx7_DropPress(void);
