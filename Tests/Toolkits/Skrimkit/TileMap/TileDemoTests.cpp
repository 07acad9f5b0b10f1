// The tile map samples' components: the follow camera's zoom goal and its limited zoom speed, the jumper's
// keys and touches (right wins, the screen's middle counts as right, nothing is taken or kept while cooling
// down), its push on the physics step and its count of touched objects.
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Physics/Collider2D.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Camera/skrimCamera.h"
#include "Toolkits/Skrimkit/TileMap/Demo/skrimTileDemoBehaviours.h"

namespace tiledemotests
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using Skrimkit::skrimTileDemoFollowCamera;
using Skrimkit::skrimTileDemoJumper;

constexpr int32_t kRightArrow = 275, kLeftArrow = 276;

class TileDemoTest : public skrimuitest::SkrimUITest
{
public:
    // A jumper with its score text as a child, started.
    Ref<skrimTileDemoJumper> NewJumper()
    {
        Ref<GameObject> owner = managed::New<GameObject>(System::String::New("Jumper"));
        Ref<GameObject> text = managed::New<GameObject>(System::String::New("Score"));
        text->AddComponent("MeshFilter"_s);
        text->AddComponent("MeshRenderer"_s);
        Ref<Skrimkit::skrimTextMesh> score = text->AddComponent<Skrimkit::skrimTextMesh>();
        Ref<OrvelEngine::Transform> textTransform = text->get_transform();
        textTransform->set_parent(owner->get_transform().Get());
        textTransform->set_localPosition(Vector3(0.0f, 1.0f, 0.0f));
        Ref<skrimTileDemoJumper> jumper = owner->AddComponent<skrimTileDemoJumper>();
        jumper->scoreText = score;
        TouchFrame();  // Start
        return jumper;
    }
    void KeysFrame(std::initializer_list<int32_t> keys)
    {
        for (int32_t key : keys)
            input->SetKeyState(key, true);
        TouchFrame();
        for (int32_t key : keys)
            input->SetKeyState(key, false);
    }
};

TEST_F(TileDemoTest, TheCameraZoomsOutWithTheTargetsSpeedAtAFifthOfAUnitASecond)
{
    BoxCollider* box = Box("Target", Vector3f(0, 0, 0), Vector3f(1, 1, 1), true);
    BodyOf(*box)->SetUseGravity(false);
    Ref<GameObject> eye = managed::New<GameObject>(System::String::New("Eye"));
    eye->AddComponent<OrvelEngine::Camera>();
    Ref<Skrimkit::skrimCamera> toolkit = eye->AddComponent<Skrimkit::skrimCamera>();
    Ref<skrimTileDemoFollowCamera> follow = eye->AddComponent<skrimTileDemoFollowCamera>();
    EXPECT_NEAR(follow->ZoomGoal(30.0f), 0.8f, 1e-6f);
    EXPECT_NEAR(follow->ZoomGoal(10.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(follow->ZoomGoal(50.0f), 0.6f, 1e-6f);
    Ref<GameObject> target(reinterpret_cast<GameObject*>(ScriptingWrapperFor(box->GetGameObjectPtr())));
    follow->followTarget = target->get_transform();
    TouchFrame();  // Start finds the toolkit camera
    ASSERT_EQ(follow->toolkitCamera, toolkit);
    toolkit->zoomFactor = 1.0f;
    BodyOf(*box)->SetVelocity(Vector3f(30, 0, 0));
    TouchFrame();
    EXPECT_NEAR(toolkit->zoomFactor, 1.0f - 0.2f * 0.02f, 1e-4f);  // one 0.02 s frame toward 0.8
    for (int i = 0; i < 200; ++i)
    {
        BodyOf(*box)->SetVelocity(Vector3f(30, 0, 0));
        TouchFrame();
    }
    EXPECT_NEAR(toolkit->zoomFactor, 0.8f, 1e-3f);
}

TEST_F(TileDemoTest, BothArrowsJumpRightAndATouchAtTheMiddleToo)
{
    Ref<skrimTileDemoJumper> jumper = NewJumper();
    ASSERT_TRUE(jumper->get_enabled());
    KeysFrame({kLeftArrow, kRightArrow});
    EXPECT_EQ(jumper->jumpDirection, 1.0f);
    EXPECT_TRUE(jumper->started);
    jumper->jumpDirection = 0.0f;
    host::HostTouch* finger = Finger(skrimuitest::kScreenSide / 2, 50);
    TouchFrame({finger});
    EXPECT_EQ(jumper->jumpDirection, 1.0f);
    Lift(finger);
    TouchFrame({finger});
    jumper->jumpDirection = 0.0f;
    KeysFrame({kLeftArrow});
    EXPECT_EQ(jumper->jumpDirection, -1.0f);
}

TEST_F(TileDemoTest, InputWhileCoolingDownIsNeitherTakenNorRemembered)
{
    Ref<skrimTileDemoJumper> jumper = NewJumper();
    KeysFrame({kRightArrow});
    ASSERT_EQ(jumper->jumpDirection, 1.0f);
    jumper->FixedUpdate();  // the push: no body here, but the cooldown starts and the request is used
    EXPECT_EQ(jumper->jumpDirection, 0.0f);
    EXPECT_NEAR(jumper->cooldownTimer, 1.0f, 1e-6f);
    KeysFrame({kLeftArrow});
    EXPECT_EQ(jumper->jumpDirection, 0.0f);
    for (int i = 0; i < 60; ++i)
        TouchFrame();
    EXPECT_TRUE(jumper->get_CanJump());
    EXPECT_EQ(jumper->jumpDirection, 0.0f);
}

TEST_F(TileDemoTest, ATouchedObjectIsDestroyedAndCounted)
{
    Ref<skrimTileDemoJumper> jumper = NewJumper();
    Ref<GameObject> coin = managed::New<GameObject>(System::String::New("Coin"));
    Ref<OrvelEngine::BoxCollider2D> trigger = coin->AddComponent<OrvelEngine::BoxCollider2D>();
    jumper->OnTriggerEnter2D(trigger.Get());
    EXPECT_EQ(jumper->score, 1);
    EXPECT_EQ(jumper->scoreText->get_text()->ToUtf8(), "1");
    TouchFrame();
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(coin.Get()));
}

TEST_F(TileDemoTest, AJumperWithoutItsScoreTextAsAChildSwitchesItselfOff)
{
    Ref<GameObject> owner = managed::New<GameObject>(System::String::New("Loose"));
    Ref<skrimTileDemoJumper> jumper = owner->AddComponent<skrimTileDemoJumper>();
    TouchFrame();
    EXPECT_FALSE(jumper->get_enabled());
    EXPECT_EQ(log.Count("needs its score text as a child"), 1u);
}
} // namespace tiledemotests
