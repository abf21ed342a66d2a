// Placed objects: the fields of an object record that the model code reads and writes.
#pragma once

#include <cstdint>

struct Model;
struct NewtonBody;

struct Human {
    uint32_t index;           // the object's number in gObjects
    Model *model;             // main model instance
    Model *shadowModel;       // instance whose shadow volume is built
    Model *lowDetailModel;    // instance drawn at low detail
    float position[3];
    float rotation[3];        // degrees about x, y, z
    float worldMatrix[16];    // GL column order
    NewtonBody *body;         // physics body
    uint8_t tiled;            // drawn as 3 x 3 copies that follow the camera in steps of the model size
    uint8_t rootMotion;       // animated root moves drive the body's velocity
};
