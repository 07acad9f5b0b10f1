#include "ScriptAPI/AnimationEvent.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
using managed::Ref;

// Freeing the native record is engine work: the finalizer runs on the main thread.
ORVEL_DEFINE_CLASS(AnimationEvent, System::Object, "OrvelEngine.dll", "OrvelEngine", "AnimationEvent")
{
    c.Sealed();
    c.Finalizer<&AnimationEvent::Finalize>(true);
}

void AnimationEvent::Ctor()
{
    m_Owned = 1;
    ORVEL_ICALL(void (*)(AnimationEvent*), "OrvelEngine.AnimationEvent::Create()")(this);
}

// Nothing a finalizer throws may escape it.
void AnimationEvent::Finalize()
{
    if (m_Owned == 0)
        return;
    try
    {
        ORVEL_ICALL(void (*)(AnimationEvent*), "OrvelEngine.AnimationEvent::Destroy()")(this);
    }
    catch (const managed::ManagedException&)
    {
    }
}

Ref<System::String> AnimationEvent::get_data()
{
    return ORVEL_ICALL(Ref<System::String> (*)(AnimationEvent*), "OrvelEngine.AnimationEvent::get_data()")(this);
}

void AnimationEvent::set_data(System::String* value)
{
    ORVEL_ICALL(void (*)(AnimationEvent*, System::String*), "OrvelEngine.AnimationEvent::set_data(System.String)")(this, value);
}

Ref<System::String> AnimationEvent::get_stringParameter()
{
    return ORVEL_ICALL(Ref<System::String> (*)(AnimationEvent*), "OrvelEngine.AnimationEvent::get_stringParameter()")(this);
}

void AnimationEvent::set_stringParameter(System::String* value)
{
    ORVEL_ICALL(void (*)(AnimationEvent*, System::String*),
                "OrvelEngine.AnimationEvent::set_stringParameter(System.String)")(this, value);
}

float AnimationEvent::get_floatParameter()
{
    return ORVEL_ICALL(float (*)(AnimationEvent*), "OrvelEngine.AnimationEvent::get_floatParameter()")(this);
}

void AnimationEvent::set_floatParameter(float value)
{
    ORVEL_ICALL(void (*)(AnimationEvent*, float), "OrvelEngine.AnimationEvent::set_floatParameter(System.Single)")(this, value);
}

int32_t AnimationEvent::get_intParameter()
{
    return ORVEL_ICALL(int32_t (*)(AnimationEvent*), "OrvelEngine.AnimationEvent::get_intParameter()")(this);
}

void AnimationEvent::set_intParameter(int32_t value)
{
    ORVEL_ICALL(void (*)(AnimationEvent*, int32_t), "OrvelEngine.AnimationEvent::set_intParameter(System.Int32)")(this, value);
}

Ref<OrvelEngine::Object> AnimationEvent::get_objectReferenceParameter()
{
    return ORVEL_ICALL(OrvelEngine::Object* (*)(AnimationEvent*), "OrvelEngine.AnimationEvent::get_objectReferenceParameter()")(this);
}

void AnimationEvent::set_objectReferenceParameter(OrvelEngine::Object* value)
{
    ORVEL_ICALL(void (*)(AnimationEvent*, OrvelEngine::Object*),
                "OrvelEngine.AnimationEvent::set_objectReferenceParameter(OrvelEngine.Object)")(this, value);
}

Ref<System::String> AnimationEvent::get_functionName()
{
    return ORVEL_ICALL(Ref<System::String> (*)(AnimationEvent*), "OrvelEngine.AnimationEvent::get_functionName()")(this);
}

void AnimationEvent::set_functionName(System::String* value)
{
    ORVEL_ICALL(void (*)(AnimationEvent*, System::String*),
                "OrvelEngine.AnimationEvent::set_functionName(System.String)")(this, value);
}

float AnimationEvent::get_time()
{
    return ORVEL_ICALL(float (*)(AnimationEvent*), "OrvelEngine.AnimationEvent::get_time()")(this);
}

void AnimationEvent::set_time(float value)
{
    ORVEL_ICALL(void (*)(AnimationEvent*, float), "OrvelEngine.AnimationEvent::set_time(System.Single)")(this, value);
}

SendMessageOptions AnimationEvent::get_messageOptions()
{
    return static_cast<SendMessageOptions>(
        ORVEL_ICALL(int32_t (*)(AnimationEvent*), "OrvelEngine.AnimationEvent::get_messageOptions()")(this));
}

void AnimationEvent::set_messageOptions(SendMessageOptions value)
{
    ORVEL_ICALL(void (*)(AnimationEvent*, int32_t),
                "OrvelEngine.AnimationEvent::set_messageOptions(OrvelEngine.SendMessageOptions)")(this,
                                                                                     static_cast<int32_t>(value));
}

Ref<AnimationState> AnimationEvent::get_animationState()
{
    return ORVEL_ICALL(AnimationState* (*)(AnimationEvent*), "OrvelEngine.AnimationEvent::get_animationState()")(this);
}
} // namespace OrvelEngine
