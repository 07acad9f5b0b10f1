#pragma once
// Passes chosen pointer notifications on to another object under their own names and with their own
// arguments, so that object's handlers run as if the pointer had acted on it. The older way of relaying.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaForwardEvents : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaForwardEvents)
public:
    ORVEL_DECLARE_FIELD(forwardTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(forwardHover, bool);
    ORVEL_DECLARE_FIELD(forwardPress, bool);
    ORVEL_DECLARE_FIELD(forwardClick, bool);
    ORVEL_DECLARE_FIELD(forwardDoubleClick, bool);
    ORVEL_DECLARE_FIELD(forwardSelect, bool);
    ORVEL_DECLARE_FIELD(forwardDrag, bool);
    ORVEL_DECLARE_FIELD(forwardDrop, bool);
    ORVEL_DECLARE_FIELD(forwardSubmit, bool);
    ORVEL_DECLARE_FIELD(forwardScroll, bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnDoubleClick, void());
    ORVEL_DECLARE_METHOD(OnSelect, void(bool selected));
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
    ORVEL_DECLARE_METHOD(OnDrop, void(OrvelEngine::GameObject* dropped));
    ORVEL_DECLARE_METHOD(OnSubmit, void());
    ORVEL_DECLARE_METHOD(OnScroll, void(float delta));

private:
    // Sends the notification to the target when the flag is set and the target exists; no receiver is required.
    void Forward(bool flag, const char* name, System::Object* argument);
};
