#pragma once
// The event camera test fixture: a scene with physics, an orthographic event camera, recorded boxes under
// panels, and host touches on an engine view the size of the screen, fed through the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/HostTouch.h"
#include "Platform/Managed/Boxing.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Input/InputSlots.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Rendering/RenderManager.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tests/Support/HostTouchFingers.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UICamera.h"

namespace uicameratest
{
// Writes every event-camera message it hears as "Object:Message(argument)".
class EventRecorder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(EventRecorder)
public:
    ORVEL_DECLARE_METHOD(OnHover, void(bool on));
    ORVEL_DECLARE_METHOD(OnPress, void(bool down));
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnDoubleClick, void());
    ORVEL_DECLARE_METHOD(OnSelect, void(bool on));
    ORVEL_DECLARE_METHOD(OnDragStart, void());
    ORVEL_DECLARE_METHOD(OnDragOver, void(OrvelEngine::GameObject* dragged));
    ORVEL_DECLARE_METHOD(OnDragOut, void(OrvelEngine::GameObject* dragged));
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
    ORVEL_DECLARE_METHOD(OnDragEnd, void());
    ORVEL_DECLARE_METHOD(OnDrop, void(OrvelEngine::GameObject* dragged));
    ORVEL_DECLARE_METHOD(OnKey, void(int32_t key));
    // A sink handler: the clicked object.
    ORVEL_DECLARE_METHOD(SinkClick, void(OrvelEngine::GameObject* go));
    ORVEL_DECLARE_METHOD(SinkDrag, void(OrvelEngine::GameObject* go, OrvelEngine::Vector2 delta));

private:
    void Heard(const std::string& text);
    static std::string NameOf(OrvelEngine::GameObject* go);
};
} // namespace uicameratest

namespace uicameracases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::RaycastHit;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using uicameratest::EventRecorder;
using Calls = std::vector<std::string>;
using Kind = UICamera::InputKind;

constexpr int32_t kScreenWidth = 320;
constexpr int32_t kScreenHeight = 480;

class UICameraTest : public physicsbindingtest::PhysicsBindingTest, protected HostTouchFingers
{
protected:
    UICameraTest() : HostTouchFingers({0.0, 0.0, 160.0, 240.0}) {}
    void SetUp() override
    {
        PhysicsBindingTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(kScreenWidth, kScreenHeight);
        GetRenderManager().SetWindowRect(Rectf(0, 0, kScreenWidth, kScreenHeight));
        input = StartTouchInput();
        PexaPanel::lastFrame = -1;
        PexaPanel::get_allPanels()->Clear();
        PexaRoot::get_allRoots()->Clear();
        UICamera::get_list()->Clear();
        UICamera::ResetClassState();
        // Real time well past the double-click window, so a first click is a single one.
        PexaClock::get_time();
        RunFrame(1.0);
        scripttest::ScriptCalls().clear();
    }
    void TearDown() override
    {
        UICamera::get_list()->Clear();
        UICamera::ResetClassState();
        StopTouchInput(input);
        PhysicsBindingTest::TearDown();
        screen.reset();
    }

    // An orthographic event camera at the origin looking along +z: one world unit per pixel, the screen's
    // centre straight ahead. The device's defaults leave touch only; tests open the rest as they need.
    void Eye()
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New("Eye"));
        Ref<OrvelEngine::Camera> camera = go->AddComponent<OrvelEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(kScreenHeight / 2.0f);
        camera->set_nearClipPlane(0.5f);
        camera->set_farClipPlane(1000.0f);
        camera->set_cullingMask(1);
        ui = go->AddComponent<UICamera>();
    }
    // An object with a recorder and no collider, for the state machine alone.
    Ref<GameObject> Target(const char* name)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New(name));
        go->AddComponent<EventRecorder>();
        return go;
    }
    // A recorded box of the size centred on screen pixel (x, y), z units ahead, under the parent.
    Ref<GameObject> BoxAt(const char* name, float x, float y, float size, float z, Transform* parent = nullptr)
    {
        BoxCollider* box = Box(name, Vector3f(x - kScreenWidth / 2.0f, y - kScreenHeight / 2.0f, z),
                               Vector3f(size, size, 1.0f), false);
        Ref<GameObject> go = Wrapper<GameObject>(box->GetGameObjectPtr());
        if (parent != nullptr)
            go->get_transform()->SetParent(parent, true);
        go->AddComponent<EventRecorder>();
        return go;
    }
    Ref<PexaPanel> PanelAt(const char* name, int32_t depth)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New(name));
        Ref<PexaPanel> panel = go->AddComponent<PexaPanel>();
        panel->set_depth(depth);
        return panel;
    }
    // A widget below the object, giving it a hit depth.
    Ref<PexaWidget> WidgetBelow(GameObject* go, int32_t depth)
    {
        Ref<GameObject> child = managed::New<GameObject>(System::String::New("Widget"));
        child->get_transform()->SetParent(go->get_transform().Get(), false);
        Ref<PexaWidget> widget = child->AddComponent<PexaWidget>();
        widget->depth = depth;
        return widget;
    }

    // One pointer step as the poll operations run it: the new target and movement, then the state machine. A
    // touch forgets its previous target after each step; the mouse keeps it for the next frame.
    struct Step
    {
        GameObject* target;
        float dx = 0.0f;
        bool press = false;
        bool release = false;
    };
    Calls Drive(Kind kind, int32_t id, const std::vector<Step>& steps)
    {
        scripttest::ScriptCalls().clear();
        Ref<UICamera::PointerState> p = UICamera::PointerFor(id);
        for (const Step& step : steps)
        {
            UICamera::inputKind = kind;
            UICamera::pointerId = id;
            UICamera::pointer = p;
            p->previousTarget = p->target;
            p->target = step.target;
            p->delta = Vector2(step.dx, 0.0f);
            ui->HandlePointer(step.press, step.release);
            p->previousTarget = kind == Kind::Mouse ? p->target : nullptr;
            UICamera::pointer = nullptr;
        }
        return scripttest::ScriptCalls();
    }

    // One frame of the player loop as far as input goes: the frame's touches, then the scripts.
    Calls Frame(double seconds = 0.02)
    {
        scripttest::ScriptCalls().clear();
        UpdateTouchesForFrame();
        RunFrame(seconds);
        input->ClearFrameInput();
        return scripttest::ScriptCalls();
    }

    std::unique_ptr<pexatest::PexaScreenScope> screen;
    InputManager* input = nullptr;
    Ref<UICamera> ui;
};
} // namespace uicameracases
