// The native bodies behind the script-side legacy animation: the Animation component (play, cross-fade, sample,
// its states by index), its AnimationState entries as tracked references, a clip's length and the records of
// script-made and engine-fired AnimationEvents.
#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Managed/Object.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationEventDelivery.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Mono/Behaviour/ScriptBehaviourHelpers.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
// ---- AnimationEvent: the object's record pointer and owns flag sit right after the object header ----

struct ScriptAnimationEventFields
{
    ScriptAnimationEventRecord* record;
    int32_t owned;
};

ScriptAnimationEventFields* EventFieldsOf(ScriptingObjectPtr self)
{
    return reinterpret_cast<ScriptAnimationEventFields*>(reinterpret_cast<unsigned char*>(self) + managed::kObjectHeaderSize);
}

ScriptAnimationEventRecord& EventOf(ScriptingObjectPtr self)
{
    if (self == nullptr || EventFieldsOf(self)->record == nullptr)
        RaiseNullReferenceException("Animation Event is out of scope");
    return *EventFieldsOf(self)->record;
}

void AnimationEvent_Create(ScriptingObjectPtr self)
{
    if (self == nullptr)
        RaiseNullReferenceException("Animation Event is out of scope");
    EventFieldsOf(self)->record = new ScriptAnimationEventRecord();
}

// The field is cleared as well, so a second call (or a resurrected object) frees nothing twice.
void AnimationEvent_Destroy(ScriptingObjectPtr self)
{
    if (self == nullptr || EventFieldsOf(self)->record == nullptr)
        return;
    delete EventFieldsOf(self)->record;
    EventFieldsOf(self)->record = nullptr;
}

ScriptingStringRef AnimationEvent_Get_Data(ScriptingObjectPtr self)
{
    return ScriptingStringFromCpp(EventOf(self).event.data);
}

void AnimationEvent_Set_Data(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    AnimationEvent& event = EventOf(self).event;
    event.data = ScriptingStringToCpp(value);
}

ScriptingStringRef AnimationEvent_Get_FunctionName(ScriptingObjectPtr self)
{
    return ScriptingStringFromCpp(EventOf(self).event.functionName);
}

void AnimationEvent_Set_FunctionName(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    AnimationEvent& event = EventOf(self).event;
    event.functionName = ScriptingStringToCpp(value);
}

float AnimationEvent_Get_FloatParameter(ScriptingObjectPtr self)
{
    return EventOf(self).event.floatParameter;
}

void AnimationEvent_Set_FloatParameter(ScriptingObjectPtr self, float value)
{
    EventOf(self).event.floatParameter = value;
}

int32_t AnimationEvent_Get_IntParameter(ScriptingObjectPtr self)
{
    return EventOf(self).event.intParameter;
}

void AnimationEvent_Set_IntParameter(ScriptingObjectPtr self, int32_t value)
{
    EventOf(self).event.intParameter = value;
}

ScriptingObjectPtr AnimationEvent_Get_ObjectReferenceParameter(ScriptingObjectPtr self)
{
    Object* object = EventOf(self).event.objectReferenceParameter.Get();
    return object != nullptr ? ScriptingWrapperFor(object) : nullptr;
}

// A null or destroyed object stores 0.
void AnimationEvent_Set_ObjectReferenceParameter(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    AnimationEvent& event = EventOf(self).event;
    Object* object = ScriptingObjectToObject(value);
    event.objectReferenceParameter.SetInstanceID(object != nullptr ? object->GetInstanceID() : 0);
}

float AnimationEvent_Get_Time(ScriptingObjectPtr self)
{
    return EventOf(self).event.time;
}

void AnimationEvent_Set_Time(ScriptingObjectPtr self, float value)
{
    EventOf(self).event.time = value;
}

int32_t AnimationEvent_Get_MessageOptions(ScriptingObjectPtr self)
{
    return EventOf(self).event.messageOptions;
}

void AnimationEvent_Set_MessageOptions(ScriptingObjectPtr self, int32_t value)
{
    EventOf(self).event.messageOptions = value;
}

ScriptingClassPtr AnimationStateClass()
{
    const CommonScriptingClasses* common = Orvel::CommonScriptClasses();
    return common != nullptr ? common->animationState : nullptr;
}

ScriptingObjectPtr AnimationEvent_Get_AnimationState(ScriptingObjectPtr self)
{
    AnimationState* state = EventOf(self).sender;
    return state != nullptr ? GetOrCreateTrackedWrapper(state, AnimationStateClass()) : nullptr;
}

// ---- AnimationClip and Animation ----

float AnimationClip_Get_Length(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<AnimationClip>(self)->GetLength();
}

void Animation_INTERNAL_CALL_Sample(ScriptingObjectPtr self)
{
    GetNativeOrThrow<Animation>(self)->Sample();
}

bool Animation_Get_IsPlaying(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<Animation>(self)->IsPlayingAny();
}

bool Animation_IsPlaying(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Animation* animation = GetNativeOrThrow<Animation>(self);
    return animation->IsPlaying(ScriptingStringToCpp(name));
}

// The native's answer: false when no state of that name played.
bool Animation_Play(ScriptingObjectPtr self, ScriptingStringPtr clipName, int32_t mode)
{
    Animation* animation = GetNativeOrThrow<Animation>(self);
    return animation->Play(ScriptingStringToCpp(clipName), mode);
}

void Animation_CrossFade(ScriptingObjectPtr self, ScriptingStringPtr clipName, float fadeLength, int32_t mode)
{
    Animation* animation = GetNativeOrThrow<Animation>(self);
    animation->CrossFade(ScriptingStringToCpp(clipName), fadeLength, mode);
}

bool Animation_PlayDefaultAnimation(ScriptingObjectPtr self, int32_t mode)
{
    return GetNativeOrThrow<Animation>(self)->PlayDefaultAnimation(mode);
}

// A clip already in the list is not added again; its state takes the new name.
void Animation_AddClip(ScriptingObjectPtr self, ScriptingObjectPtr clipObject, ScriptingStringPtr newName)
{
    Animation* animation = GetNativeOrThrow<Animation>(self);
    AnimationClip* clip = GetNativeOrThrow<AnimationClip>(clipObject);
    std::vector<PPtr<AnimationClip>> clips = animation->GetClips();
    if (std::find(clips.begin(), clips.end(), PPtr<AnimationClip>(clip)) == clips.end())
    {
        clips.push_back(PPtr<AnimationClip>(clip));
        animation->SetClips(clips);
    }
    animation->BuildAnimationStates();
    const std::string name = newName != nullptr ? ScriptingStringToCpp(newName) : clip->GetName();
    if (AnimationState* state = animation->GetState(clip); state != nullptr && !name.empty())
        state->SetName(name);
}

ScriptingObjectPtr Animation_GetStateAtIndex(ScriptingObjectPtr self, int32_t index)
{
    Animation* animation = GetNativeOrThrow<Animation>(self);
    animation->BuildAnimationStates();
    if (index < 0 || index >= animation->GetStateCount())
        RaiseOrvelException("Animation State out of bounds!");
    return GetOrCreateTrackedWrapper(animation->GetStateAtIndex(index), AnimationStateClass());
}

int32_t Animation_GetStateCount(ScriptingObjectPtr self)
{
    Animation* animation = GetNativeOrThrow<Animation>(self);
    animation->BuildAnimationStates();
    return animation->GetStateCount();
}

// ---- AnimationState: the tracked reference's address sits right after the object header ----

AnimationState& StateOf(ScriptingObjectPtr self)
{
    AnimationState* state = self != nullptr ? *reinterpret_cast<AnimationState**>(reinterpret_cast<unsigned char*>(self) +
                                                                                   managed::kObjectHeaderSize)
                                            : nullptr;
    if (state == nullptr)
        RaiseNullReferenceException("GetRef");
    return *state;
}

float AnimationState_Get_Time(ScriptingObjectPtr self)
{
    return static_cast<float>(StateOf(self).GetTime());
}

void AnimationState_Set_Time(ScriptingObjectPtr self, float value)
{
    StateOf(self).SetTime(value);
}

float AnimationState_Get_Speed(ScriptingObjectPtr self)
{
    return StateOf(self).GetSpeed();
}

void AnimationState_Set_Speed(ScriptingObjectPtr self, float value)
{
    StateOf(self).SetSpeed(value);
}

float AnimationState_Get_Length(ScriptingObjectPtr self)
{
    return StateOf(self).GetLength();
}

// The component re-sorts its states by layer at its next update.
void AnimationState_Set_Layer(ScriptingObjectPtr self, int32_t value)
{
    StateOf(self).SetLayer(value);
}

ScriptingObjectPtr AnimationState_Get_Clip(ScriptingObjectPtr self)
{
    AnimationClip* clip = StateOf(self).GetClip();
    return clip != nullptr ? ScriptingWrapperFor(clip) : nullptr;
}

ScriptingStringRef AnimationState_Get_Name(ScriptingObjectPtr self)
{
    return ScriptingStringFromCpp(StateOf(self).GetName());
}

void RegisterAnimationBindings()
{
    RegisterInternalCall("OrvelEngine.AnimationEvent::Create", &AnimationEvent_Create);
    RegisterInternalCall("OrvelEngine.AnimationEvent::Destroy", &AnimationEvent_Destroy);
    RegisterInternalCall("OrvelEngine.AnimationEvent::get_data", &AnimationEvent_Get_Data);
    RegisterInternalCall("OrvelEngine.AnimationEvent::set_data", &AnimationEvent_Set_Data);
    RegisterInternalCall("OrvelEngine.AnimationEvent::get_stringParameter", &AnimationEvent_Get_Data);
    RegisterInternalCall("OrvelEngine.AnimationEvent::set_stringParameter", &AnimationEvent_Set_Data);
    RegisterInternalCall("OrvelEngine.AnimationEvent::get_floatParameter", &AnimationEvent_Get_FloatParameter);
    RegisterInternalCall("OrvelEngine.AnimationEvent::set_floatParameter", &AnimationEvent_Set_FloatParameter);
    RegisterInternalCall("OrvelEngine.AnimationEvent::get_intParameter", &AnimationEvent_Get_IntParameter);
    RegisterInternalCall("OrvelEngine.AnimationEvent::set_intParameter", &AnimationEvent_Set_IntParameter);
    RegisterInternalCall("OrvelEngine.AnimationEvent::get_objectReferenceParameter",
                         &AnimationEvent_Get_ObjectReferenceParameter);
    RegisterInternalCall("OrvelEngine.AnimationEvent::set_objectReferenceParameter",
                         &AnimationEvent_Set_ObjectReferenceParameter);
    RegisterInternalCall("OrvelEngine.AnimationEvent::get_functionName", &AnimationEvent_Get_FunctionName);
    RegisterInternalCall("OrvelEngine.AnimationEvent::set_functionName", &AnimationEvent_Set_FunctionName);
    RegisterInternalCall("OrvelEngine.AnimationEvent::get_time", &AnimationEvent_Get_Time);
    RegisterInternalCall("OrvelEngine.AnimationEvent::set_time", &AnimationEvent_Set_Time);
    RegisterInternalCall("OrvelEngine.AnimationEvent::get_messageOptions", &AnimationEvent_Get_MessageOptions);
    RegisterInternalCall("OrvelEngine.AnimationEvent::set_messageOptions", &AnimationEvent_Set_MessageOptions);
    RegisterInternalCall("OrvelEngine.AnimationEvent::get_animationState", &AnimationEvent_Get_AnimationState);

    RegisterInternalCall("OrvelEngine.AnimationClip::get_length", &AnimationClip_Get_Length);
    RegisterInternalCall("OrvelEngine.Animation::INTERNAL_CALL_Sample", &Animation_INTERNAL_CALL_Sample);
    RegisterInternalCall("OrvelEngine.Animation::get_isPlaying", &Animation_Get_IsPlaying);
    RegisterInternalCall("OrvelEngine.Animation::IsPlaying", &Animation_IsPlaying);
    RegisterInternalCall("OrvelEngine.Animation::Play", &Animation_Play);
    RegisterInternalCall("OrvelEngine.Animation::CrossFade", &Animation_CrossFade);
    RegisterInternalCall("OrvelEngine.Animation::PlayDefaultAnimation", &Animation_PlayDefaultAnimation);
    RegisterInternalCall("OrvelEngine.Animation::AddClip", &Animation_AddClip);
    RegisterInternalCall("OrvelEngine.Animation::GetStateAtIndex", &Animation_GetStateAtIndex);
    RegisterInternalCall("OrvelEngine.Animation::GetStateCount", &Animation_GetStateCount);

    RegisterInternalCall("OrvelEngine.AnimationState::get_time", &AnimationState_Get_Time);
    RegisterInternalCall("OrvelEngine.AnimationState::set_time", &AnimationState_Set_Time);
    RegisterInternalCall("OrvelEngine.AnimationState::get_speed", &AnimationState_Get_Speed);
    RegisterInternalCall("OrvelEngine.AnimationState::set_speed", &AnimationState_Set_Speed);
    RegisterInternalCall("OrvelEngine.AnimationState::get_length", &AnimationState_Get_Length);
    RegisterInternalCall("OrvelEngine.AnimationState::set_layer", &AnimationState_Set_Layer);
    RegisterInternalCall("OrvelEngine.AnimationState::get_clip", &AnimationState_Get_Clip);
    RegisterInternalCall("OrvelEngine.AnimationState::get_name", &AnimationState_Get_Name);
}

const bool s_AnimationBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterAnimationBindings);
    return true;
}();
} // namespace
