// The text form of a path's points: one "x,y,z" line per point, six decimals, in the C locale.
#include "scene/path_info.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mesh/paths.h"
#include "runtime/c_locale.h"
#include "runtime/math/math_scalar.h"

std::string qvx7_PathInfoText(const Path &path)
{
    std::string text;
    char line[160];
    for (uint32_t i = 0; i < path.numPoints; i++) {
        const PathPoint &p = path.points[i];
        qvx7_FormatC(line, sizeof line, "%s%f,%f,%f", i ? "\n" : "", p.x, p.y, p.z);
        text += line;
    }
    return text;
}

// Reads "x,y,z" at the start of a line (blanks allowed before each number) up to `end`; true when all
// three numbers are there and make a place a point of the path may have (qvx7_PathPointUsable).
static bool ReadPoint(const Path *path, const char *line, const char *end, float xyz[3])
{
    std::string copy(line, end);  // strtod must not run past the line
    const char *at = copy.c_str();
    for (int k = 0; k < 3; k++) {
        char *after;
        double value = qvx7_ReadRealC(at, &after);
        if (after == at || !(std::fabs(value) <= FLT_MAX)) return false;  // a point a float cannot hold is left out
        xyz[k] = (float)qvx7_FlushedSubnormal((float)value);  // as every setter reads a number
        at = after;
        if (k < 2 && *at++ != ',') return false;
    }
    return qvx7_PathPointUsable(path, xyz[0], xyz[1], xyz[2]);
}

// The points are gathered first and appended at once: a path text may hold tens of thousands.
void qvx7_AppendPathInfoPoints(Path *path, const char *text)
{
    std::vector<PathPoint> points;
    for (const char *line = text; line && *line;) {
        const char *end = strchr(line, '\n');
        if (!end) end = line + strlen(line);
        float xyz[3];
        if (ReadPoint(path, line, end, xyz)) points.push_back(PathPoint{xyz[0], xyz[1], xyz[2], 0, 0});
        line = *end ? end + 1 : end;
    }
    qvx7_AppendPathPoints(path, points.data(), (uint32_t)points.size());
}
