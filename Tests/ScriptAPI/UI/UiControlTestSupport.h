#pragma once
// The value controls' fixture: controls on an overlay canvas with an event system, pointer and move events made
// as the input modules make them, and screen points of a rect's local points (the overlay maps them one to one).
#include "Runtime/Scene/GameObject.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiSelectable.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"

namespace uitest
{
class UiControlTest : public UiGraphicTest
{
protected:
    void TearDown() override
    {
        OrvelEngine::UI::UiEventSystem::set_Current(nullptr);
        UiGraphicTest::TearDown();
    }
    managed::Ref<OrvelEngine::UI::UiEventSystem> Events()
    {
        const char* const components[] = {"Transform", nullptr};
        Orvel::GameObject* object = Orvel::CreateGameObjectWithComponents("Events", components);
        managed::Ref<OrvelEngine::UI::UiEventSystem> events = Add<OrvelEngine::UI::UiEventSystem>(object);
        OrvelEngine::UI::UiEventSystem::set_Current(events.Get());
        return events;
    }
    template <class T>
    managed::Ref<T> Control(Orvel::GameObject* parent, const char* name, float x, float y, float width = 100.0f,
                            float height = 100.0f,
                            OrvelEngine::UI::UiNavigationMode mode = OrvelEngine::UI::UiNavigationMode::Automatic)
    {
        Orvel::GameObject* element = Drawable(name, parent, width, height, x, y);
        managed::Ref<T> control = Add<T>(element);
        OrvelEngine::UI::UiNavigation navigation = OrvelEngine::UI::UiNavigation::get_Default();
        navigation.mode = mode;
        control->set_Navigation(navigation);
        return control;
    }
    static managed::Ref<OrvelEngine::UI::UiPointerEventData> Pointer(
        OrvelEngine::Vector2 at, OrvelEngine::UI::UiPointerButton button = OrvelEngine::UI::UiPointerButton::Left)
    {
        managed::Ref<OrvelEngine::UI::UiPointerEventData> pointer =
            managed::New<OrvelEngine::UI::UiPointerEventData>(nullptr);
        pointer->set_button(button);
        pointer->set_position(at);
        return pointer;
    }
    static managed::Ref<OrvelEngine::UI::UiAxisEventData> Move(OrvelEngine::UI::UiMoveDirection direction,
                                                               OrvelEngine::UI::UiEventSystem* events = nullptr)
    {
        managed::Ref<OrvelEngine::UI::UiAxisEventData> move = managed::New<OrvelEngine::UI::UiAxisEventData>(events);
        move->set_moveDirection(direction);
        return move;
    }
    // The screen point of a point in the element's own rect space (the canvas sits at the origin, unscaled).
    static OrvelEngine::Vector2 ScreenOf(Orvel::GameObject* element, OrvelEngine::Vector2 local)
    {
        const OrvelEngine::Vector3 world = ElementRect(element)->TransformPoint(OrvelEngine::Vector3(local.x, local.y, 0.0f));
        return OrvelEngine::Vector2(world.x, world.y);
    }
};
} // namespace uitest
