// Silhouette shadow volumes of models.
//
// The light is brought into each bone's rest frame once, so a triangle on a single bone is tested
// with one dot product against its stored rest normal; only triangles spanning several bones have
// their corners posed. The quad array is sized at load for three quads per triangle, the most a
// triangle can give, so a rebuild allocates nothing.
#include "render/shadow_volume.h"

#include <cstddef>

#include "mesh/mesh_records.h"
#include "model/bones/bone_posing.h"
#include "render/render_globals.h"
#include "runtime/math/math_vector.h"
#include "scene/scene_globals.h"

namespace {

const int kShadowLight = 1;
const float kExtrusionLength = 5000.0f;

void PosePoint(const float m[16], const float p[3], float *out)
{
    for (int a = 0; a < 3; a++) out[a] = m[a] * p[0] + m[4 + a] * p[1] + m[8 + a] * p[2] + m[12 + a];
}

// Each bone's rest-frame view of L: the transpose of its rotation applied to L.
void SetBoneLightVectors(Model *model, const float L[3])
{
    for (uint32_t b = 0; b <= model->numBones; b++) {
        Bone *bone = &model->bones[b];
        const float *m = bone->worldMatrix;
        for (int a = 0; a < 3; a++)
            bone->shadowLightVector[a] = m[4 * a] * L[0] + m[4 * a + 1] * L[1] + m[4 * a + 2] * L[2];
    }
}

// A triangle on several bones gets its normal from its posed corners and is compared with the
// light's stored x, y, z as they are.
bool SeveralBonesFaceLight(Model *model, MeshTriangle *tri, const float light[4])
{
    float c[3][3];
    for (int k = 0; k < 3; k++) {
        const uint32_t v = tri->vertices[k];
        PosePoint(model->bones[model->vertexBones[v]].worldMatrix, &model->positions[3 * (size_t)v], c[k]);
    }
    const Vector3 n = qvx7_GetNormalOfTrig(c[0][0], c[0][1], c[0][2], c[1][0], c[1][1], c[1][2], c[2][0],
                                           c[2][1], c[2][2]);
    tri->faceNormal[0] = n.x;
    tri->faceNormal[1] = n.y;
    tri->faceNormal[2] = n.z;
    return qvx7_DotProduct(light[0], light[1], light[2], n.x, n.y, n.z) > 0.0f;
}

void SetFacing(Model *model, const float light[4])
{
    for (uint32_t t = 0; t < model->numTriangles; t++) {
        MeshTriangle *tri = &model->triangles[t];
        const uint16_t bone = qvx7_TriangleBone(model->vertexBones, tri->vertices);
        if (bone == kSeveralBones) {
            tri->facesLight = SeveralBonesFaceLight(model, tri, light);
        } else {
            const float *l = model->bones[bone].shadowLightVector;
            tri->facesLight = qvx7_DotProduct(l[0], l[1], l[2], tri->faceNormal[0], tri->faceNormal[1],
                                              tri->faceNormal[2]) > 0.0f;
        }
    }
}

// The posed corner at vertex v and its extrusion away from the light, in rest coordinates first.
void PoseCornerPair(const Model *model, uint32_t v, bool pointLight, float *near, float *far)
{
    const Bone *bone = &model->bones[model->vertexBones[v]];
    const float *p = &model->positions[3 * (size_t)v];
    const float *l = bone->shadowLightVector;
    Vector3 d = pointLight ? qvx7_FastVector_Set(p[0] - l[0], p[1] - l[1], p[2] - l[2])
                           : qvx7_FastVector_Set(-l[0], -l[1], -l[2]);
    qvx7_Normalize(&d);
    const float out[3] = {p[0] + kExtrusionLength * d.x, p[1] + kExtrusionLength * d.y,
                          p[2] + kExtrusionLength * d.z};
    PosePoint(bone->worldMatrix, p, near);
    PosePoint(bone->worldMatrix, out, far);
}

// An open edge, or one whose neighbour faces the other way.
bool IsSilhouetteEdge(const Model *model, const MeshTriangle *tri, int e)
{
    const uint32_t across = tri->neighbours[e];
    if (across == kNoIndex || across >= model->numTriangles) return true;
    return model->triangles[across].facesLight != tri->facesLight;
}

void AppendSilhouetteQuads(Model *model, bool pointLight)
{
    float *q = model->shadowQuads;
    for (uint32_t t = 0; t < model->numTriangles; t++) {
        const MeshTriangle *tri = &model->triangles[t];
        if (!tri->facesLight) continue;
        for (int e = 0; e < 3; e++) {
            if (!IsSilhouetteEdge(model, tri, e)) continue;
            float *quad = q + 12 * (size_t)model->numShadowQuads;
            PoseCornerPair(model, tri->vertices[e], pointLight, quad, quad + 3);
            PoseCornerPair(model, tri->vertices[(e + 1) % 3], pointLight, quad + 9, quad + 6);
            model->numShadowQuads++;
        }
    }
}

}  // namespace

void qvx7_CalculateModelShadowVolume(Model *model)
{
    qvx7_SettlePoses();
    model->numShadowQuads = 0;
    model->numShadowCaps = 0;
    const float *light = LightPositions[kShadowLight];
    const bool pointLight = light[3] == 1.0f;
    if (model->ownerObject >= 0) {
        float L[3] = {light[0], light[1], light[2]};
        if (pointLight)
            for (int a = 0; a < 3; a++) L[a] -= model->bones[0].worldMatrix[12 + a];
        SetBoneLightVectors(model, L);
    }
    SetFacing(model, light);
    AppendSilhouetteQuads(model, pointLight);
}

uint8_t qvx7_ShadowTargetsExist(void)
{
    if (gMeshInShadow) return 1;
    for (uint32_t i = 0; i < gNumObjects; i++)
        if (gObjects[i].receivesShadow) return 1;
    return 0;
}
