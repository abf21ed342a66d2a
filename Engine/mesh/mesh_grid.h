// The placement grid: its step and the snapping of a value to it.
#pragma once

extern float gSnapSize;  // the grid step, 4.0 at start

float qvx7_RoundFloatInGridSystem(float value, float step);
