#pragma once
// OrvelEngine.AnimationEvent: a script handle on a native event record. One a script makes owns its record and
// frees it in its finalizer; one the engine hands to an event handler does not, and names the firing state.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Component.h"

namespace OrvelEngine
{
class AnimationState;
class Object;

class AnimationEvent : public System::Object
{
    ORVEL_CLASS(AnimationEvent)
public:
    // The native record and whether this object frees it; the engine reads both in place.
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);
    ORVEL_DECLARE_FIELD_WITH(m_Owned, (.Private()), int32_t);

    void Ctor();
    void Finalize();

    // The same text as stringParameter (the older name).
    ORVEL_DECLARE_METHOD(get_data, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_data, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_stringParameter, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_stringParameter, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_floatParameter, float());
    ORVEL_DECLARE_METHOD(set_floatParameter, void(float value));
    ORVEL_DECLARE_METHOD(get_intParameter, int32_t());
    ORVEL_DECLARE_METHOD(set_intParameter, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_objectReferenceParameter, managed::Ref<OrvelEngine::Object>());
    ORVEL_DECLARE_METHOD(set_objectReferenceParameter, void(OrvelEngine::Object* value));
    ORVEL_DECLARE_METHOD(get_functionName, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_functionName, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_time, float());
    ORVEL_DECLARE_METHOD(set_time, void(float value));
    ORVEL_DECLARE_METHOD(get_messageOptions, SendMessageOptions());
    ORVEL_DECLARE_METHOD(set_messageOptions, void(SendMessageOptions value));
    // The state that fired the event; null for an event a script made.
    ORVEL_DECLARE_METHOD(get_animationState, managed::Ref<AnimationState>());
};
} // namespace OrvelEngine
