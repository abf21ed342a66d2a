// All the math helpers in one include: vectors, scalars, angles, rotations, intersections,
// quaternions and the random generator.
#pragma once

#include "runtime/math/math_angles.h"
#include "runtime/math/math_intersect.h"
#include "runtime/math/math_quaternion.h"
#include "runtime/math/math_random.h"
#include "runtime/math/math_rotate.h"
#include "runtime/math/math_scalar.h"
#include "runtime/math/math_vector.h"
