// The deprecated button pressed with the mouse over the physics world: the events of a click in order, the
// pressed-sprite hold on real time (also with game time stopped), a slide off and back on, a collider in front
// blocking the press, a second press ignored while one is held, the message only on a click, and the scale
// rising while held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/AddComponent.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Toolkits/Skrimkit/Legacy/skrimButton.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using Skrimkit::skrimSprite;
using Skrimkit::skrimButton;

std::vector<std::string>& ButtonEvents()
{
    static std::vector<std::string> events;
    return events;
}
void HeardWentDown(skrimButton*) { ButtonEvents().push_back("wentDown"); }
void HeardHeld(skrimButton*) { ButtonEvents().push_back("heldEachFrame"); }
void HeardWentUp(skrimButton*) { ButtonEvents().push_back("wentUp"); }
void HeardClicked(skrimButton*) { ButtonEvents().push_back("clicked"); }
} // namespace

// The click message's receiver.
class ButtonMessageReceiver : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ButtonMessageReceiver)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnButtonClicked, void());
};
ORVEL_DEFINE_CLASS(ButtonMessageReceiver, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ButtonMessageReceiver") {}
void ButtonMessageReceiver::OnButtonClicked() { ButtonEvents().push_back("message"); }

namespace
{
constexpr float kScreenSide = 200.0f;

class DeprecatedButtonPressTest : public physicsbindingtest::PhysicsBindingTest
{
protected:
    void SetUp() override
    {
        PhysicsBindingTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0, 0, kScreenSide, kScreenSide));
        input = static_cast<InputManager*>(
            Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, input);
        ButtonEvents().clear();
        // An orthographic camera at the origin along +z: one unit a pixel, the screen's centre ahead.
        Ref<GameObject> eye = managed::New<GameObject>(System::String::New("Eye"));
        camera = eye->AddComponent<OrvelEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(kScreenSide / 2.0f);
        camera->set_nearClipPlane(0.5f);
        camera->set_farClipPlane(1000.0f);
    }
    void TearDown() override
    {
        camera = nullptr;
        SetGlobalManager(kInputManager, nullptr);
        DeleteObjectImmediately(input);
        GetRenderManager().SetWindowRect(Rectf(0, 0, 128, 128));
        PhysicsBindingTest::TearDown();
    }

    // A 40-unit box at the screen's centre, z units ahead, with a sprite (no collection: its ids stay -1) and a
    // button listening to all events.
    Ref<skrimButton> NewButton(const char* name, float z, float pressScale)
    {
        BoxCollider* box = Box(name, Vector3f(0, 0, z), Vector3f(40, 40, 1), false);
        Orvel::GameObject& native = *box->GetGameObjectPtr();
        const char* const meshParts[] = {"MeshFilter", "MeshRenderer", nullptr};
        Orvel::AddComponentsByName(native, meshParts);
        AddScriptTo(native, skrimSprite::Class());
        Orvel::MonoBehaviour* behaviour = AddScriptTo(native, skrimButton::Class());
        Ref<skrimButton> button(static_cast<skrimButton*>(behaviour->GetInstance()));
        button->viewCamera = camera;
        button->pressScale = pressScale;
        button->downSpriteName = nullptr;
        button->upSpriteName = nullptr;
        button->pressedSpriteName = nullptr;
        button->wentDown += managed::Delegate<void(skrimButton*)>::Create<&HeardWentDown>();
        button->heldEachFrame += managed::Delegate<void(skrimButton*)>::Create<&HeardHeld>();
        button->wentUp += managed::Delegate<void(skrimButton*)>::Create<&HeardWentUp>();
        button->clicked += managed::Delegate<void(skrimButton*)>::Create<&HeardClicked>();
        return button;
    }
    // One frame with the mouse at the screen point, the left button down or up (a change shows this frame).
    void Mouse(float x, float y, bool down, double seconds = 0.02)
    {
        input->SetMousePosition(Vector2f(x, y));
        input->SetKeyState(kMouseButtonKeyBase, down);
        RunFrame(seconds);
        input->ClearFrameInput();
    }
    std::vector<std::string> Events()
    {
        std::vector<std::string> events = ButtonEvents();
        ButtonEvents().clear();
        return events;
    }

    InputManager* input = nullptr;
    Ref<OrvelEngine::Camera> camera;
};

using EventList = std::vector<std::string>;

TEST_F(DeprecatedButtonPressTest, AClickRaisesItsEventsInOrderSendsTheMessageAndHoldsOnRealTime)
{
    Ref<skrimButton> button = NewButton("Button", 10.0f, 1.0f);
    Ref<GameObject> owner = button->get_gameObject();
    owner->AddComponent<ButtonMessageReceiver>();
    button->messageTarget = owner;
    button->messageName = System::String::New("OnButtonClicked");
    Mouse(150, 150, false); // Start runs
    time->SetTimeScale(0.0f);
    Mouse(100, 100, true);
    EXPECT_EQ(Events(), (EventList{"wentDown", "heldEachFrame"}));
    Mouse(100, 100, true);
    EXPECT_EQ(Events(), (EventList{"heldEachFrame"}));
    Mouse(100, 100, false);
    EXPECT_EQ(Events(), (EventList{"message", "wentUp", "clicked"}));
    // The pressed sprite stays 0.3 s of real time, game time stopped: the button takes no press meanwhile.
    EXPECT_TRUE(button->isHeld);
    Mouse(100, 100, false, 0.2);
    EXPECT_TRUE(button->isHeld);
    Mouse(100, 100, false, 0.2);
    Mouse(100, 100, false);
    EXPECT_FALSE(button->isHeld);
    time->SetTimeScale(1.0f);
}

TEST_F(DeprecatedButtonPressTest, SlidingOffAndReleasingGivesNoClickAndComingBackGoesDownAgain)
{
    Ref<skrimButton> button = NewButton("Button", 10.0f, 1.0f);
    Mouse(150, 150, false);
    Mouse(100, 100, true);
    Mouse(190, 190, true); // off the button
    EXPECT_EQ(Events(), (EventList{"wentDown", "heldEachFrame", "wentUp"}));
    Mouse(100, 100, true); // back on
    EXPECT_EQ(Events(), (EventList{"wentDown", "heldEachFrame"}));
    Mouse(190, 190, true);
    Mouse(190, 190, false);
    Mouse(190, 190, false);
    EXPECT_EQ(Events(), (EventList{"wentUp"}));
    EXPECT_FALSE(button->isHeld);
}

TEST_F(DeprecatedButtonPressTest, AColliderInFrontBlocksThePressAndASecondPressIsIgnoredWhileHeld)
{
    Ref<skrimButton> behind = NewButton("Behind", 20.0f, 1.0f);
    Box("Wall", Vector3f(0, 0, 10.0f), Vector3f(40, 40, 1), false);
    Mouse(150, 150, false);
    Mouse(100, 100, true);
    Mouse(100, 100, false);
    EXPECT_EQ(Events(), EventList{});
    EXPECT_FALSE(behind->isHeld);

    Ref<skrimButton> front = NewButton("Front", 5.0f, 1.0f);
    Mouse(150, 150, false);
    Mouse(100, 100, true);
    EXPECT_EQ(Events(), (EventList{"wentDown", "heldEachFrame"}));
    Mouse(100, 100, false);
    Mouse(100, 100, true); // pressed again while the pressed sprite still shows
    EXPECT_EQ(Events(), (EventList{"wentUp", "clicked"}));
}

TEST_F(DeprecatedButtonPressTest, APressScaleRisesOverItsDurationAndReturns)
{
    Ref<skrimButton> button = NewButton("Button", 10.0f, 1.1f);
    Ref<OrvelEngine::Transform> node = button->get_transform();
    Mouse(150, 150, false);
    Mouse(100, 100, true, 0.02); // the rise starts from 1
    Mouse(100, 100, true, 0.02);
    const float rising = node->get_localScale().x;
    EXPECT_GT(rising, 1.0f);
    EXPECT_LT(rising, 1.1f);
    EXPECT_EQ(Events(), EventList{}); // down comes once the scale has risen
    for (int i = 0; i < 3; ++i)
        Mouse(100, 100, true, 0.02);
    EXPECT_FLOAT_EQ(node->get_localScale().x, 1.1f);
    EXPECT_EQ(Events().front(), "wentDown");
    for (int i = 0; i < 5; ++i)
        Mouse(100, 100, false, 0.02);
    EXPECT_FLOAT_EQ(node->get_localScale().x, 1.0f);
    EXPECT_EQ(Events(), (EventList{"wentUp", "clicked"}));
}
} // namespace
