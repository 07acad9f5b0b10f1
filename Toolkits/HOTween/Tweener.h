#pragma once
// The script face of one path tween: play, pause, kill, time scale, the part of the path it walks,
// and an enumerator that a coroutine waits on until the tween completes.
#include <cstdint>
#include <memory>

#include "Platform/Managed/Coroutine.h"
#include "Platform/Tween/PathTween.h"
#include "ScriptAPI/Object.h"

namespace HOTweenKit
{
class Tweener : public System::Object
{
    ORVEL_CLASS(Tweener)
public:
    ORVEL_DECLARE_FIELD(target, managed::Ref<OrvelEngine::Object>);
    ORVEL_UNTRACED(core, std::shared_ptr<tween::PathTween>);

    ORVEL_DECLARE_METHOD(Play, void());
    ORVEL_DECLARE_METHOD(Pause, void());
    ORVEL_DECLARE_METHOD(Kill, void());
    ORVEL_DECLARE_METHOD(get_isPaused, bool());
    ORVEL_DECLARE_METHOD(get_isComplete, bool());
    ORVEL_DECLARE_METHOD(get_destroyed, bool());
    ORVEL_DECLARE_METHOD(get_timeScale, float());
    ORVEL_DECLARE_METHOD(set_timeScale, void(float value));
    // Points a and b of the path (-1: its start, resp. end); an index off the path logs an error
    // and changes nothing.
    ORVEL_DECLARE_METHOD(UsePartialPath, managed::Ref<Tweener>(int32_t a, int32_t b));
    // Ends when the tween completes or is killed; a paused tween keeps it waiting.
    ORVEL_DECLARE_METHOD(WaitForCompletion, managed::Enumerator());
};
} // namespace HOTweenKit
