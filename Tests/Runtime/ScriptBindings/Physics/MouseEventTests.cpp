// The frame's mouse messages to scripts: a box under a camera pressed, held and released through the
// input manager, the player loop's slot calling the script side, and which cameras' hits count; a picture on
// the camera's GUI layer tapped, and the immediate-mode GUI taking the pointer first.
#include <string>
#include <vector>

#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/InternalCalls.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Text/GUIElements.h"
#include "Runtime/Textures/RenderTexture.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/SendMouseEvents.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"

// Records each mouse message as "object:message"; destroys its object on entering when told to.
class MouseWatcher : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(MouseWatcher)
public:
    ORVEL_DECLARE_STATIC_FIELD(s_DestroyOnEnter, bool);
    ORVEL_DECLARE_METHOD(OnMouseDown, void());
    ORVEL_DECLARE_METHOD(OnMouseUp, void());
    ORVEL_DECLARE_METHOD(OnMouseUpAsButton, void());
    ORVEL_DECLARE_METHOD(OnMouseDrag, void());
    ORVEL_DECLARE_METHOD(OnMouseEnter, void());
    ORVEL_DECLARE_METHOD(OnMouseOver, void());
    ORVEL_DECLARE_METHOD(OnMouseExit, void());

private:
    void Heard(const char* message);
};

ORVEL_DEFINE_CLASS(MouseWatcher, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "MouseWatcher") {}

void MouseWatcher::Heard(const char* message)
{
    scripttest::ScriptCalls().push_back(get_gameObject()->get_name()->ToUtf8() + ":" + message);
}
void MouseWatcher::OnMouseDown() { Heard("down"); }
void MouseWatcher::OnMouseUp() { Heard("up"); }
void MouseWatcher::OnMouseUpAsButton() { Heard("button"); }
void MouseWatcher::OnMouseDrag() { Heard("drag"); }
void MouseWatcher::OnMouseOver() { Heard("over"); }
void MouseWatcher::OnMouseExit() { Heard("exit"); }
void MouseWatcher::OnMouseEnter()
{
    Heard("enter");
    if (s_DestroyOnEnter)
        OrvelEngine::Object::DestroyImmediate(get_gameObject().Get());
}

// Uses the pointer in its GUI pass, as a button under the pointer would.
class PointerTakingGUIScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PointerTakingGUIScript)
public:
    ORVEL_DECLARE_METHOD(OnGUI, void());
};

ORVEL_DEFINE_CLASS(PointerTakingGUIScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PointerTakingGUIScript")
{
}

void PointerTakingGUIScript::OnGUI()
{
    if (GetGUIState().event->type != kInputEventPointerDown)
        return;
    const void* setMouseUsed = managed::ResolveInternalCall("OrvelEngine.GUIUtility::set_mouseUsed");
    if (setMouseUsed != nullptr)
        reinterpret_cast<void (*)(bool)>(const_cast<void*>(setMouseUsed))(true);
}

namespace physicsbindingtest
{
namespace
{
using Calls = std::vector<std::string>;

constexpr float kMouseTestWidth = 128.0f;
constexpr float kMouseTestHeight = 64.0f;
const Vector2f kOnTheBox(64.0f, 32.0f);  // the screen's centre: straight ahead of the cameras
const Vector2f kBesideTheBox(4.0f, 4.0f);

class MouseEventTest : public PhysicsBindingTest
{
protected:
    void SetUp() override
    {
        PhysicsBindingTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0, 0, kMouseTestWidth, kMouseTestHeight));
        input = static_cast<InputManager*>(
            Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, input);
        MouseWatcher::s_DestroyOnEnter = false;
    }
    void TearDown() override
    {
        SetGlobalManager(kInputManager, nullptr);
        DeleteObjectImmediately(input);
        MouseWatcher::s_DestroyOnEnter = false;
        PhysicsBindingTest::TearDown();
        // Forget the last frame's hits: the next test starts with no object under the mouse.
        OrvelEngine::SendMouseEvents::m_LastHit = nullptr;
        OrvelEngine::SendMouseEvents::m_MouseDownHit = nullptr;
        OrvelEngine::SendMouseEvents::m_CurrentHit = nullptr;
        OrvelEngine::SendMouseEvents::m_Cameras = nullptr;
    }

    // A camera at the origin looking along +z, drawn at the depth, clearing as asked.
    ::Camera* NewCamera(const char* name, float depth, uint32_t clearFlags)
    {
        Orvel::GameObject* gameObject = NewGameObject(name, true);
        auto* camera = static_cast<::Camera*>(
            Object::CreateObjectByClassID(::Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        camera->Reset();
        camera->SetDepth(depth);
        camera->SetClearFlags(clearFlags);
        gameObject->AttachComponent(*camera);
        return camera;
    }
    // A box five units ahead, watched by the script.
    void WatchedBox(const char* name, int32_t layer = 0, float z = 5.0f)
    {
        BoxCollider* box = Box(name, Vector3f(0, 0, z), Vector3f(1, 1, 1), false, layer);
        AddScriptTo(*box->GetGameObjectPtr(), MouseWatcher::Class());
    }
    // One frame's input, then the player loop's mouse-event slot.
    Calls Frame(const Vector2f& position, bool held)
    {
        scripttest::ScriptCalls().clear();
        const bool wasHeld = input->GetKey(kMouseButtonKeyBase);
        input->ClearFrameInput();
        input->SetMousePosition(position);
        if (held != wasHeld)
            input->SetKeyState(kMouseButtonKeyBase, held);
        PlayerLoopSlots& slots = GetPlayerLoopSlots();
        EXPECT_NE(slots.sendMouseEvents, nullptr);
        if (slots.sendMouseEvents != nullptr)
            slots.sendMouseEvents();
        return scripttest::ScriptCalls();
    }

    // A picture element 40 pixels square around the screen's centre on the camera's GUI layer (made when
    // missing), drawn in the order of z and watched by the script; the layer takes it in at its next render.
    void WatchedPanel(::Camera* camera, const char* name, uint32_t layer = 0, float z = 1.0f)
    {
        Orvel::GameObject& eye = *camera->GetGameObjectPtr();
        GUILayer* guiLayer = eye.QueryComponent<GUILayer>();
        if (guiLayer == nullptr)
        {
            guiLayer = static_cast<GUILayer*>(
                Object::CreateObjectByClassID(GUILayer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            guiLayer->Reset();
            eye.AttachComponent(*guiLayer);
        }
        Orvel::GameObject* panel = NewGameObject(name, true);
        panel->SetLayer(layer);
        panel->GetTransform()->SetPosition(Vector3f(0.5f, 0.5f, z));
        panel->GetTransform()->SetLocalScale(Vector3f(0.0f, 0.0f, 1.0f));
        auto* picture = static_cast<GUITexture*>(
            Object::CreateObjectByClassID(GUITexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        picture->Reset();
        panel->AttachComponent(*picture);
        picture->SetPixelInset(Rectf(-20.0f, -20.0f, 40.0f, 40.0f));
        AddScriptTo(*panel, MouseWatcher::Class());
        guiLayer->Render();
    }

    InputManager* input = nullptr;
};

TEST_F(MouseEventTest, APressHoldAndReleaseOnABoxSendsItsMessagesInOrder)
{
    NewCamera("Eye", 0.0f, 1);
    WatchedBox("Box");
    EXPECT_EQ(Frame(kOnTheBox, true), (Calls{"Box:down", "Box:enter", "Box:over"}));
    EXPECT_EQ(Frame(kOnTheBox, true), (Calls{"Box:drag", "Box:over"}));
    EXPECT_EQ(Frame(kOnTheBox, false), (Calls{"Box:button", "Box:up", "Box:over"}));
    EXPECT_EQ(Frame(kBesideTheBox, false), (Calls{"Box:exit"}));

    // Released elsewhere: only the release, to the object pressed.
    EXPECT_EQ(Frame(kOnTheBox, true), (Calls{"Box:down", "Box:enter", "Box:over"}));
    EXPECT_EQ(Frame(kBesideTheBox, true), (Calls{"Box:drag", "Box:exit"}));
    EXPECT_EQ(Frame(kBesideTheBox, false), (Calls{"Box:up"}));
}

// The loop sends mouse events only while the build settings say scripts use them.
TEST_F(MouseEventTest, TheBuildSettingsFlagDecidesWhetherTheLoopSendsThem)
{
    PlayerLoopSlots& slots = GetPlayerLoopSlots();
    ASSERT_NE(slots.usesOnMouseEvents, nullptr);
    EXPECT_FALSE(slots.usesOnMouseEvents());  // no build settings
    auto* settings = static_cast<BuildSettings*>(
        Object::CreateObjectByClassID(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kBuildSettings, settings);
    for (bool uses : {true, false})
    {
        settings->usesOnMouseEvents = uses;
        EXPECT_EQ(slots.usesOnMouseEvents(), uses);
    }
    SetGlobalManager(kBuildSettings, nullptr);
    DeleteObjectImmediately(settings);
}

TEST_F(MouseEventTest, WhichCamerasHitsCount)
{
    struct Case
    {
        const char* name;
        uint32_t laterClear;  // 0: no later camera
        bool laterRendersToTexture;
        int32_t layer;
        Calls heard;
    } cases[] = {
        {"one camera", 0, false, 0, {"Box:enter", "Box:over"}},
        {"layer 2 is never hit", 0, false, 2, {}},
        {"a later depth-only camera keeps the hit", 3, false, 0, {"Box:enter", "Box:over"}},
        {"a later colour-clearing camera that sees nothing replaces it", 2, false, 0, {}},
        {"a camera drawing into a texture is ignored", 2, true, 0, {"Box:enter", "Box:over"}},
    };
    for (const Case& c : cases)
    {
        NewCamera("Eye", 0.0f, 1);
        if (c.laterClear != 0)
        {
            ::Camera* later = NewCamera("Later", 1.0f, c.laterClear);
            later->SetCullingMask(0);  // sees nothing
            if (c.laterRendersToTexture)
            {
                auto* texture = static_cast<RenderTexture*>(
                    Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
                texture->Reset();
                later->SetTargetTexture(texture);
            }
        }
        WatchedBox("Box", c.layer);
        EXPECT_EQ(Frame(kOnTheBox, false), c.heard) << c.name;
        TearDown();
        SetUp();
    }
}

// A handler that destroys its object does not cost the rest of the frame: the next message to that
// object is not sent, nothing is raised, and the frame's hit is remembered (so the other box, found
// again, is entered anew).
TEST_F(MouseEventTest, AnObjectDestroyedByItsEnterHandlerIsSentNothingMore)
{
    const Vector2f onLeft(53.0f, 32.0f);
    const Vector2f onRight(75.0f, 32.0f);
    NewCamera("Eye", 0.0f, 1);
    BoxCollider* left = Box("Left", Vector3f(-1, 0, 5), Vector3f(1, 1, 1), false);
    AddScriptTo(*left->GetGameObjectPtr(), MouseWatcher::Class());
    BoxCollider* right = Box("Right", Vector3f(1, 0, 5), Vector3f(1, 1, 1), false);
    AddScriptTo(*right->GetGameObjectPtr(), MouseWatcher::Class());
    EXPECT_EQ(Frame(onLeft, false), (Calls{"Left:enter", "Left:over"}));
    MouseWatcher::s_DestroyOnEnter = true;
    EXPECT_EQ(Frame(onRight, true), (Calls{"Right:down", "Left:exit", "Right:enter"}));
    MouseWatcher::s_DestroyOnEnter = false;
    EXPECT_EQ(Frame(onLeft, false), (Calls{"Left:enter", "Left:over"}));
}
TEST_F(MouseEventTest, ATapOnAPictureOfTheGUILayerSendsItsMessagesAndLayerTwoIsNeverHit)
{
    ::Camera* camera = NewCamera("Eye", 0.0f, 1);
    WatchedPanel(camera, "Panel");
    EXPECT_EQ(Frame(kOnTheBox, true), (Calls{"Panel:down", "Panel:enter", "Panel:over"}));
    EXPECT_EQ(Frame(kOnTheBox, false), (Calls{"Panel:button", "Panel:up", "Panel:over"}));
    EXPECT_EQ(Frame(kBesideTheBox, false), (Calls{"Panel:exit"}));

    // Drawn above the first, but on the layer hits ignore.
    WatchedPanel(camera, "Hidden", 2, 2.0f);
    EXPECT_EQ(Frame(kOnTheBox, true), (Calls{"Panel:down", "Panel:enter", "Panel:over"}));
}

// A GUI pass that used the pointer this frame stops the hit tests: nothing is pressed, and the object the
// pointer was over hears that it left.
TEST_F(MouseEventTest, WhenTheGUIUsedThePointerNoHitTestRunsAndTheLastObjectHearsExit)
{
    GUIManager::Initialize();
    ::Camera* camera = NewCamera("Eye", 0.0f, 1);
    WatchedPanel(camera, "Panel");
    AddScript(PointerTakingGUIScript::Class(), "Buttons");
    EXPECT_EQ(Frame(kOnTheBox, false), (Calls{"Panel:enter", "Panel:over"}));
    InputEvent press;
    press.type = kInputEventPointerDown;
    press.mousePosition = kOnTheBox;
    GetInputEventQueue().Push(press);
    GetGUIManager()->ProcessInputEvents();
    ASSERT_TRUE(GetGUIManager()->GetMouseUsed());
    EXPECT_EQ(Frame(kOnTheBox, true), (Calls{"Panel:exit"}));
    GetInputEventQueue().Clear();
    GUIManager::Cleanup();
}
} // namespace
} // namespace physicsbindingtest
