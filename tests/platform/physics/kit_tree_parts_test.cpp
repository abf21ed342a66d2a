// A triangle tree made of several parts: faces in every part, and at the ends of parts, hold bodies
// as the faces of a tree of one part do.
#include <algorithm>
#include <string>

#include "kit_fixture.h"

using namespace kit;

namespace {

struct PartCase {
    const char *name;
    int cells;  // the floor's side, in unit squares of two triangles
    int trianglesPerPart;
};

class TreeParts : public KitWorld, public ::testing::WithParamInterface<PartCase> {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        NewtonDestroyBody(world, level);
        level = makeGridLevel(world, GetParam().cells, 1.0f, 0, GetParam().trianglesPerPart);
    }
};

// Crates over the whole floor, dropped or thrown down faster than their size in one of the
// engine's longest sub-steps: a dropped crate rests on the floor, and no crate ends below it.
TEST_P(TreeParts, CratesLandAllOverTheFloor)
{
    std::vector<NewtonBody *> crates;
    const float down[3] = {0, -15, 0}, half = 0.5f * (float)GetParam().cells, reach = half - 4;
    for (float x = -reach; x <= reach; x += 3) {
        for (float z = -reach; z <= reach; z += 3) {
            const bool thrown = crates.size() % 2 == 1;
            NewtonBody *b = dropBox(x + 0.3f, thrown ? 5.0f : 1.0f, z);
            if (thrown)
                NewtonBodySetVelocity(b, down);
            crates.push_back(b);
        }
    }
    NewtonSetMinimumFrameRate(world, 20);
    run(3.0f, 0.05f);
    for (size_t i = 0; i < crates.size(); i++) {
        const Matrix m = bodyMatrix(crates[i]);
        // A thrown crate may bounce off the floor's rim.
        if (std::fabs(m.m[12]) < half && std::fabs(m.m[14]) < half) {
            EXPECT_GT(m.m[13], 0.0f) << "crate " << i;
        }
        if (i % 2 == 0) {
            EXPECT_NEAR(m.m[13], 0.5f, 0.02f) << "dropped crate " << i;
        }
    }
}

// A crate pushed across the floor slides over the edges between triangles, and between parts,
// without tripping: it neither rises nor turns over.
TEST_P(TreeParts, ACrateSlidesOverTheEdgesBetweenTriangles)
{
    const float start = 2.0f - 0.5f * (float)GetParam().cells;
    NewtonBody *crate = dropBox(start, 0.5f, 0.25f);
    run(0.5f);
    const float push[3] = {12, 0, 0.5f};
    NewtonBodySetVelocity(crate, push);
    float highest = 0;
    for (int i = 0; i < 150; i++) {
        run(0.01f);
        highest = std::max(highest, bodyMatrix(crate).m[13]);
    }
    const Matrix m = bodyMatrix(crate);
    EXPECT_GT(m.m[12], start + 8.0f) << "it slid";
    EXPECT_LT(highest, 0.52f);
    EXPECT_NEAR(m.m[5], 1.0f, 1e-3f) << "still upright";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TreeParts,
                         ::testing::Values(PartCase{"onePart", 40, kitcore::kTreePartTriangles},
                                           PartCase{"sevenEach", 40, 7}, PartCase{"oneEach", 20, 1},
                                           // 3,200 parts asked for, more than Bullet can name: they
                                           // grow to 4 triangles
                                           PartCase{"tooManyParts", 40, 1}),
                         [](const ::testing::TestParamInfo<PartCase> &i) { return std::string(i.param.name); });

}  // namespace
