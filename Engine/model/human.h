// Placed objects: the object record and the array that holds them by value.
#pragma once

#include <cstdint>

struct Model;
struct Entity;
struct NewtonBody;
struct NewtonCollision;
struct NewtonJoint;

// Collision shape kinds of an object's single body shape; any other value builds a box.
enum BodyShape : uint32_t { kShapeBox = 0, kShapeCylinder = 1, kShapeSphere = 2 };

enum { kHumanNameSize = 36 };  // 35 characters and the terminator

struct Human {
    // What a frame reads of an object that stands still comes first, in a few cache lines.
    Model *model;                  // main model instance
    Model *shadowModel;            // instance whose shadow volume is built (may be the main one)
    Model *lowDetailModel;         // instance drawn at low detail (may be the main one)
    float position[3];
    float cameraDistance;          // written by the renderer's sort
    float worldMatrix[16];         // GL column order
    int32_t lodLevel;              // 0 to 4, chosen by the renderer
    uint8_t outsideView;           // culled in this frame
    uint8_t modelChanged;          // the main model was created or replaced since the last draw
    uint8_t hud;                   // drawn fixed to the view, after the rest of the frame
    uint8_t tiled;                 // drawn as 3 x 3 copies that follow the camera in steps of the model size
    uint8_t castsShadow;
    uint8_t receivesShadow;
    uint32_t index;                // the record's position in gObjects; rewritten when it moves
    char name[kHumanNameSize];     // unique among objects, compared exactly
    float rotation[3];             // degrees about x, y, z
    uint32_t bodyShape;            // BodyShape
    Entity *entity;                // the object's entry in gAllEntities
    NewtonCollision *collision;    // the body's shape, kept for the object's life
    NewtonBody *body;              // physics body; its user data is this record
    NewtonJoint *upVectorJoint;    // keeps the body's axis along a pin, or none
    NewtonJoint *vehicle;          // set while the object is a vehicle
    float torque[3];               // applied in every physics step
    float force[3];                // applied in every physics step, before gravity
    float collisionScale[3];       // of the collision shape relative to the model box
    uint8_t rootMotion;            // animated root moves drive the body's velocity
    float gravityFactor;           // factor x mass x -9.8 is added to the force's y
    uint8_t collides;              // the body carries its collision shape
    uint8_t perBoneCollision;      // the shape is a compound of the bone boxes
    uint8_t noObjectContact;       // contacts with other objects are rejected
    uint32_t serial;               // creation serial (gBiggestID at creation)
    uint32_t madeByLevelCode;       // which level script own code made it (0: none); a save writing that code leaves it out
};
