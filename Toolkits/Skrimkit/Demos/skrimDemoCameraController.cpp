#include "Toolkits/Skrimkit/Demos/skrimDemoCameraController.h"

#include <limits>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

namespace Skrimkit
{
using managed::Ref;
using OrvelEngine::Mathf;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimDemoCameraController, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimDemoCameraController") {}

namespace
{
constexpr float kMoveSeconds = 0.5f;
constexpr float kTumbleDegreesPerSecond = 360.0f;
} // namespace

void skrimDemoCameraController::Ctor()
{
    atFirst = true;
    spinners = managed::Array<Transform>::New(0);
}

void skrimDemoCameraController::Start()
{
    firstPosition = managed::NullCheck(movingTransform.Get())->get_localPosition();
    secondPosition = firstPosition - managed::NullCheck(offsetMarker.Get())->get_localPosition();
}

void skrimDemoCameraController::Update()
{
    if (OrvelEngine::Input::GetMouseButtonDown(0) && !moving)
    {
        Ref<OrvelEngine::Camera> camera = OrvelEngine::Camera::get_main();
        OrvelEngine::Ray ray = managed::NullCheck(camera.Get())->ScreenPointToRay(OrvelEngine::Input::get_mousePosition());
        if (!OrvelEngine::Physics::Raycast(ray, std::numeric_limits<float>::infinity()))
        {
            StartCoroutine(atFirst ? MoveBetweenRoutine(firstPosition, secondPosition) : MoveBetweenRoutine(secondPosition, firstPosition));
            atFirst = !atFirst;
        }
    }
    float degrees = OrvelEngine::Time::get_deltaTime() * kTumbleDegreesPerSecond;
    for (Ref<Transform> spinner : *spinners)
        if (spinner != nullptr)
            spinner->Rotate(OrvelEngine::Random::get_insideUnitSphere(), degrees);
}

managed::Enumerator skrimDemoCameraController::MoveBetweenRoutine(Vector3 from, Vector3 to)
{
    Ref<skrimDemoCameraController> keep(this);
    moving = true;
    for (float elapsed = 0.0f; elapsed < kMoveSeconds; elapsed += OrvelEngine::Time::get_deltaTime())
    {
        movingTransform->set_localPosition(Vector3::Lerp(from, to, Mathf::SmoothStep(0.0f, 1.0f, Mathf::Clamp01(elapsed / kMoveSeconds))));
        co_yield nullptr;
    }
    movingTransform->set_localPosition(to);
    moving = false;
}
} // namespace Skrimkit
