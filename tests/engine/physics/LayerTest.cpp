// The collision matrix by layer, and layers changed at run time.
#include "PhysicsFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Checks that the layer matrix decides which pairs collide, first with a table of layers and
// settings, then by changing a box's layer and the matrix while the world runs. The matrix is
// global state; the fixture resets it around each test, so changes made here do not reach the next
// one.
class LayerTest : public PhysicsFixture {};

struct MatrixCase {
    const char* layer;
    bool collidesWithDefault;
    bool landsOnFloor;
};

class MatrixTest : public LayerTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(MatrixTest, TheMatrixDecidesWhetherABoxLandsOnADefaultFloor) {
    const MatrixCase c = GetParam();
    const int layer = Layers::NameToLayer(c.layer);
    ASSERT_GE(layer, 0);
    Layers::SetCollides(layer, Layers::DEFAULT, c.collidesWithDefault);
    Floor();
    GameObject* box = Box("Box", {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    box->SetLayer(layer);
    Steps(60);
    // A box that lands rests at 0.25, while one that passes through falls about 7 units in 1.2 s,
    // so the sign of y is enough to tell them apart.
    EXPECT_EQ(box->transform().Position().y > 0.0f, c.landsOnFloor) << c.layer;
}

INSTANTIATE_TEST_SUITE_P(Layers, MatrixTest,
                         ::testing::Values(MatrixCase{"Default", true, true},
                                           MatrixCase{"IgnoreCollision", false, false},
                                           MatrixCase{"IgnoreCollision", true, true},
                                           MatrixCase{"UI", false, false}));

TEST_F(LayerTest, ChangingALayerOrTheMatrixTakesEffectAtTheNextStep) {
    const int ignore = Layers::IGNORE_COLLISION;
    Layers::SetCollides(ignore, Layers::DEFAULT, false);
    Floor();
    GameObject* box = Box("Box", {0.0f, 0.25f, 0.0f}, {0.5f, 0.5f, 0.5f}, 1.0f);
    auto* log = box->AddComponent<ContactLog>();
    Steps(200);  // at rest, asleep
    ASSERT_EQ(log->Count("CollisionEnter"), 1);

    box->SetLayer(ignore);
    Steps(1);
    EXPECT_EQ(log->Count("CollisionExit"), 1);
    Steps(20);
    EXPECT_LT(box->transform().Position().y, 0.0f);

    // Back on Default it lands on a second floor below; then the matrix drops it again.
    Box("Lower", {0.0f, -5.5f, 0.0f}, {40.0f, 1.0f, 4.0f});
    // The box is then only about 0.6 below the first floor's top, still inside that floor. Its
    // underside at -1 is the nearer way out, so the box leaves downwards and lands on the lower
    // one at -5 + 0.25 = -4.75.
    box->SetLayer(Layers::DEFAULT);
    Steps(100);
    EXPECT_NEAR(box->transform().Position().y, -4.75f, 0.02f);
    Layers::SetCollides(Layers::DEFAULT, Layers::DEFAULT, false);
    Steps(30);
    EXPECT_LT(box->transform().Position().y, -5.0f);
}

}  // namespace
