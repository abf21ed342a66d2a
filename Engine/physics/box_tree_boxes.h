// Tests between axis-aligned boxes and points; a box is six floats: min x, y, z, max x, y, z.
#pragma once

// Every comparison is inclusive, so boxes that only touch overlap and a point on a face is inside.
bool qvx7_Ix_box_box_aligned(const float a[6], const float b[6]);
bool qvx7_AABBinAABB(const float inner[6], const float outer[6]);
bool qvx7_EqualAABBs(const float a[6], const float b[6]);
bool qvx7_VertexInAABB(const float box[6], float x, float y, float z);
