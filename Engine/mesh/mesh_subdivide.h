// Subdivision of the fully selected triangles of the level mesh, with the repair of the T-junctions.
#pragma once

void qvx7_SubdividePolys(void);
