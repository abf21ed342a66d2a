// The script function drawLine: joining the selected vertices to a point, closing triangles.
#pragma once

void qvx7_DrawLine(float x, float y, float z);
