// The root's conversions: UI and world points, durations as text, request keys.
#include <atomic>
#include <string>

#include "Game/Shell/AppRoot.h"
#include "Platform/Bcl/DateTime.h"
#include "Platform/Bcl/Random.h"
#include "Platform/Managed/MakeOnce.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/UICamera.h"

using managed::Ref;
using OrvelEngine::Camera;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;

OrvelEngine::Vector3 AppRoot::UIToWorld(GameObject* target)
{
    Vector3 position = managed::NullCheck(target)->get_transform()->get_position();
    Ref<Camera> uiCamera = UICamera::eventCamera;
    Vector3 viewport = managed::NullCheck(uiCamera.Get())->WorldToViewportPoint(position);
    Ref<Camera> mainCamera = Camera::get_main();
    return managed::NullCheck(mainCamera.Get())->ViewportToWorldPoint(viewport);
}

OrvelEngine::Vector3 AppRoot::WorldToUI(GameObject* target)
{
    Vector3 position = managed::NullCheck(target)->get_transform()->get_position();
    Ref<Camera> mainCamera = Camera::get_main();
    Vector3 viewport = managed::NullCheck(mainCamera.Get())->WorldToViewportPoint(position);
    viewport.z = 0.0f;
    Ref<Camera> uiCamera = UICamera::eventCamera;
    return managed::NullCheck(uiCamera.Get())->ViewportToWorldPoint(viewport);
}

Ref<System::String> AppRoot::FormatDuration(int32_t seconds)
{
    const int32_t rest = seconds % 3600;
    const int32_t minutes = rest / 60;
    const int32_t secs = rest % 60;
    std::string text = std::to_string(seconds / 3600);
    text += kDurationSeparator;
    if (rest < 600)
        text += '0';
    text += std::to_string(minutes);
    text += kDurationSeparator;
    if (secs < 10)
        text += '0';
    text += std::to_string(secs);
    return System::String::New(text);
}

namespace
{
// One generator for the process, seeded once: a generator per call, seeded from the tick count,
// repeats its keys within one tick.
std::atomic<System::Random*> g_AppRootKeyRandom{nullptr};
} // namespace

Ref<System::String> AppRoot::NewRequestKey()
{
    System::Random* random = managed::MakeOnce(g_AppRootKeyRandom, [] { return managed::New<System::Random>(); });
    Ref<System::String> format = System::String::New(kRequestKeyFormat);
    Ref<System::String> stamp = System::DateTime::get_Now().ToString(format);
    Ref<System::String> number = System::String::New(std::to_string(random->Next(1000, 9999)));
    return System::String::Concat(stamp, number);
}
