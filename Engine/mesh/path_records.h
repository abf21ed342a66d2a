// Named point paths: the level's paths and every model's own paths share these records.
#pragma once

#include <cstdint>

struct Model;

struct PathPoint {
    float x, y, z;
    uint8_t selected;   // member of the editor's point selection
    uint8_t snapshot;   // the path-point tool's selection snapshot
};

struct Path {
    char name[256];
    Model *owner;           // the owning model, null for level paths
    uint32_t numPoints;
    PathPoint *points;      // owned
};
