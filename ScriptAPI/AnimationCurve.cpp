#include "ScriptAPI/AnimationCurve.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Keyframe, "OrvelEngine.dll", "OrvelEngine", "Keyframe") {}

// Freeing the native curve is engine work: the finalizer runs on the main thread.
ORVEL_DEFINE_CLASS(AnimationCurve, System::Object, "OrvelEngine.dll", "OrvelEngine", "AnimationCurve")
{
    c.Sealed();
    c.Finalizer<&AnimationCurve::Finalize>(true);
}

void AnimationCurve::Ctor()
{
    Init(nullptr);
}

void AnimationCurve::Ctor(Keys* keys)
{
    Init(keys);
}

void AnimationCurve::Init(Keys* keys)
{
    ORVEL_ICALL(void (*)(AnimationCurve*, Keys*), "OrvelEngine.AnimationCurve::Init(OrvelEngine.Keyframe[])")(this, keys);
}

float AnimationCurve::Evaluate(float time)
{
    return ORVEL_ICALL(float (*)(AnimationCurve*, float), "OrvelEngine.AnimationCurve::Evaluate(System.Single)")(this, time);
}

managed::Ref<AnimationCurve::Keys> AnimationCurve::GetKeys()
{
    // The engine hands back an untyped array of keys.
    managed::Ref<System::Array> keys =
        ORVEL_ICALL(managed::Ref<System::Array> (*)(AnimationCurve*), "OrvelEngine.AnimationCurve::GetKeys()")(this);
    return managed::Ref<Keys>(static_cast<Keys*>(keys.Detach()), managed::kAdopt);
}

int32_t AnimationCurve::get_length()
{
    return ORVEL_ICALL(int32_t (*)(AnimationCurve*), "OrvelEngine.AnimationCurve::get_length()")(this);
}

void AnimationCurve::Cleanup()
{
    ORVEL_ICALL(void (*)(AnimationCurve*), "OrvelEngine.AnimationCurve::Cleanup()")(this);
}

// Nothing a finalizer throws may escape it.
void AnimationCurve::Finalize()
{
    try
    {
        Cleanup();
    }
    catch (const managed::ManagedException&)
    {
    }
}
} // namespace OrvelEngine
