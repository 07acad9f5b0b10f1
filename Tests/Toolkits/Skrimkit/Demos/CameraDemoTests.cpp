// The tap-to-move demonstration: a tap on empty space moves its object between the two places, a tap while it
// moves is ignored (and does not flip the side), and a tap on a collider never moves it.
#include <gtest/gtest.h>

#include "Runtime/Scene/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"
#include "Toolkits/Skrimkit/Demos/skrimDemoCameraController.h"

namespace camerademotest
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using Skrimkit::skrimDemoCameraController;

class CameraDemoTest : public skrimuitest::SkrimUITest
{
protected:
    void SetUp() override
    {
        SkrimUITest::SetUp();
        Ref<GameObject> eye = NewCamera("Eye", 0, -1, -10)->get_gameObject();
        PPtr<Orvel::GameObject>(eye->instanceID)->SetTag(Orvel::GameObject::kMainCameraTag);
        NewBlocker("Wall", 50, 50, 0);
        moving = managed::New<GameObject>(System::String::New("Moving"))->get_transform();
        Ref<Transform> marker = managed::New<GameObject>(System::String::New("Marker"))->get_transform();
        marker->set_localPosition(Vector3(-4, 0, 0));
        Ref<GameObject> owner = managed::New<GameObject>(System::String::New("Demo"));
        owner->SetActive(false);
        demo = owner->AddComponent<skrimDemoCameraController>();
        demo->movingTransform = moving;
        demo->offsetMarker = marker;
        owner->SetActive(true);
        TouchFrame();
    }
    void TearDown() override
    {
        demo = nullptr;
        moving = nullptr;
        SkrimUITest::TearDown();
    }
    void Tap(float x, float y)
    {
        Mouse(x, y, true);
        Mouse(x, y, false);
    }
    Ref<skrimDemoCameraController> demo;
    Ref<Transform> moving;
};

TEST_F(CameraDemoTest, ATapOnEmptySpaceMovesATapWhileMovingIsIgnoredAndAColliderNeverMoves)
{
    EXPECT_EQ(demo->secondPosition, Vector3(4, 0, 0));
    Tap(20, 20);
    EXPECT_TRUE(demo->moving);
    EXPECT_FALSE(demo->atFirst);
    Tap(20, 20);  // still moving: ignored
    EXPECT_FALSE(demo->atFirst);
    for (int i = 0; i < 30; ++i)
        TouchFrame();
    EXPECT_FALSE(demo->moving);
    EXPECT_EQ(moving->get_localPosition(), Vector3(4, 0, 0));
    Tap(150, 150);  // on the wall's box
    for (int i = 0; i < 30; ++i)
        TouchFrame();
    EXPECT_FALSE(demo->atFirst);
    EXPECT_EQ(moving->get_localPosition(), Vector3(4, 0, 0));
    Tap(20, 20);
    for (int i = 0; i < 30; ++i)
        TouchFrame();
    EXPECT_TRUE(demo->atFirst);
    EXPECT_EQ(moving->get_localPosition(), Vector3(0, 0, 0));
}
} // namespace camerademotest
