#pragma once
// Sends a named message to a target (and optionally to everything under it) on a chosen pointer event.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class GameObject;
}

class PexaButtonMessage : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaButtonMessage)
public:
    enum class Trigger : int32_t
    {
        Click = 0,
        HoverIn = 1,
        HoverOut = 2,
        Press = 3,
        Release = 4,
        DoubleClick = 5,
    };

    ORVEL_DECLARE_FIELD(messageTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(messageName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(trigger, Trigger);
    ORVEL_DECLARE_FIELD(toChildren, bool);
    ORVEL_DECLARE_FIELD(started, bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(OnSelect, void(bool selected));
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnDoubleClick, void());

private:
    void Send();
};
ORVEL_DECLARE_ENUM(PexaButtonMessage::Trigger);
