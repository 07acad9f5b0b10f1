#include "Toolkits/Waypoints/Examples/SpinDemo.h"

#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace WaypointKit
{
ORVEL_DEFINE_CLASS(SpinDemo, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "SpinDemo") {}

void SpinDemo::Ctor() { spinSpeed = 1.0f; }

void SpinDemo::Update()
{
    get_transform()->Rotate(OrvelEngine::Vector3(1, 0, 0), spinSpeed * 10.0f * OrvelEngine::Time::get_deltaTime());
}
} // namespace WaypointKit
