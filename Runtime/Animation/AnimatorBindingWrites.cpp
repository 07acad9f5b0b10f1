// Evaluated values copied to their targets: transform channels raise change flags for one flush later,
// floats and object references go through their curve targets with one notification per changed object.
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Runtime/Scene/Transform.h"

using Orvel::Transform;
using Torsade::ValueArray;
using Torsade::float4;

namespace
{
void WriteChannel(Transform& transform, int32_t kind, const ValueArray& values, int32_t number)
{
    if (number < 0)
        return;
    const uint32_t n = uint32_t(number);
    if (kind == 1 && n < values.m_PositionValues.size)
    {
        const float4& p = values.m_PositionValues[n];
        transform.SetLocalPositionDeferred(Vector3f(p.x, p.y, p.z));
    }
    else if (kind == 2 && n < values.m_QuaternionValues.size)
    {
        const float4 q = normalize(values.m_QuaternionValues[n]);
        transform.SetLocalRotationDeferred(Quaternionf(q.x, q.y, q.z, q.w));
    }
    else if (kind == 3 && n < values.m_ScaleValues.size)
    {
        const float4& s = values.m_ScaleValues[n];
        transform.SetLocalScaleDeferred(Vector3f(s.x, s.y, s.z));
    }
}

template <class Write>
void WriteTargets(const CurveTarget* targets, uint32_t count, Write write)
{
    Object* pending = nullptr;
    for (uint32_t i = 0; i < count; ++i)
    {
        const CurveTarget& target = targets[i];
        if (target.kind == CurveTarget::kUnbound || !write(target, i))
            continue;
        if (target.target != pending)
        {
            if (pending != nullptr)
                NotifyAnimatedObjectChanged(*pending);
            pending = target.target;
        }
    }
    if (pending != nullptr)
        NotifyAnimatedObjectChanged(*pending);
}
} // namespace

namespace AnimatorBindings
{
void SetTransformValues(const AnimatorGenericBindings& bindings, const ValueArray& values, const Transform* skip)
{
    int32_t numbers[4] = {-1, -1, -1, -1};
    for (uint32_t i = 0; i < bindings.transformTargetCount; ++i)
    {
        const CurveTarget& target = bindings.transformTargets[i];
        if (target.kind < 1 || target.kind > 3)
            continue;
        const int32_t number = ++numbers[target.kind];
        if (target.target == nullptr || target.target == skip)
            continue;
        WriteChannel(*static_cast<Transform*>(target.target), target.kind, values, number);
    }
}

bool HasRootBindings(const AnimatorGenericBindings& bindings)
{
    return bindings.rootPositionIndex != -1 || bindings.rootRotationIndex != -1 || bindings.rootScaleIndex != -1;
}

void SetRootValues(const AnimatorGenericBindings& bindings, const ValueArray& values, Transform& root)
{
    WriteChannel(root, 1, values, bindings.rootPositionIndex);
    WriteChannel(root, 2, values, bindings.rootRotationIndex);
    WriteChannel(root, 3, values, bindings.rootScaleIndex);
    root.FlushPendingChanges();
}

void SetGenericFloatValues(const AnimatorGenericBindings& bindings, const ValueArray& values)
{
    WriteTargets(bindings.floatTargets, bindings.floatTargetCount, [&](const CurveTarget& target, uint32_t i) {
        return i < values.m_FloatValues.size && SetCurveTargetFloatValue(target, values.m_FloatValues[i]);
    });
}

void SetGenericPPtrValues(const AnimatorGenericBindings& bindings, const ValueArray& values)
{
    WriteTargets(bindings.objectTargets, bindings.objectTargetCount, [&](const CurveTarget& target, uint32_t i) {
        return i < values.m_IntValues.size && SetCurveTargetPPtrValue(target, values.m_IntValues[i]);
    });
}
} // namespace AnimatorBindings
