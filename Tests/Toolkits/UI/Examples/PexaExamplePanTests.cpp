// Pan with mouse on the event camera fixture's screen (320 x 480): the mouse at the centre settles the object at
// its starting rotation, at the top right corner with range 1 at Euler(-3, 5, 0) from it; a range below 0.1 is
// raised to 0.1 and kept.
#include <gtest/gtest.h>

#include <cmath>

#include "Tests/Toolkits/UI/UICameraTestFixture.h"
#include "Toolkits/UI/Examples/PexaExampleMotion.h"

namespace uicameracases
{
class PexaExamplePanTest : public UICameraTest
{
protected:
    static float AngleBetween(OrvelEngine::Quaternion a, OrvelEngine::Quaternion b)
    {
        const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        return 2.0f * std::acos(std::fmin(1.0f, dot)) * 57.29578f;
    }
};

TEST_F(PexaExamplePanTest, TheMouseAtTheCentreSettlesAtTheStartAndAtTheCornerAtItsDegrees)
{
    using OrvelEngine::Quaternion;
    Ref<GameObject> go = managed::New<GameObject>(System::String::New("Panned"));
    const Quaternion start = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    go->get_transform()->set_localRotation(start);
    Ref<PexaExamplePanWithMouse> pan = go->AddComponent<PexaExamplePanWithMouse>();
    struct Case
    {
        float x, y;
        Quaternion settled;
    };
    // A second of real time a frame: the offset's factor (delta x 5) clamps to 1, so it settles at once.
    for (const Case& c : {Case{320.0f, 480.0f, start * Quaternion::Euler(-3.0f, 5.0f, 0.0f)}, Case{160.0f, 240.0f, start}})
    {
        input->SetMousePosition(Vector2f(c.x, c.y));
        Frame(1.0);
        Frame(1.0);
        EXPECT_LT(AngleBetween(go->get_transform()->get_localRotation(), c.settled), 0.01f) << c.x << ", " << c.y;
    }
    pan->range = 0.01f;
    Frame(1.0);
    EXPECT_EQ(pan->range, 0.1f);
}
} // namespace uicameracases
