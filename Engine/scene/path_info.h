// The text form of a path's points: one "x,y,z" line per point, six decimals, in the C locale.
#pragma once

#include <string>

#include "mesh/path_records.h"

// The points as "%f,%f,%f" lines joined by "\n", without a final "\n"; empty for a path without points.
std::string qvx7_PathInfoText(const Path &path);

// Appends one point per line of the text that holds three comma-separated numbers making a place a
// path point may have (qvx7_PathPointPlaceUsable); other lines (empty ones, text that is no point, a
// point beyond that place) add nothing.
void qvx7_AppendPathInfoPoints(Path *path, const char *text);
