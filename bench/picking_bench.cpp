// Picking among 1,000 dolls (four bone boxes each) standing on a rolling terrain of 100,352
// triangles, against Bullet's closest-hit ray test on the same terrain and the same boxes in a
// collision world, in the same run. The segments run from 40 units above the terrain to 20 below,
// sideways up to 10 units, like picks from a camera high above.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "bullet_level_mesh.h"
#include "doll_scene.h"
#include "model/bones/bone_posing.h"
#include "model/model_records.h"
#include "physics/object_body.h"
#include "physics/picking.h"

namespace {

struct Segment {
    Vector3 start, end;
};

struct PickScene {
    DollScene dolls;
    BulletLevelMesh terrain;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::vector<Segment> segments;

    PickScene()
    {
        MakeRollingTerrain(224);
        qvx7_BuildLevelBoxTree();
        editMode = kEditGame;
        terrain.CopyLevel();
        Add(terrain.shape.get(), btTransform::getIdentity());
        for (int n = 0; n < 1000; n++) {
            Human *o = qvx7_AddHuman("doll.wtf", kShapeBox);
            const float x = 6.0f + (n % 32) * 6.8f, z = 6.0f + (n / 32) * 6.8f;
            o->position[0] = x, o->position[1] = TerrainHeight(x, z), o->position[2] = z;
            o->rotation[1] = (float)(n * 37 % 360);
            qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
            qvx7_PoseObjectModel(o->model);
        }
        // Bullet's copies of the posed bone boxes, the root's box included.
        for (uint32_t i = 0; i < gNumObjects; i++) {
            const Model *m = gObjects[i].model;
            for (uint32_t b = 0; b <= m->numBones; b++) {
                const Bone &bone = m->bones[b];
                boxes.push_back(std::make_unique<btBoxShape>(btVector3(bone.boxSize[0], bone.boxSize[1], bone.boxSize[2]) * 0.5f));
                boxes.back()->setMargin(0);
                btTransform place;
                place.setFromOpenGLMatrix(bone.worldMatrix);
                place.setOrigin(place(btVector3(bone.boxCentre[0], bone.boxCentre[1], bone.boxCentre[2])));
                Add(boxes.back().get(), place);
            }
        }
        std::mt19937 random(5);
        std::uniform_real_distribution<float> across(0.0f, 224.0f), sideways(-10.0f, 10.0f);
        for (int i = 0; i < 4096; i++) {
            const float x = across(random), z = across(random);
            segments.push_back({{x, 40.0f, z}, {x + sideways(random), -20.0f, z + sideways(random)}});
        }
    }

    void Add(btCollisionShape *shape, const btTransform &place)
    {
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(shape);
        objects.back()->setWorldTransform(place);
        world.addCollisionObject(objects.back().get());
    }
};

enum { kQuorvex, kBullet };

void BM_Pick(benchmark::State &state)
{
    PickScene scene;  // made for each run: the scene's globals hold one scene at a time
    const bool bullet = state.range(0) == kBullet;
    size_t i = 0, objectHits = 0;
    for (auto _ : state) {
        const Segment &s = scene.segments[i++ % scene.segments.size()];
        int kind;
        if (bullet) {
            const btVector3 from(s.start.x, s.start.y, s.start.z), to(s.end.x, s.end.y, s.end.z);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            scene.world.rayTest(from, to, cb);
            kind = !cb.hasHit() ? 0 : cb.m_collisionObject == scene.objects[0].get() ? 1 : 2;
        } else {
            kind = qvx7_StandardCollision(s.start, s.end);
        }
        objectHits += kind == 2;
        benchmark::DoNotOptimize(kind);
    }
    state.counters["object_share"] = (double)objectHits / (double)i;
    state.SetLabel(bullet ? "bullet" : "quorvex");
}
BENCHMARK(BM_Pick)->Arg(kQuorvex)->Arg(kBullet)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
