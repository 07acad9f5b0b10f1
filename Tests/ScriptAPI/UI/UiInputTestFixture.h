#pragma once
// The input modules' fixture: the script component engine with physics, an input manager in its slot, host
// touches on an engine view, an overlay canvas with a graphic raycaster, and objects with
// event recorders. Frame() runs one frame of the player loop as far as input goes and answers what was heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/HostTouch.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/InputSlots.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/RenderManager.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiGraphicRaycaster.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiRaycasterRegistry.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tests/Support/HostTouchFingers.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"
#include "Tests/ScriptAPI/UI/UiInputTestScripts.h"
#include "Tests/ScriptAPI/UI/UiTestScripts.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"

namespace uiinputtest
{
using managed::Ref;
using Notes = std::vector<std::string>;

constexpr int32_t kScreenWidth = 400;
constexpr int32_t kScreenHeight = 300;

class UiInputTest : public physicsbindingtest::PhysicsBindingTest, protected HostTouchFingers
{
protected:
    UiInputTest() : HostTouchFingers({0.0, 0.0, 200.0, 150.0}) {}
    void SetUp() override
    {
        PhysicsBindingTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(kScreenWidth, kScreenHeight);
        GetRenderManager().SetWindowRect(Rectf(0, 0, kScreenWidth, kScreenHeight));
        input = StartTouchInput();
        OrvelEngine::UI::UiEventSystem::set_Current(nullptr);
        uitest::Notes().clear();
    }
    void TearDown() override
    {
        uitest::UiTestEventRecorder::s_Hook = nullptr;
        uitest::UiTestEventRecorder::s_WithPointerId = false;
        canvasRaycaster = nullptr;
        OrvelEngine::UI::UiEventSystem::set_Current(nullptr);
        OrvelEngine::UI::UiRaycasterRegistry::GetRaycasters()->Clear();
        StopTouchInput(input);
        OrvelEngine::Canvas::SendWillRenderCanvases();
        PhysicsBindingTest::TearDown();
        screen.reset();
    }

    template <class T>
    Ref<T> Add(Orvel::GameObject* gameObject)
    {
        return Wrapper<T>(AddScriptTo(*gameObject, T::Class()));
    }
    static Ref<OrvelEngine::GameObject> Script(Orvel::GameObject* gameObject)
    {
        return Wrapper<OrvelEngine::GameObject>(gameObject);
    }
    // A plain object under the parent (none: a root), with a recorder.
    Orvel::GameObject* Recorded(const char* name, Orvel::GameObject* parent = nullptr)
    {
        Orvel::GameObject* object = NewGameObject(name, true);
        if (parent != nullptr)
            object->GetTransform()->SetParent(parent->GetTransform(), 0);
        Add<uitest::UiTestEventRecorder>(object);
        return object;
    }
    // An event system on its own object.
    Ref<OrvelEngine::UI::UiEventSystem> System(const char* name = "Events")
    {
        eventObject = NewGameObject(name, true);
        return Add<OrvelEngine::UI::UiEventSystem>(eventObject);
    }
    // The overlay canvas with its graphic raycaster, made on first use.
    Orvel::GameObject* Canvas()
    {
        if (canvas == nullptr)
        {
            canvas = uitest::OverlayCanvas("Canvas");
            canvasRaycaster = Add<OrvelEngine::UI::UiGraphicRaycaster>(canvas);
        }
        return canvas;
    }
    // A recorded image centred on screen pixel (x, y) (origin bottom-left: the overlay's units, its root at the
    // origin) or, given a parent element, centred on it.
    Orvel::GameObject* ImageAt(const char* name, float x, float y, float side = 40.0f, Orvel::GameObject* parent = nullptr)
    {
        Orvel::GameObject* under = parent != nullptr ? parent : Canvas();
        const float cx = parent != nullptr ? 0.0f : x;
        const float cy = parent != nullptr ? 0.0f : y;
        Orvel::GameObject* element = uitest::Drawable(name, under, side, side, cx, cy);
        Add<OrvelEngine::UI::UiImage>(element);
        Add<uitest::UiTestEventRecorder>(element);
        return element;
    }

    // The mouse's buttons are keys from the mouse base.
    void MouseButton(int32_t button, bool held) { input->SetKeyState(kMouseButtonKeyBase + button, held); }
    void MouseAt(float x, float y) { input->SetMousePosition(Vector2f(x, y)); }

    // One frame: the canvas's rebuilds and batches (the graphics' depths), the frame's touches and axes, then the
    // scripts.
    Notes Frame(double seconds = 0.02)
    {
        if (canvas != nullptr)
            uitest::DrawFrame(canvas);
        uitest::Notes().clear();
        UpdateTouchesForFrame();
        input->ProcessInput();
        RunFrame(seconds);
        input->ClearFrameInput();
        return uitest::Notes();
    }

    std::unique_ptr<pexatest::PexaScreenScope> screen;
    InputManager* input = nullptr;
    Orvel::GameObject* canvas = nullptr;
    Ref<OrvelEngine::UI::UiGraphicRaycaster> canvasRaycaster;
    Orvel::GameObject* eventObject = nullptr;
};
} // namespace uiinputtest
