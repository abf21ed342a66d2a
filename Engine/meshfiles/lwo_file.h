// LWO2 object files (IFF "FORM"), and the older LWOB ones read with the older polygon layout.
#pragma once

// Appends the points, triangles, surfaces (as materials with the image of their clip on unit 0) and
// texture coordinates (UV maps, planar or cubic projection) of the file, a full path inside routePath,
// to the level mesh; scale is applied to the file's coordinates after the division by 660. Polygons of
// other than three points are counted but make nothing, and the file does not read whole (a console
// line says so); what the file holds that the import does not keep (a surface's colours, a map of
// weights, chunks not read) counts in gMeshFilesWithContentsNotKept. False when the path lies outside routePath,
// the file cannot be read or is not an IFF "FORM", or the data is damaged: a chunk shorter than its
// header or longer than its parent, data cut short, or an entry naming a point or polygon the file
// does not have, or naming one in LWO2's four-byte form (0xFF00 and over), which is not read (such
// entries are skipped; what was good stays). Damage inside a top-level chunk
// ends only that chunk: reading goes on behind it, by its length.
bool qvx7_ImportLightwaveModel(const char *path, float scale);
