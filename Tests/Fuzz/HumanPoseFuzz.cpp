// libFuzzer target over the humanoid runtime: the first byte picks a file read or an in-memory copy, the
// next two give the length of an avatar body as stored, and what follows it fills a human pose, its goal
// and look-at weights and targets, and the root transform. An avatar the load check passes goes through
// the retargeting, the limb twists and the goal pass with those values. The sanitizers watch every read
// and write; on an avatar of moderate values, finite input must give finite poses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/HumanGoals.h"
#include "Runtime/Animation/Torsade/HumanRetarget.h"
#include "Runtime/Animation/Torsade/LimbTwist.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/SkeletonPoseRecords.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

namespace
{
using namespace Torsade;

// Fuzzed floats: finite, within ±bound.
class FloatSource
{
public:
    FloatSource(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    float Next(float bound)
    {
        float value = 0.0f;
        if (m_At + 4 <= m_Size)
        {
            std::memcpy(&value, m_Data + m_At, 4);
            m_At += 4;
        }
        if (!std::isfinite(value))
            return 0.0f;
        return std::fmax(-bound, std::fmin(bound, value));
    }
    float4 Next4(float bound) { return {Next(bound), Next(bound), Next(bound), Next(bound)}; }
    // A unit quaternion from the next four numbers; too short a vector to normalise (the bytes ran out, or they
    // are all but zero) gives no rotation, since the engine is only ever handed unit rotations.
    float4 NextRotation()
    {
        const float4 q = Next4(1.0f);
        if (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 1e-6f)
            return {0.0f, 0.0f, 0.0f, 1.0f};
        return normalize(q);
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
};

bool Within(float value, float bound) { return std::fabs(value) <= bound; }
bool Within(const float4& v, float bound) { return Within(v.x, bound) && Within(v.y, bound) && Within(v.z, bound) && Within(v.w, bound); }
bool Unitish(const float4& q)
{
    const float length = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return length > 0.25f && length < 4.0f;
}
// A limit of 0 maps to 0; a tiny one would turn an angle into an overflow.
bool LimitSound(float limit) { return limit == 0.0f || (std::fabs(limit) >= 1e-3f && std::fabs(limit) <= 10.0f); }

// Whether the avatar's numbers are those of a body: moderate lengths, scales, limits and masses.
bool Moderate(const Human& human)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    for (const Axes& axes : skeleton.m_AxesArray)
    {
        if (!Unitish(axes.m_PreQ) || !Unitish(axes.m_PostQ) || !Within(axes.m_Length, 100.0f))
            return false;
        for (float limit : {axes.m_Limit.m_Min.x, axes.m_Limit.m_Min.y, axes.m_Limit.m_Min.z, axes.m_Limit.m_Max.x,
                            axes.m_Limit.m_Max.y, axes.m_Limit.m_Max.z})
            if (!LimitSound(limit))
                return false;
    }
    const SkeletonPose& reference = *human.m_SkeletonPose;
    for (const xform& x : reference.m_X)
        if (!Within(x.t, 100.0f) || !Unitish(x.q) || !Within(x.s, 10.0f) || std::fabs(x.s.x) < 0.1f ||
            std::fabs(x.s.y) < 0.1f || std::fabs(x.s.z) < 0.1f)
            return false;
    float mass = 0.0f;
    for (float m : human.m_HumanBoneMass)
    {
        if (!(m >= 0.0f) || m > 100.0f)
            return false;
        mass += m;
    }
    return (mass == 0.0f || mass > 1e-3f) && Within(human.m_Scale, 10.0f) && Within(human.m_ArmStretch, 1.0f) &&
           Within(human.m_LegStretch, 1.0f) && Within(human.m_ArmTwist, 10.0f) && Within(human.m_ForeArmTwist, 10.0f) &&
           Within(human.m_UpperLegTwist, 10.0f) && Within(human.m_LegTwist, 10.0f) && Unitish(human.m_RootX.q);
}

bool Finite(const SkeletonPose& pose)
{
    for (const xform& x : pose.m_X)
        for (float lane : {x.t.x, x.t.y, x.t.z, x.q.x, x.q.y, x.q.z, x.q.w, x.s.x, x.s.y, x.s.z})
            if (!std::isfinite(lane))
                return false;
    return true;
}

void Exercise(const Human& human, FloatSource& in)
{
    memory::TorsadeAllocator allocator(kMemAnimation);
    const Skeleton& skeleton = *human.m_Skeleton;
    SkeletonPose* local = NewSkeletonPose(skeleton, allocator);
    SkeletonPose* global = NewSkeletonPose(skeleton, allocator);
    SkeletonPose* scratch = NewSkeletonPose(skeleton, allocator);
    HumanPose source, result;
    source.m_RootX.t = in.Next4(10.0f);
    source.m_RootX.q = in.NextRotation();
    for (float& muscle : source.m_DoFArray)
        muscle = in.Next(2.0f);
    for (float& finger : source.m_LeftHandPose.m_DoFArray)
        finger = in.Next(2.0f);
    xform x;
    x.t = in.Next4(10.0f);
    x.q = in.NextRotation();
    HumanPoseToSkeletonPose(human, source, nullptr, x, result, *local, *global);
    for (HumanGoal& goal : result.m_GoalArray)
    {
        goal.m_X.t = in.Next4(10.0f);
        goal.m_X.q = in.NextRotation();
        goal.m_WeightT = in.Next(2.0f);
        goal.m_WeightR = in.Next(2.0f);
    }
    result.m_LookAtPosition = in.Next4(10.0f);
    result.m_LookAtWeight = in.Next4(2.0f);
    PoseToGlobal(skeleton, *local, *global);
    SolveHumanGoals(human, result, *local, *global, *scratch);
    ApplyLimbTwists(human, *local, *scratch);
    PoseToGlobal(skeleton, *local, *global);
    if (Moderate(human) && !(Finite(*local) && Finite(*global)))
        __builtin_trap();
    FreeSkeletonPose(scratch, allocator);
    FreeSkeletonPose(global, allocator);
    FreeSkeletonPose(local, allocator);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const UInt32 flags = (data[0] & 1) != 0 ? UInt32(kSerializeForCopy) : UInt32(kReadWriteFromSerializedFile);
    const size_t length = std::min(size - 3, size_t(data[1]) | (size_t(data[2]) << 8));
    const std::vector<UInt8> body(data + 3, data + 3 + length);
    Avatar* avatar =
        static_cast<Avatar*>(Object::CreateObjectByClassID(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    ReadObjectFromMemory(*avatar, body, flags);
    avatar->FinishLoad(0);
    const AvatarConstant* constant = avatar->GetAvatarConstant();
    const Human* human = constant != nullptr ? constant->m_Human.Get() : nullptr;
    if (human != nullptr && !human->m_Skeleton.IsNull() && human->m_Skeleton->m_Count > 0 && !human->m_SkeletonPose.IsNull())
    {
        FloatSource floats(data + 3 + length, size - 3 - length);
        Exercise(*human, floats);
    }
    DeleteObjectImmediately(avatar);
    return 0;
}
