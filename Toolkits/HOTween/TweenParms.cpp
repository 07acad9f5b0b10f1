#include "Toolkits/HOTween/TweenParms.h"

namespace HOTweenKit
{
using managed::Ref;

ORVEL_DEFINE_CLASS(PlugVector3Path, System::Object, "Assembly-CSharp-firstpass.dll", "", "PlugVector3Path") {}
ORVEL_DEFINE_CLASS(TweenParms, System::Object, "Assembly-CSharp-firstpass.dll", "", "TweenParms") {}

void PlugVector3Path::Ctor(managed::Array<OrvelEngine::Vector3>* path, bool isRelative, int32_t type)
{
    points = Ref<managed::Array<OrvelEngine::Vector3>>(path);
    relative = isRelative;
    pathType = type;
    lookAhead = 0.0001f;
}

Ref<PlugVector3Path> PlugVector3Path::OrientToPath(int32_t lockAxes, float lookAheadFraction)
{
    orientToPath = true;
    lockRotationAxes = lockAxes;
    lookAhead = lookAheadFraction;
    return Ref<PlugVector3Path>(this);
}

Ref<PlugVector3Path> PlugVector3Path::LockPosition(int32_t lockAxes)
{
    lockPositionAxes = lockAxes;
    return Ref<PlugVector3Path>(this);
}

Ref<PlugVector3Path> PlugVector3Path::ClosePath(bool close)
{
    closed = close;
    return Ref<PlugVector3Path>(this);
}

void TweenParms::Ctor()
{
    autoKill = true;
    loops = 1;
}

Ref<TweenParms> TweenParms::Prop(System::String* name, PlugVector3Path* path)
{
    propertyName = Ref<System::String>(name);
    plugin = Ref<PlugVector3Path>(path);
    return Ref<TweenParms>(this);
}

Ref<TweenParms> TweenParms::Prop(System::String* name, OrvelEngine::Vector3 value)
{
    propertyName = Ref<System::String>(name);
    plugin = nullptr;
    endValue = value;
    return Ref<TweenParms>(this);
}

Ref<TweenParms> TweenParms::AutoKill(bool kill)
{
    autoKill = kill;
    return Ref<TweenParms>(this);
}

Ref<TweenParms> TweenParms::Paused(bool pause)
{
    paused = pause;
    return Ref<TweenParms>(this);
}

Ref<TweenParms> TweenParms::Loops(int32_t count, int32_t type)
{
    loops = count;
    loopType = type;
    return Ref<TweenParms>(this);
}

Ref<TweenParms> TweenParms::SpeedBased()
{
    speedBased = true;
    return Ref<TweenParms>(this);
}

Ref<TweenParms> TweenParms::Ease(int32_t type)
{
    easeType = type;
    return Ref<TweenParms>(this);
}
} // namespace HOTweenKit
