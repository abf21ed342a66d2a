// The swept-sphere test against one triangle in ellipsoid space.
#include "physics/swept_sphere.h"

#include <cmath>

#include "physics/ellipsoid_sweep.h"
#include "physics/point_in_face.h"
#include "runtime/math/math_vector.h"

namespace {

Vector3 Sub(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Add(Vector3 a, Vector3 b) { return Vector3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Scale(Vector3 a, float s) { return Vector3{a.x * s, a.y * s, a.z * s}; }
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Shrink(Vector3 p, Vector3 r) { return Vector3{p.x / r.x, p.y / r.y, p.z / r.z}; }

// The contact is offered at the distance travelled, t times the speed, computed in double.
void Offer(CollisionPacket *packet, float t, Vector3 point)
{
    qvx7_OfferContact(packet, (double)t * std::sqrt((double)Dot(packet->velocity, packet->velocity)), point);
}

}  // namespace

Plane qvx7_PlaneFromTrig(Vector3 normal, Vector3 point) { return Plane{normal, Dot(normal, point)}; }

float qvx7_PlaneSignedDistance(const Plane &plane, Vector3 x) { return Dot(plane.normal, x) - plane.constant; }

bool qvx7_IsFrontFacingTo(Vector3 normal, Vector3 direction) { return Dot(normal, direction) <= 0.0f; }

bool qvx7_GetLowestRoot(float a, float b, float c, float max, float *root)
{
    if (a == 0.0f) return false;
    const float det = b * b - 4.0f * a * c;
    if (!(det >= 0.0f)) return false;
    const float s = std::sqrt(det);
    // The roots are sorted because a may be negative, as in the edge test below, where dividing by
    // 2a puts the larger root first.
    float r1 = (-b - s) / (2 * a), r2 = (-b + s) / (2 * a);
    if (r1 > r2) {
        const float swap = r1;
        r1 = r2;
        r2 = swap;
    }
    // Both bounds are strict, so a root at exactly 0 or at max is refused: for x² - 3x + 2 with
    // max 1.5 the root 1 is returned.
    if (r1 > 0 && r1 < max) {
        *root = r1;
        return true;
    }
    if (r2 > 0 && r2 < max) {
        *root = r2;
        return true;
    }
    return false;
}

void qvx7_CheckTriangle(CollisionPacket *packet, Vector3 c0, Vector3 c1, Vector3 c2)
{
    const Vector3 r = packet->eRadius;
    // Dividing by the radii turns the ellipsoid into a unit sphere, so every test below uses
    // distance 1.
    const Vector3 p[3] = {Shrink(c0, r), Shrink(c1, r), Shrink(c2, r)};
    Vector3 normal = qvx7_CrossProduct(Sub(p[1], p[0]), Sub(p[2], p[0]));
    qvx7_Normalize(&normal);
    // The normal follows the corner order, so a triangle wound the other way counts as facing away
    // from the motion and is skipped.
    if (!qvx7_IsFrontFacingTo(normal, packet->normalizedVelocity)) return;
    const Plane plane = qvx7_PlaneFromTrig(normal, p[0]);
    const Vector3 base = packet->basePoint, velocity = packet->velocity;

    const float d = qvx7_PlaneSignedDistance(plane, base), nv = Dot(normal, velocity);
    bool embedded = false;
    float t0;
    if (nv == 0.0f) {
        if (std::fabs(d) >= 1.0f) return;
        embedded = true;
        t0 = 0;
    } else {
        // t0 and t1 are when the centre's signed distance reaches -1 and +1: with d 3 and nv -4
        // they are 1 and 0.5, swapped so the sphere touches at 0.5 and leaves at 1.
        t0 = (-1 - d) / nv;
        float t1 = (1 - d) / nv;
        if (t0 > t1) {
            const float swap = t0;
            t0 = t1;
            t1 = swap;
        }
        if (t0 > 1 || t1 < 0) return;
        t0 = std::fmin(std::fmax(t0, 0.0f), 1.0f);
    }

    if (!embedded) {
        // The point one radius below the centre at t0 is where the sphere first meets the plane.
        // Inside the triangle nothing can come earlier, so corners and edges are not tried.
        const Vector3 onPlane = Add(Sub(base, normal), Scale(velocity, t0));
        if (qvx7_Point_in_face(onPlane, p[0], p[1], p[2], normal, nullptr, nullptr)) {
            Offer(packet, t0, onPlane);
            return;
        }
    }

    // The sphere meets the triangle's corners or edges first, if anything.
    float t = 1, root;
    bool found = false;
    Vector3 contact{};
    const float speed2 = Dot(velocity, velocity);
    // Each corner solves |base + t v - corner|² = 1. A found root lowers the limit t, so a later
    // feature wins only when strictly earlier.
    for (const Vector3 &corner : p) {
        const float b = 2 * Dot(velocity, Sub(base, corner));
        const float c = Dot(Sub(corner, base), Sub(corner, base)) - 1;
        if (qvx7_GetLowestRoot(speed2, b, c, t, &root)) {
            t = root;
            found = true;
            contact = corner;
        }
    }
    for (int i = 0; i < 3; i++) {
        // The root is when the sphere touches the edge's infinite line; f places that touch along
        // the edge, and outside 0 to 1 it is left to the corner tests.
        const Vector3 e = Sub(p[(i + 1) % 3], p[i]), w = Sub(p[i], base);
        const float e2 = Dot(e, e), ev = Dot(e, velocity), ew = Dot(e, w);
        const float a = e2 * -speed2 + ev * ev;
        const float b = e2 * (2 * Dot(velocity, w)) - 2 * ev * ew;
        const float c = e2 * (1 - Dot(w, w)) + ew * ew;
        if (!qvx7_GetLowestRoot(a, b, c, t, &root)) continue;
        const float f = (ev * root - ew) / e2;
        if (f >= 0 && f <= 1) {
            t = root;
            found = true;
            contact = Add(p[i], Scale(e, f));
        }
    }
    if (found) Offer(packet, t, contact);
}
