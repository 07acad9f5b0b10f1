#include "Game/Fishing/Spinner.h"

#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

ORVEL_DEFINE_CLASS(Spinner, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "Spinner") {}

void Spinner::Ctor()
{
}

void Spinner::Update()
{
    managed::Ref<OrvelEngine::Transform> turned = get_transform();
    OrvelEngine::Vector3 euler = turned->get_localEulerAngles();
    euler.z += kDegreesPerSecond * OrvelEngine::Time::get_deltaTime();
    turned->set_localEulerAngles(euler);
}
