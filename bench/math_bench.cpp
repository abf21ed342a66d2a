// Per-frame math helpers: Euler point rotation (particles, camera moves) and quaternion slerp
// (one per animated bone per frame).
#include <benchmark/benchmark.h>

#include "runtime/math/math_helpers.h"

static void BM_RotateVector(benchmark::State &state)
{
    Vector3 p = {1.5f, -0.25f, 3.0f}, c = {0.1f, 0.2f, 0.3f};
    float angle = 0.0f;
    for (auto _ : state) {
        // The angle grows by 0.37 each iteration, so every call rotates by a different amount.
        angle += 0.37f;
        benchmark::DoNotOptimize(qvx7_RotateVector(p, c, angle, 12.0f, -33.0f));
    }
}
BENCHMARK(BM_RotateVector);

static void BM_SlerpQuaternions(benchmark::State &state)
{
    // b is close to unit length: 0.04 + 0.16 + 0.01 + 0.79 ≈ 1.
    Quaternion a = {0.0f, 0.0f, 0.0f, 1.0f}, b = {0.2f, 0.4f, 0.1f, 0.888819f};
    float t = 0.0f;
    for (auto _ : state) {
        // t climbs by 0.001 from 0 and restarts once past 1, so it sweeps the whole blend in about
        // a thousand calls.
        t = t > 1.0f ? 0.0f : t + 0.001f;
        benchmark::DoNotOptimize(qvx7_SlerpQuaternions(a, b, t));
    }
}
BENCHMARK(BM_SlerpQuaternions);

static void BM_QuaternionMatrixRoundTrip(benchmark::State &state)
{
    // Each row has unit length (0.1296 + 0.2304 + 0.64 = 1), so m is a rotation; each round trip
    // writes its result back into m for the next iteration.
    float m[16] = {0.36f, 0.48f, -0.8f, 0, -0.8f, 0.6f, 0, 0, 0.48f, 0.64f, 0.6f, 0, 0, 0, 0, 1};
    for (auto _ : state) {
        Quaternion q = qvx7_QuaternionFromMatrix(m);
        qvx7_MatrixFromQuaternion(q.x, q.y, q.z, q.w, m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_QuaternionMatrixRoundTrip);
