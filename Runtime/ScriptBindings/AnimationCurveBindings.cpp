// The native side of the script AnimationCurve: a native curve made with the object from its keys, evaluated
// by time and freed with it. The serializer reads and writes the same native curve.
#include <algorithm>
#include <vector>

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Mono/Behaviour/ScriptBehaviourHelpers.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
// The script Keyframe is the native key, four floats in the same order: arrays are copied as blocks.
static_assert(sizeof(AnimationCurve::Keyframe) == 4 * sizeof(float), "the script Keyframe is four floats");

// The script object's first instance field, which holds the native curve.
AnimationCurve** AnimationCurveFieldOf(ScriptingObjectPtr self)
{
    std::vector<ScriptingFieldPtr> fields;
    for (ScriptingClassPtr klass = ScriptingObjectGetClass(self); klass != nullptr && fields.empty();
         klass = ScriptingClassGetParent(klass))
        ScriptingClassGetFields(klass, fields);
    if (fields.empty())
        return nullptr;
    return reinterpret_cast<AnimationCurve**>(reinterpret_cast<char*>(self) + ScriptingFieldGetOffset(fields[0]));
}

AnimationCurve* AnimationCurveOf(ScriptingObjectPtr self)
{
    AnimationCurve** field = self != nullptr ? AnimationCurveFieldOf(self) : nullptr;
    if (field == nullptr || *field == nullptr)
        RaiseNullReferenceException("GetRef");
    return *field;
}

// Every key is kept, sorted by time; keys at one time keep the order they were given in.
void AnimationCurve_Init(ScriptingObjectPtr self, ScriptingArrayPtr keys)
{
    AnimationCurve** field = self != nullptr ? AnimationCurveFieldOf(self) : nullptr;
    if (field == nullptr)
        RaiseNullReferenceException("GetRef");
    AnimationCurve* curve = new AnimationCurve();
    if (keys != nullptr)
    {
        const AnimationCurve::Keyframe* values = ScriptingArrayValues<AnimationCurve::Keyframe>(keys);
        std::vector<AnimationCurve::Keyframe> sorted(values, values + ScriptingArrayLength(keys));
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const AnimationCurve::Keyframe& a, const AnimationCurve::Keyframe& b) { return a.time < b.time; });
        curve->Assign(sorted.data(), sorted.data() + sorted.size());
    }
    *field = curve;
}

float AnimationCurve_Evaluate(ScriptingObjectPtr self, float time)
{
    return AnimationCurveOf(self)->Evaluate(time);
}

int32_t AnimationCurve_Get_Length(ScriptingObjectPtr self)
{
    return AnimationCurveOf(self)->GetKeyCount();
}

// The built-in table's Keyframe; a program without the script manager finds it in the engine's image.
ScriptingClassPtr KeyframeClass()
{
    const CommonScriptingClasses* common = Orvel::CommonScriptClasses();
    if (common != nullptr && common->keyframe != nullptr)
        return common->keyframe;
    return ScriptingClassFromImage(ScriptingImageFromName("OrvelEngine.dll"), "OrvelEngine", "Keyframe");
}

ScriptingArrayRef AnimationCurve_GetKeys(ScriptingObjectPtr self)
{
    AnimationCurve* curve = AnimationCurveOf(self);
    const int32_t count = curve->GetKeyCount();
    return ValuesToScriptingArray(KeyframeClass(), count > 0 ? &curve->GetKey(0) : nullptr, count);
}

// The field is cleared as well, so a second call (or a resurrected object) frees nothing twice.
void AnimationCurve_Cleanup(ScriptingObjectPtr self)
{
    AnimationCurve** field = self != nullptr ? AnimationCurveFieldOf(self) : nullptr;
    if (field == nullptr || *field == nullptr)
        return;
    delete *field;
    *field = nullptr;
}

void RegisterAnimationCurveBindings()
{
    RegisterInternalCall("OrvelEngine.AnimationCurve::Init", &AnimationCurve_Init);
    RegisterInternalCall("OrvelEngine.AnimationCurve::Evaluate", &AnimationCurve_Evaluate);
    RegisterInternalCall("OrvelEngine.AnimationCurve::get_length", &AnimationCurve_Get_Length);
    RegisterInternalCall("OrvelEngine.AnimationCurve::GetKeys", &AnimationCurve_GetKeys);
    RegisterInternalCall("OrvelEngine.AnimationCurve::Cleanup", &AnimationCurve_Cleanup);
}

const bool s_AnimationCurveBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterAnimationCurveBindings);
    return true;
}();
} // namespace
