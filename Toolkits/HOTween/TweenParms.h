#pragma once
// The script face's tween settings: a path plugin over points (or a plain target value) for one
// property, and how the tween plays.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector3.h"

namespace HOTweenKit
{
class PlugVector3Path : public System::Object
{
    ORVEL_CLASS(PlugVector3Path)
public:
    ORVEL_DECLARE_FIELD(points, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(relative, bool);
    ORVEL_DECLARE_FIELD(pathType, int32_t);  // 0 straight, 1 curved
    ORVEL_DECLARE_FIELD(orientToPath, bool);
    ORVEL_DECLARE_FIELD(lockRotationAxes, int32_t);
    ORVEL_DECLARE_FIELD(lookAhead, float);
    ORVEL_DECLARE_FIELD(lockPositionAxes, int32_t);
    ORVEL_DECLARE_FIELD(closed, bool);

    ORVEL_DECLARE_CONSTRUCTOR(void(managed::Array<OrvelEngine::Vector3>* path, bool isRelative, int32_t type));
    // Each returns the plugin, so calls chain.
    ORVEL_DECLARE_METHOD(OrientToPath, managed::Ref<PlugVector3Path>(int32_t lockAxes, float lookAheadFraction));
    ORVEL_DECLARE_METHOD(LockPosition, managed::Ref<PlugVector3Path>(int32_t lockAxes));
    ORVEL_DECLARE_METHOD(ClosePath, managed::Ref<PlugVector3Path>(bool close));
};

class TweenParms : public System::Object
{
    ORVEL_CLASS(TweenParms)
public:
    ORVEL_DECLARE_FIELD(propertyName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(plugin, managed::Ref<PlugVector3Path>);
    ORVEL_DECLARE_FIELD(endValue, OrvelEngine::Vector3);  // the target of a property given a plain value
    ORVEL_DECLARE_FIELD(autoKill, bool);
    ORVEL_DECLARE_FIELD(paused, bool);
    ORVEL_DECLARE_FIELD(loops, int32_t);
    ORVEL_DECLARE_FIELD(loopType, int32_t);  // 1: there and back
    ORVEL_DECLARE_FIELD(speedBased, bool);
    ORVEL_DECLARE_FIELD(easeType, int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(Prop, managed::Ref<TweenParms>(System::String* name, PlugVector3Path* path));
    managed::Ref<TweenParms> Prop(System::String* name, OrvelEngine::Vector3 value);
    ORVEL_DECLARE_METHOD(AutoKill, managed::Ref<TweenParms>(bool kill));
    ORVEL_DECLARE_METHOD(Paused, managed::Ref<TweenParms>(bool pause));
    ORVEL_DECLARE_METHOD(Loops, managed::Ref<TweenParms>(int32_t count, int32_t type));
    ORVEL_DECLARE_METHOD(SpeedBased, managed::Ref<TweenParms>());
    ORVEL_DECLARE_METHOD(Ease, managed::Ref<TweenParms>(int32_t type));
};
} // namespace HOTweenKit
