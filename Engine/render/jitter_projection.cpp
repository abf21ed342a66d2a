// Jittered projections for antialiasing by accumulation.
#include "render/jitter_projection.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// One offset per pass, in pixels; a table holds exactly the pass count it is returned for.
const JitterOffset kJitter2[] = {{-0.3f, -0.3f}, {0.3f, 0.3f}};
const JitterOffset kJitter4[] = {{0.375f, 0.25f}, {0.125f, 0.75f}, {0.875f, 0.25f}, {0.625f, 0.75f}};
const JitterOffset kJitter8[] = {
    {-0.334818f, 0.435331f}, {0.286438f, -0.393495f}, {0.459462f, 0.14154f},   {-0.414498f, -0.192829f},
    {-0.18379f, 0.082102f},  {-0.079263f, -0.317383f}, {0.102254f, 0.299133f}, {0.164216f, -0.054399f}};
const JitterOffset kJitter15[] = {
    {0.285561f, 0.188437f},  {0.248425f, -0.065688f},  {-0.136149f, 0.275019f}, {0.138721f, -0.215197f},
    {0.38412f, -0.470965f},  {-0.454968f, 0.409168f},  {0.179271f, 0.4585f},    {-0.307049f, 0.134088f},
    {-0.364927f, -0.331196f}, {0.105354f, -0.364927f}, {-0.15418f, -0.010099f}, {-0.370135f, 0.021794f},
    {0.451636f, -0.116425f}, {-0.37061f, -0.300013f},  {0.0f, 0.387504f}};
const JitterOffset kJitter16[] = {
    {0.375f, 0.4375f}, {0.625f, 0.0625f}, {0.875f, 0.1875f}, {0.125f, 0.0625f},
    {0.375f, 0.6875f}, {0.875f, 0.4375f}, {0.625f, 0.5625f}, {0.375f, 0.9375f},
    {0.625f, 0.3125f}, {0.125f, 0.5625f}, {0.125f, 0.8125f}, {0.375f, 0.1875f},
    {0.875f, 0.9375f}, {0.875f, 0.6875f}, {0.125f, 0.3125f}, {0.625f, 0.8125f}};

}  // namespace

const JitterOffset *qvx7_JitterTable(int passes)
{
    // Any other count, 1 or 3 for instance, gets null, which a caller must check before indexing.
    switch (passes) {
    case 2: return kJitter2;
    case 4: return kJitter4;
    case 8: return kJitter8;
    case 15: return kJitter15;
    case 16: return kJitter16;
    default: return nullptr;
    }
}

void qvx7_accFrustum(double left, double right, double bottom, double top, double zNear, double zFar,
                     double pixelDx, double pixelDy, double eyeDx, double eyeDy, double focus)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The pixel shift becomes near-plane units by window width over viewport pixels: width 2 over
    // 800 pixels turns half a pixel into 0.00125. eyeDx times zNear over focus, by similar
    // triangles, keeps the plane at distance focus fixed as the eye moves.
    const double dx = -(pixelDx * (right - left) / viewport[2] + eyeDx * zNear / focus);
    const double dy = -(pixelDy * (top - bottom) / viewport[3] + eyeDy * zNear / focus);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(left + dx, right + dx, bottom + dy, top + dy, zNear, zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The scene moves against the eye, so points at distance focus land on the same pixels in
    // every pass while nearer and farther ones shift.
    glTranslatef((float)-eyeDx, (float)-eyeDy, 0.0f);
}

void qvx7_AccPerspective(double fovy, double aspect, double zNear, double zFar, double pixelDx,
                         double pixelDy, double eyeDx, double eyeDy, double focus)
{
    // Half the field of view in radians gives the near plane's half height: fovy 90 and zNear 1
    // give top 1, and aspect 1.5 then gives right 1.5.
    const double top = zNear * tan(fovy * 3.141592653589793 / 180.0 / 2.0);
    const double right = top * aspect;
    qvx7_accFrustum(-right, right, -top, top, zNear, zFar, pixelDx, pixelDy, eyeDx, eyeDy, focus);
}
