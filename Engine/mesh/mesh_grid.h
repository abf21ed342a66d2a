// The placement grid: snapping a value to its step.
#pragma once

float qvx7_RoundFloatInGridSystem(float value, float step);
