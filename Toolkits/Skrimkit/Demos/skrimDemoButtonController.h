#pragma once
// Spins its object about the up axis at the speed the scene's buttons choose, in degrees a second of game time.
#include "ScriptAPI/MonoBehaviour.h"

namespace Skrimkit
{
class skrimDemoButtonController : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimDemoButtonController)
public:
    ORVEL_DECLARE_FIELD(spinSpeed, float);

    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(SpinForward, void());
    ORVEL_DECLARE_METHOD(SpinBackward, void());
    ORVEL_DECLARE_METHOD(StopSpin, void());
};

// Reloads the level that is loaded now, by its build index, in the background.
class skrimDemoReloadController : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimDemoReloadController)
public:
    ORVEL_DECLARE_METHOD(ReloadLevel, void());
};
} // namespace Skrimkit
