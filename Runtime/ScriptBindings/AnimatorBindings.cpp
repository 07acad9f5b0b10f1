// The native bodies behind the script-side Animator and AnimationInfo: name hashes, bool and trigger parameters by
// name, the current state of a layer, jumps to a state, stepping by hand, the controller, and the goals and look-at
// of OnAnimatorIK.
#include <cstring>
#include <string>

#include "Platform/Managed/String.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Utilities/UTF8.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

// The script-side value type, named only for the call-site check of the body returning it.
namespace OrvelEngine
{
struct AnimatorStateInfo;
} // namespace OrvelEngine

namespace
{
static_assert(sizeof(Animator::StateInfo) == 24, "the script AnimatorStateInfo is six 32-bit fields");

// The hash of the name's UTF-8 bytes up to the first NUL; null hashes to 0. Names of up to 64 units convert on
// the stack: the parameter calls hash on every call.
uint32_t NameHash(ScriptingStringPtr name)
{
    if (name == nullptr || name->m_Length <= 0)
        return 0;
    constexpr size_t kShortUnits = 64;
    const size_t units = static_cast<size_t>(name->m_Length);
    if (units <= kShortUnits)
    {
        char bytes[kShortUnits * 4 + 1];
        size_t written = 0;
        if (!Utf16ToUtf8Buffer(reinterpret_cast<const uint16_t*>(name->Chars()), units, bytes, &written))
            return 0;
        bytes[written] = '\0';
        return CRC32::Hash(bytes, std::strlen(bytes));
    }
    const std::string bytes = ScriptingStringToCpp(name);
    return Animator::StringToHash(bytes.c_str());
}

int32_t Animator_StringToHash(ScriptingStringPtr name)
{
    return static_cast<int32_t>(NameHash(name));
}

// A refused parameter is reported by name, and nothing else happens.
void ReportParameter(ScriptingObjectPtr self, int32_t result, ScriptingStringPtr name)
{
    if (result == Animator::kParameterDone)
        return;
    GetNativeOrThrow<Animator>(self);
    Animator::ReportParameterError(result, ScriptingStringToCpp(name).c_str());
}

void Animator_SetBoolString(ScriptingObjectPtr self, ScriptingStringPtr name, bool value)
{
    Animator* animator = GetNativeOrThrow<Animator>(self);
    ReportParameter(self, animator->SetBoolString(NameHash(name), value), name);
}

bool Animator_GetBoolString(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Animator* animator = GetNativeOrThrow<Animator>(self);
    bool value = false;
    const int32_t result = animator->GetBoolString(NameHash(name), value);
    ReportParameter(self, result, name);
    return result == Animator::kParameterDone && value;
}

void Animator_SetTriggerString(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Animator* animator = GetNativeOrThrow<Animator>(self);
    ReportParameter(self, animator->SetTriggerString(NameHash(name)), name);
}

void Animator_ResetTriggerString(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Animator* animator = GetNativeOrThrow<Animator>(self);
    ReportParameter(self, animator->ResetTriggerString(NameHash(name)), name);
}

// All zero when the layer was refused or the Animator has nothing to evaluate.
Animator::StateInfo Animator_GetCurrentAnimatorStateInfo(ScriptingObjectPtr self, int32_t layerIndex)
{
    Animator::StateInfo info;
    if (!GetNativeOrThrow<Animator>(self)->GetCurrentAnimatorStateInfo(layerIndex, info))
        info = Animator::StateInfo();
    return info;
}

void Animator_Play(ScriptingObjectPtr self, int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    GetNativeOrThrow<Animator>(self)->GotoState(layer, static_cast<uint32_t>(stateNameHash), normalizedTime, 0.0f, 0.0f);
}

ScriptingObjectPtr Animator_Get_RuntimeAnimatorController(ScriptingObjectPtr self)
{
    RuntimeAnimatorController* controller = GetNativeOrThrow<Animator>(self)->GetRuntimeAnimatorController();
    return controller != nullptr ? ScriptingWrapperFor(controller) : nullptr;
}

void Animator_Update(ScriptingObjectPtr self, float deltaTime)
{
    GetNativeOrThrow<Animator>(self)->Update(deltaTime);
}

void Animator_SetIKPosition(ScriptingObjectPtr self, int32_t goal, const Vector3f* position)
{
    GetNativeOrThrow<Animator>(self)->SetIKGoalPosition(goal, *position);
}

void Animator_SetIKRotation(ScriptingObjectPtr self, int32_t goal, const Quaternionf* rotation)
{
    GetNativeOrThrow<Animator>(self)->SetIKGoalRotation(goal, *rotation);
}

void Animator_SetIKPositionWeight(ScriptingObjectPtr self, int32_t goal, float weight)
{
    GetNativeOrThrow<Animator>(self)->SetIKGoalPositionWeight(goal, weight);
}

void Animator_SetIKRotationWeight(ScriptingObjectPtr self, int32_t goal, float weight)
{
    GetNativeOrThrow<Animator>(self)->SetIKGoalRotationWeight(goal, weight);
}

void Animator_SetLookAtPosition(ScriptingObjectPtr self, const Vector3f* position)
{
    GetNativeOrThrow<Animator>(self)->SetLookAtPosition(*position);
}

void Animator_SetLookAtWeight(ScriptingObjectPtr self, float weight, float bodyWeight, float headWeight,
                              float eyesWeight, float clampWeight)
{
    GetNativeOrThrow<Animator>(self)->SetLookAtWeight(weight, bodyWeight, headWeight, eyesWeight, clampWeight);
}

ScriptingObjectPtr AnimationInfo_ClipInstanceToScriptingObject(int32_t instanceID)
{
    Object* clip = instanceID != 0 ? PPtrBase::Resolve(instanceID) : nullptr;
    return clip != nullptr ? ScriptingWrapperFor(clip) : nullptr;
}

void RegisterAnimatorBindings()
{
    RegisterInternalCall("OrvelEngine.Animator::StringToHash", &Animator_StringToHash);
    RegisterInternalCall("OrvelEngine.Animator::SetBoolString", &Animator_SetBoolString);
    RegisterInternalCall("OrvelEngine.Animator::GetBoolString", &Animator_GetBoolString);
    RegisterInternalCall("OrvelEngine.Animator::SetTriggerString", &Animator_SetTriggerString);
    RegisterInternalCall("OrvelEngine.Animator::ResetTriggerString", &Animator_ResetTriggerString);
    RegisterInternalCallReturning<OrvelEngine::AnimatorStateInfo>("OrvelEngine.Animator::GetCurrentAnimatorStateInfo",
                                                                  &Animator_GetCurrentAnimatorStateInfo);
    RegisterInternalCall("OrvelEngine.Animator::Play", &Animator_Play);
    RegisterInternalCall("OrvelEngine.Animator::get_runtimeAnimatorController", &Animator_Get_RuntimeAnimatorController);
    RegisterInternalCall("OrvelEngine.Animator::Update", &Animator_Update);
    RegisterInternalCall("OrvelEngine.Animator::INTERNAL_CALL_SetIKPosition", &Animator_SetIKPosition);
    RegisterInternalCall("OrvelEngine.Animator::INTERNAL_CALL_SetIKRotation", &Animator_SetIKRotation);
    RegisterInternalCall("OrvelEngine.Animator::SetIKPositionWeight", &Animator_SetIKPositionWeight);
    RegisterInternalCall("OrvelEngine.Animator::SetIKRotationWeight", &Animator_SetIKRotationWeight);
    RegisterInternalCall("OrvelEngine.Animator::INTERNAL_CALL_SetLookAtPosition", &Animator_SetLookAtPosition);
    RegisterInternalCall("OrvelEngine.Animator::SetLookAtWeight", &Animator_SetLookAtWeight);
    RegisterInternalCall("OrvelEngine.AnimationInfo::ClipInstanceToScriptingObject",
                         &AnimationInfo_ClipInstanceToScriptingObject);
}

const bool s_AnimatorBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterAnimatorBindings);
    return true;
}();
} // namespace
