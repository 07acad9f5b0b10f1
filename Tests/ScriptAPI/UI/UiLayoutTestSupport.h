#pragma once
// The layout tests' fixture: canvas elements (game objects with a rect transform) under a parent, script
// components added to them as the engine adds them, one frame's layout (the canvas's will-render event) and the
// names of the layout roots queued with the update registry.
#include <string>
#include <vector>

#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/ScriptAPI/UI/UiTestScripts.h"

namespace uitest
{
class UiLayoutTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        Notes().clear();
        OrvelEngine::UI::UiCanvasUpdateRegistry::Instance();
    }
    void TearDown() override
    {
        Frame();  // leaves the queues empty for the next test
        ScriptComponentTest::TearDown();
    }
    // A game object with a rect transform under the parent (a root when none), sized when it is a root.
    static Orvel::GameObject* Element(const char* name, Orvel::GameObject* parent = nullptr, float width = 100.0f,
                                      float height = 100.0f)
    {
        const char* const components[] = {"RectTransform", nullptr};
        Orvel::GameObject* element = Orvel::CreateGameObjectWithComponents(name, components);
        if (parent != nullptr)
            element->GetTransform()->SetParent(parent->GetTransform(), 0);
        Rect(element)->set_sizeDelta(OrvelEngine::Vector2(width, height));
        return element;
    }
    template <class T>
    managed::Ref<T> Add(Orvel::GameObject* element)
    {
        ::Object* behaviour = AddScriptTo(*element, T::Class());
        return managed::Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(behaviour)));
    }
    static managed::Ref<OrvelEngine::RectTransform> Rect(Orvel::GameObject* element)
    {
        return managed::Ref<OrvelEngine::RectTransform>(
            reinterpret_cast<OrvelEngine::RectTransform*>(ScriptingWrapperFor(element->GetTransform())));
    }
    static void Frame() { OrvelEngine::Canvas::SendWillRenderCanvases(); }
    // The transforms' names of what the layout queue holds, in queue order.
    static std::vector<std::string> QueuedRoots()
    {
        std::vector<std::string> names;
        managed::Ref<OrvelEngine::UI::UiCanvasUpdateRegistry> registry = OrvelEngine::UI::UiCanvasUpdateRegistry::Instance();
        managed::Ref<OrvelEngine::UI::UiCanvasUpdateRegistry::Queue> queue = registry->layoutQueue;
        for (int32_t i = 0; i < queue->get_Count(); ++i)
        {
            managed::Ref<OrvelEngine::UI::IUiCanvasElement> element = queue->get_Item(i);
            managed::Ref<OrvelEngine::Transform> transform = element->get_transform();
            names.push_back(transform != nullptr ? transform->get_name()->ToUtf8() : std::string("(none)"));
        }
        return names;
    }
    // The rect's place in its parent as the groups set it: from the parent's left and top edges, and its size.
    static std::vector<float> Placed(Orvel::GameObject* element)
    {
        managed::Ref<OrvelEngine::RectTransform> rect = Rect(element);
        const OrvelEngine::Rect own = rect->get_rect();
        managed::Ref<OrvelEngine::Transform> parentTransform = rect->get_parent();
        auto* parent = reinterpret_cast<OrvelEngine::RectTransform*>(parentTransform.Get());
        const OrvelEngine::Rect outer = parent->get_rect();
        const OrvelEngine::Vector3 local = rect->get_localPosition();
        const float left = local.x + own.x - outer.x;
        const float top = (outer.y + outer.height) - (local.y + own.y + own.height);
        return {left, top, own.width, own.height};
    }
};
} // namespace uitest
