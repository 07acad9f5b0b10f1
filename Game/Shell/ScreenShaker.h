#pragma once
// ScreenShaker: when asked, jolts its target 20 times at random around where it stood at start, then
// puts it back. The scene's shaker is reached through the static Instance.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class ScreenShaker : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ScreenShaker)
public:
    static constexpr int32_t kJolts = 20;
    static constexpr float kReach = 2.0f;

    ORVEL_DECLARE_STATIC_FIELD(s_Instance, managed::Ref<ScreenShaker>);
    ORVEL_DECLARE_FIELD(target, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(origin, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(interval, float);
    ORVEL_DECLARE_FIELD(joltsLeft, int32_t);
    ORVEL_DECLARE_FIELD(lastJolt, float);
    ORVEL_DECLARE_FIELD(Shaking, bool);

    void Ctor();
    ORVEL_DECLARE_STATIC_METHOD(get_Instance, managed::Ref<ScreenShaker>());
    ORVEL_DECLARE_STATIC_METHOD(set_Instance, void(ScreenShaker* value));
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(get_Shaking, bool());
    // Raising it during a shake changes nothing: the shake runs to its end.
    ORVEL_DECLARE_METHOD(set_Shaking, void(bool value));
};
