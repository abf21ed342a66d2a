// Jittered projections for antialiasing by accumulation: the same view drawn several times, each
// time moved by a fraction of a pixel.
#pragma once

struct JitterOffset {
    float x, y;  // in pixels
};

// The offsets of each pass for 2, 4, 8, 15 or 16 passes; null (count 0) for any other count.
const JitterOffset *qvx7_JitterTable(int passes);

// Loads a perspective projection moved by (pixelDx, pixelDy) pixels of the current viewport and an
// eye moved by (eyeDx, eyeDy) with the plane in focus at focus; leaves an identity modelview moved
// against the eye. fovy is in degrees.
void qvx7_AccPerspective(double fovy, double aspect, double zNear, double zFar, double pixelDx,
                         double pixelDy, double eyeDx, double eyeDy, double focus);
void qvx7_accFrustum(double left, double right, double bottom, double top, double zNear, double zFar,
                     double pixelDx, double pixelDy, double eyeDx, double eyeDy, double focus);
