// The native side of the script AnimationCurve: a native curve made with the object from its keys, evaluated
// by time and freed with it. The serializer reads and writes the same native curve.
#include <vector>

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
// The layout of the script Keyframe.
struct AnimationCurveScriptKey
{
    float time;
    float value;
    float inTangent;
    float outTangent;
};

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

// Keys out of time order are inserted in order; a second key at the same time is dropped.
void AnimationCurve_Init(ScriptingObjectPtr self, ScriptingArrayPtr keys)
{
    AnimationCurve** field = self != nullptr ? AnimationCurveFieldOf(self) : nullptr;
    if (field == nullptr)
        RaiseNullReferenceException("GetRef");
    AnimationCurve* curve = new AnimationCurve();
    const AnimationCurveScriptKey* values = ScriptingArrayValues<AnimationCurveScriptKey>(keys);
    for (uint32_t i = 0, count = ScriptingArrayLength(keys); i < count; ++i)
        curve->AddKey(AnimationCurve::Keyframe(values[i].time, values[i].value, values[i].inTangent, values[i].outTangent));
    *field = curve;
}

float AnimationCurve_Evaluate(ScriptingObjectPtr self, float time)
{
    return AnimationCurveOf(self)->Evaluate(time);
}

// The field keeps its value: the object is being finalized and nothing reads it again.
void AnimationCurve_Cleanup(ScriptingObjectPtr self)
{
    AnimationCurve** field = self != nullptr ? AnimationCurveFieldOf(self) : nullptr;
    if (field == nullptr || *field == nullptr)
        return;
    delete *field;
}

void RegisterAnimationCurveBindings()
{
    RegisterInternalCall("OrvelEngine.AnimationCurve::Init", &AnimationCurve_Init);
    RegisterInternalCall("OrvelEngine.AnimationCurve::Evaluate", &AnimationCurve_Evaluate);
    RegisterInternalCall("OrvelEngine.AnimationCurve::Cleanup", &AnimationCurve_Cleanup);
}

const bool s_AnimationCurveBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterAnimationCurveBindings);
    return true;
}();
} // namespace
