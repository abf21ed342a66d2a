// The model cache: one loaded model per model file name, and deep-copied instances for owners.
#pragma once

#include "model/model_records.h"

struct Human;

// The cached model whose entry name equals `name` exactly, or null.
Model *qvx7_GetCacheModelByName(const char *name);

// A new instance of the model of that name (a file name below "Data/WTF/"), loading it into the
// cache first when needed; null when neither the text file nor its binary file loads. The caller
// owns the instance and sets its owner fields.
Model *qvx7_CreateModelInstanceFromCache(const char *name);

// A deep copy of a model: own arrays, shared textures and shaders, GL buffers where available.
Model *qvx7_CopyModelInstance(const Model *source);

// Disposes every cached model and empties the cache (the full scene clear).
void qvx7_ClearModelCache(void);

// Whether the model's vertices, each multiplied by factor on its axis, lie within the widest body the
// physics takes of the model's origin on every axis (false for numbers that are not finite): the bound
// the loader holds a model file to.
bool qvx7_ModelVerticesNearItsOrigin(const Model *model, const float factor[3]);

// Rescales an instance by factors (absolute false) or to wanted posed sizes in engine units
// (absolute true; 0 keeps a size); nothing when object is null.
void qvx7_ScaleModelTo(Human *object, Model *model, float x, float y, float z, bool absolute);
