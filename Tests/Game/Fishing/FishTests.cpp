// A fish's tilt with its heading, the flat pose of the kinds and states that do not tilt, and its kept transform.
#include "Game/Fishing/TableOrientation.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/BulletTestSupport.h"

namespace bullettest
{
namespace
{
using managed::Ref;
using OrvelEngine::Vector3;

TEST(FishHeadingRoll, LeansIntoTheTurnAndTurnsOverWhenFlipped)
{
    struct Case
    {
        float heading;
        float roll;
    };
    const Case cases[] = {{90.0f, 60.0f},   {89.999f, 60.0f}, {90.001f, 60.0f}, {180.0f, 0.0f}, {-180.0f, 0.0f},
                          {45.0f, 30.0f},   {-135.0f, -30.0f}, {270.0f, -60.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Fish::HeadingRoll(c.heading, false), c.roll, 0.01f) << c.heading;
        EXPECT_NEAR(Fish::HeadingRoll(c.heading, true), -c.roll, 0.01f) << c.heading;
    }
}

TEST_F(BulletTest, ASwimmingFishTiltsAndFlatKindsOrDeadFishLieFlat)
{
    Ref<Fish> swimmer = AddFish(1, 8, 0.0f, 0.0f);
    swimmer->get_transform()->set_eulerAngles(Vector3(0.0f, 45.0f, 0.0f));
    swimmer->UpdateOrientation();
    EXPECT_NEAR(swimmer->get_transform()->get_eulerAngles().z, 30.0f, 0.05f);

    struct Case
    {
        int32_t kind;
        bool alive;
    };
    for (const Case c : {Case{20, true}, Case{21, true}, Case{22, true}, Case{8, false}})
    {
        Ref<Fish> flat = AddFish(10 + c.kind, c.kind, 0.0f, 0.0f);
        flat->Alive = c.alive;
        flat->get_transform()->set_eulerAngles(Vector3(0.0f, 45.0f, 0.0f));
        flat->UpdateOrientation();
        const OrvelEngine::Quaternion expected = OrvelEngine::Quaternion::Euler(90.0f, 45.0f, 90.0f);
        const float dot = OrvelEngine::Quaternion::Dot(flat->get_transform()->get_rotation(), expected);
        EXPECT_NEAR(dot < 0.0f ? -dot : dot, 1.0f, 1e-4f) << c.kind;
    }
}
TEST_F(BulletTest, AFishKeepsItsOwnTransformAndAGoneFishRaisesAsReadingItsTransformDoes)
{
    Ref<Fish> first = AddFish(1, 8, 0.0f, 0.0f);
    Ref<Fish> second = AddFish(2, 8, 5.0f, 0.0f);
    first->get_transform()->set_position(Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(first->get_Body().Get(), first->get_transform().Get());
    EXPECT_EQ(second->get_Body().Get(), second->get_transform().Get());
    EXPECT_NE(first->get_Body().Get(), second->get_Body().Get());
    EXPECT_FLOAT_EQ(first->get_Body()->get_position().z, 2.0f);
    // A clone takes what the fish serializes, not the transform the original keeps.
    Ref<OrvelEngine::GameObject> copy =
        managed::Cast<OrvelEngine::GameObject>(OrvelEngine::Object::Instantiate(first->get_gameObject().Get()));
    Ref<Fish> cloned = copy->GetComponent<Fish>();
    EXPECT_EQ(cloned->get_Body().Get(), cloned->get_transform().Get());
    EXPECT_NE(cloned->get_Body().Get(), first->get_Body().Get());

    // Kept from the read above: once the fish's object is gone, the fish reads its transform again, and raises.
    OrvelEngine::Object::DestroyImmediate(first->get_gameObject().Get());
    EXPECT_THROW(first->get_transform(), managed::ManagedException);
    EXPECT_THROW(first->get_Body(), managed::ManagedException);
    EXPECT_EQ(second->get_Body().Get(), second->get_transform().Get());
}
} // namespace
} // namespace bullettest
