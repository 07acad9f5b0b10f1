#include "Toolkits/Skrimkit/Demos/skrimDemoButtonController.h"

#include "ScriptAPI/Application.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
ORVEL_DEFINE_CLASS(skrimDemoButtonController, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimDemoButtonController") {}
ORVEL_DEFINE_CLASS(skrimDemoReloadController, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimDemoReloadController") {}

namespace
{
constexpr float kSpinDegreesPerSecond = 4.0f;
}

void skrimDemoButtonController::Update()
{
    get_transform()->Rotate(OrvelEngine::Vector3(0, 1, 0), spinSpeed * OrvelEngine::Time::get_deltaTime());
}

void skrimDemoButtonController::SpinForward() { spinSpeed = kSpinDegreesPerSecond; }
void skrimDemoButtonController::SpinBackward() { spinSpeed = -kSpinDegreesPerSecond; }
void skrimDemoButtonController::StopSpin() { spinSpeed = 0.0f; }

void skrimDemoReloadController::ReloadLevel()
{
    OrvelEngine::Application::LoadLevelAsync(nullptr, OrvelEngine::Application::get_loadedLevel(), false, false);
}
} // namespace Skrimkit
