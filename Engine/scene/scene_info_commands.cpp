// Info texts of the lights, the camera and groups for the editor's panels.
#include "scene/scene_info_commands.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/app_globals.h"
#include "runtime/float_text.h"
#include "runtime/math/math_angles.h"
#include "runtime/result_string.h"
#include "runtime/text_helpers.h"
#include "scene/groups/group_transforms.h"
#include "scene/groups/groups.h"
#include "scene/info_text.h"
#include "scene/light_attenuation.h"
#include "scene/light_spot.h"
#include "scene/scene_globals.h"

/*
==============================================================================
Lights
==============================================================================
*/

// The GL values of a light that live nowhere else: ambient, diffuse, specular, the attenuations.
struct LightGLValues {
    // These are indexed as kColourNames: ambient, diffuse, specular, each as r,g,b,a.
    float colours[3][4];
    float attenuation[3];
};

static const GLenum kColourNames[3] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
// This order (constant, linear, quadratic) is the order of the text's last line.
static const GLenum kAttenuationNames[3] = {GL_CONSTANT_ATTENUATION, GL_LINEAR_ATTENUATION, GL_QUADRATIC_ATTENUATION};

// Both the getter and the setter start from GL's current values, so a setter text that stops early
// leaves the later colours and attenuations as they were.
static LightGLValues ReadLightGL(GLenum light)
{
    LightGLValues v{};
    for (int c = 0; c < 3; c++) glGetLightfv(light, kColourNames[c], v.colours[c]);
    for (int a = 0; a < 3; a++) glGetLightfv(light, kAttenuationNames[a], &v.attenuation[a]);
    return v;
}

char *qvx7_GetLightInfo_i_s(int32_t n)
{
    if (n < 1 || n > kNumLights) return qvx7_NewResultString("%s", "");
    const int i = n - 1;
    // GL numbers its lights consecutively from GL_LIGHT0, so adding the index picks light n.
    const GLenum light = GL_LIGHT0 + (GLenum)i;
    const LightGLValues v = ReadLightGL(light);
    const float *p = LightPositions[i], *s = LightSpotData[i];
    // A colour, spot setting or factor as small as the setters take (a normal float) would show as 0
    // in six decimals, and the text read back would lose it: they are written as the level save
    // writes its numbers.
    std::string lines;
    const auto appendLine = [&lines](const float *values, int count) {
        for (int a = 0; a < count; a++) {
            if (a) lines += ',';
            qvx7_AppendExactFloatC(&lines, values[a]);
        }
        lines += '\n';
    };
    // The lines follow the setter's reading order: ambient, diffuse and specular, then the spot
    // line of five values, then the three attenuations.
    for (const float *colour : v.colours) appendLine(colour, 4);
    appendLine(s, 5);
    appendLine(v.attenuation, 3);
    return qvx7_NewResultString("%s\n%f,%f,%f,%.9g\n%s", qvx7_BooleanToString(glIsEnabled(light)), p[0], p[1], p[2],
                                p[3], lines.c_str());
}

void qvx7_SetLightInfo_is(int32_t n, const char *text)
{
    if (n < 1 || !text) return;
    // Numbers above 8 wrap, so n = 10 gives i = 1, which is GL_LIGHT1.
    const int i = (n - 1) % kNumLights;
    const GLenum light = GL_LIGHT0 + (GLenum)i;
    LightGLValues v = ReadLightGL(light);
    const char *at = text;
    // Only the word "true" enables the light; any other word, or none, disables it.
    char word[38];
    qvx7_ReadInfoWord(at, word, sizeof word);
    float position[4], spot[5];
    // Position and spot are worked on as copies, so the globals change only through
    // qvx7_SetLightSpot and qvx7_PlaceLight, which may refuse the values.
    memcpy(position, LightPositions[i], sizeof position);
    memcpy(spot, LightSpotData[i], sizeof spot);
    // The chain stops at the first line with too few numbers, and every field after that line
    // keeps its value; the attenuations are read only when all the lines before them are complete.
    const bool read = qvx7_ReadInfoNumbers(at, position, 4) == 4 &&
                      qvx7_ReadInfoNumbers(at, v.colours[0], 4) == 4 && qvx7_ReadInfoNumbers(at, v.colours[1], 4) == 4 &&
                      qvx7_ReadInfoNumbers(at, v.colours[2], 4) == 4 && qvx7_ReadInfoNumbers(at, spot, 5) == 5;
    if (read) qvx7_ReadInfoNumbers(at, v.attenuation, 3);
    if (qvx7_EqualString(word, "true")) glEnable(light);
    else glDisable(light);
    // The colours go straight to GL without any check.
    for (int c = 0; c < 3; c++) glLightfv(light, kColourNames[c], v.colours[c]);
    qvx7_SetLightSpot(i, spot);
    qvx7_SetLightAttenuations(i, v.attenuation);
    qvx7_PlaceLight(i, position);
}

/*
==============================================================================
Camera
==============================================================================
*/

char *qvx7_GetCameraInfo__s(void)
{
    const Vector3 &p = gPlayerPos[0];
    // The heading is written as 180 minus viewangle, so a viewangle of 30 shows as 150.
    return qvx7_NewResultString("%f,%f,%f\n%f,%f,%f\n", p.x, p.y, p.z, updownangle,
                                qvx7_GetCorrectDegree(180.0f - viewangle), zangle);
}

void qvx7_SetCameraInfo_s(const char *text)
{
    if (!text) return;
    const char *at = text;
    float p[3] = {gPlayerPos[0].x, gPlayerPos[0].y, gPlayerPos[0].z};
    // The angles start from the current ones, so a text without an angle line leaves the camera's
    // turn alone.
    float angles[3] = {updownangle, qvx7_GetCorrectDegree(180.0f - viewangle), zangle};
    if (qvx7_ReadInfoNumbers(at, p, 3) == 3) qvx7_ReadInfoNumbers(at, angles, 3);
    qvx7_PlaceCamera(p[0], p[1], p[2]);
    updownangle = qvx7_HeldAngle(angles[0]);
    // This inverts the getter: a heading of 150 gives -(150 + 180) = -330, which is 30 modulo 360,
    // the viewangle the getter started from.
    viewangle = qvx7_GetCorrectDegree(-(qvx7_HeldAngle(angles[1]) + 180.0f));
    zangle = qvx7_HeldAngle(angles[2]);
}

/*
==============================================================================
Groups
==============================================================================
*/

char *qvx7_GetGroupInfo_s_s(const char *name)
{
    const Group *g = qvx7_GetGroupByName(name);
    if (!g) return qvx7_NewResultString("%s", "");
    const Vector3 c = qvx7_GetEntitiesCentroid(g, false), a = qvx7_GetGroupAngles(g, false);
    return qvx7_NewResultString("%s\n%f,%f,%f\n%f,%f,%f\n", g->name, c.x, c.y, c.z, a.x, a.y, a.z);
}

void qvx7_SetGroupInfo_2s(const char *name, const char *text)
{
    Group *g = qvx7_GetGroupByName(name);
    if (!g || !text) return;
    const char *at = text;
    char newName[sizeof g->name + 1];  // room for one more, so that a name too long is seen as such
    qvx7_ReadInfoWord(at, newName, sizeof newName);
    const Vector3 c = qvx7_GetEntitiesCentroid(g, false), a = qvx7_GetGroupAngles(g, false);
    float position[3] = {c.x, c.y, c.z}, angles[3] = {a.x, a.y, a.z};
    // The angles are read only after a complete position line, as in the light and camera setters.
    if (qvx7_ReadInfoNumbers(at, position, 3) == 3) qvx7_ReadInfoNumbers(at, angles, 3);
    qvx7_SetGroupPosition(g, position[0], position[1], position[2], false);
    qvx7_SetGroupAngles(g, angles[0], angles[1], angles[2], false);
    // The move and the turn happen whatever becomes of the name; an empty first word skips the
    // rename.
    if (newName[0]) qvx7_RenameGroup(g, newName);
}
