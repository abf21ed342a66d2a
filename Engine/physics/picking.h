// Picking: which thing a segment meets first among the level, the player box and the placed objects
// (by the boxes of their bones), and the nearest object by its model's box.
#pragma once

#include "runtime/qvx_types.h"

struct Human;

enum { kPickNothing = 0, kPickLevel = 1, kPickObject = 2 };

// The nearest hit of the segment: 0 nothing, 1 the level, 2 an object or the player box. The point is
// left in s1..s3; for an object gHitPersonIndex names it, for the player box it becomes -1, and with
// nothing hit it stays as it was. Display objects are never tested; in the running game neither are
// objects without collision or with object contacts switched off. vecDistance is left as it was.
int qvx7_StandardCollision(Vector3 start, Vector3 end);

// The object of gHitPersonIndex, or none.
Human *qvx7_HitPerson(void);

// The six faces of a box of eight corners (corners 0-3 one face in cyclic order, 4-7 the opposite,
// corner i + 4 joined to corner i), each as a corner and its two neighbours: 54 floats.
void qvx7_BoxToPlanes(const float corners[8][3], float faces[54]);

// The face hit nearest to the start that lies strictly nearer than *best: true with the point in hit
// and *best lowered to its distance; false leaves *best alone and nothing of use in hit.
bool qvx7_CubePlanesCollision(const float faces[54], float *best, Vector3 start, Vector3 end, Vector3 *hit);

// The nearest object whose model box the segment meets (its distance measured to the start when the
// box holds the start, else to the end when it holds the end, else to the entry point), or none; the
// point goes to s1..s3, which keep the last recorded point when nothing is met. Display objects are
// skipped, and in the running game objects without collision.
Human *qvx7_GetPersonFromLineIntersection(Vector3 start, Vector3 end);
