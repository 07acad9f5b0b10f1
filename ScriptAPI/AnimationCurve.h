#pragma once
// OrvelEngine.AnimationCurve: a script handle on a native keyframed curve, made from an array of keys
// and evaluated by time; freed by the finalizer on the main thread. Keyframe is one key of it.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
struct Keyframe
{
    ORVEL_STRUCT(Keyframe)
    ORVEL_DECLARE_FIELD(time, float);
    ORVEL_DECLARE_FIELD(value, float);
    ORVEL_DECLARE_FIELD(inSlope, float);
    ORVEL_DECLARE_FIELD(outSlope, float);

    Keyframe() = default;
    Keyframe(float inTime, float inValue) : time(inTime), value(inValue), inSlope(0.0f), outSlope(0.0f) {}
    Keyframe(float inTime, float inValue, float inIn, float inOut)
        : time(inTime), value(inValue), inSlope(inIn), outSlope(inOut)
    {
    }
    float get_time() const { return time; }
};

class AnimationCurve : public System::Object
{
    ORVEL_CLASS(AnimationCurve)
public:
    using Keys = managed::Array<Keyframe>;
    // The native curve; the engine's serializer reads the first field as it.
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);

    void Ctor();
    void Ctor(Keys* keys);
    ORVEL_EXPOSE_CONSTRUCTOR(Keys*);
    ORVEL_DECLARE_METHOD(Evaluate, float(float time));
    // A copy of the keys, sorted by time.
    ORVEL_DECLARE_METHOD(GetKeys, managed::Ref<Keys>());
    ORVEL_DECLARE_METHOD(get_length, int32_t());
    void Finalize();

private:
    void Init(Keys* keys);
    void Cleanup();
};
} // namespace OrvelEngine
