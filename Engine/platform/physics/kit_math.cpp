// The kit's small vector and matrix helpers.
#include "platform/physics/kit_internal.h"

using namespace kitcore;

/*
==============================================================================
Small vector and matrix helpers
==============================================================================
*/

btVector3 kitcore::vec3(const float *v) { return btVector3(v[0], v[1], v[2]); }

void kitcore::put3(const btVector3 &v, float *out)
{
    out[0] = v.x();
    out[1] = v.y();
    out[2] = v.z();
}

void kitcore::putReadable3(const btVector3 &v, float *out)
{
    const Floats4 lanes = readable(Floats4{v.x(), v.y(), v.z(), 0});
    memcpy(out, &lanes, 3 * sizeof(float));
}

bool kitcore::usable(float value) { return std::fabs(value) <= kLargestUsable; }  // false for NaN

bool kitcore::usable3(const btVector3 &v) { return usable(v.x()) && usable(v.y()) && usable(v.z()); }

// The rotation of a matrix that may carry scale or shear: x along the first column, y the second
// column made perpendicular to it, z their cross product.
btMatrix3x3 kitcore::orthonormalBasis(const float *m)
{
    btVector3 x(m[0], m[1], m[2]), y(m[4], m[5], m[6]);
    x = x.length2() > SIMD_EPSILON ? x.normalized() : btVector3(1, 0, 0);
    y -= x * x.dot(y);
    if (y.length2() > SIMD_EPSILON) {
        y.normalize();
    } else {
        btVector3 unused;
        btPlaneSpace1(x, y, unused);
    }
    const btVector3 z = x.cross(y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

// A kit matrix as a rigid transform: the columns made orthonormal (x first, then y, z = x cross y),
// so scale and shear do not reach Bullet. False for non-finite input.
bool kitcore::transformFromMatrix(const float *m, btTransform &out)
{
    if (!finiteMatrix(m))
        return false;
    out.setBasis(orthonormalBasis(m));
    out.setOrigin(btVector3(m[12], m[13], m[14]));
    return true;
}

btTransform kitcore::offsetFrom(const float *m)
{
    btTransform t = btTransform::getIdentity();
    if (m)
        transformFromMatrix(m, t);
    return t;
}

// A frame whose x axis is the unit pin, placed at the pivot.
btTransform kitcore::pinFrame(const btVector3 &pivot, const btVector3 &pin)
{
    btVector3 y, z;
    btPlaneSpace1(pin, y, z);
    btTransform f;
    f.setBasis(btMatrix3x3(pin.x(), y.x(), z.x(), pin.y(), y.y(), z.y(), pin.z(), y.z(), z.z()));
    f.setOrigin(pivot);
    return f;
}

bool kitcore::isIdentity(const btTransform &t)
{
    const btMatrix3x3 &b = t.getBasis();
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            if (std::fabs(b[r][c] - (r == c ? 1.0f : 0.0f)) > 1e-6f)
                return false;
    return t.getOrigin().length2() < 1e-12f;
}

// Margin inside the outer size: small shapes keep a quarter of their smallest half size.
btScalar kitcore::marginFor(btScalar smallestHalf) { return std::min(kMaxMargin, 0.25f * smallestHalf); }
