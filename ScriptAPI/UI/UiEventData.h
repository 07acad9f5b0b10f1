#pragma once
// OrvelEngine.UI.UiEventData and UiAxisEventData: what the event system hands to handlers. An input module
// keeps one of each and clears `used` before each reuse, so `used` describes the current dispatch.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"

namespace OrvelEngine::UI
{
enum class UiMoveDirection : int32_t
{
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    None = 4,
};
ORVEL_DECLARE_ENUM(UiMoveDirection);

class UiEventData : public System::Object
{
    ORVEL_CLASS(UiEventData)
public:
    // The event system that owns the data, held as its behaviour base (UiEventSystem derives from it).
    ORVEL_DECLARE_FIELD_WITH(m_EventSystem, (.Protected()), managed::Ref<UiBehaviourBase>);
    ORVEL_DECLARE_FIELD_WITH(m_Used, (.Private()), bool);

    void Ctor(UiBehaviourBase* eventSystem) { m_EventSystem = eventSystem; }
    ORVEL_EXPOSE_CONSTRUCTOR(UiBehaviourBase*);
    managed::Ref<UiBehaviourBase> eventSystem() const { return m_EventSystem; }
    ORVEL_DECLARE_METHOD(Reset, void());
    ORVEL_DECLARE_METHOD(Use, void());
    ORVEL_DECLARE_METHOD(get_used, bool());
};

class UiAxisEventData : public UiEventData
{
    ORVEL_CLASS(UiAxisEventData)
public:
    ORVEL_DECLARE_FIELD_WITH(m_MoveVector, (.Private()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(m_MoveDirection, (.Private()), UiMoveDirection);

    void Ctor(UiBehaviourBase* eventSystem)
    {
        UiEventData::Ctor(eventSystem);
        m_MoveVector = Vector2(0.0f, 0.0f);
        m_MoveDirection = UiMoveDirection::None;
    }
    ORVEL_EXPOSE_CONSTRUCTOR(UiBehaviourBase*);
    Vector2 get_moveVector() const { return m_MoveVector; }
    ORVEL_EXPOSE(get_moveVector);
    void set_moveVector(Vector2 value) { m_MoveVector = value; }
    ORVEL_EXPOSE(set_moveVector);
    UiMoveDirection get_moveDirection() const { return m_MoveDirection; }
    ORVEL_EXPOSE(get_moveDirection);
    void set_moveDirection(UiMoveDirection value) { m_MoveDirection = value; }
    ORVEL_EXPOSE(set_moveDirection);
};
} // namespace OrvelEngine::UI
