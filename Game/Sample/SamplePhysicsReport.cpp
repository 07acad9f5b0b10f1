#include "Game/Sample/SamplePhysicsReport.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/RaycastHit.h"
#include "ScriptAPI/Physics/Rigidbody.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SamplePhysicsReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SamplePhysicsReport") {}

namespace
{
Vector3 PositionOf(const char* name)
{
    Ref<GameObject> found = GameObject::Find(System::String::New(name).Borrow());
    return found != nullptr ? found->get_transform()->get_position() : Vector3(0.0f, -1000.0f, 0.0f);
}

void PhysicsReport(const char* format, float value)
{
    char line[96];
    std::snprintf(line, sizeof line, format, static_cast<double>(value));
    Ref<System::String> text = System::String::New(line);
    Debug::Log(text.Get());
}
} // namespace

void SamplePhysicsReport::Start()
{
    m_Start = get_transform()->get_position();
    m_BoxStart = PositionOf("Loose Box");
}

void SamplePhysicsReport::FixedUpdate()
{
    if (m_Pushed >= m_PushSpeed * m_PushSeconds)
        return;
    m_Pushed = m_Pushed + m_PushSpeed * Time::get_fixedDeltaTime();
    Ref<Rigidbody> body = GetComponent<Rigidbody>();
    if (body != nullptr)
        body->MovePosition(m_Start + Vector3(m_Pushed, 0.0f, 0.0f));
}

void SamplePhysicsReport::Update()
{
    if (m_Reported || Time::get_time() < m_ReportAfter)
        return;
    m_Reported = true;
    PhysicsReport("Ball: rests %.2f above the floor", PositionOf("Ball").y - m_FloorTop);
    PhysicsReport("Push: the box moved %.2f", (PositionOf("Loose Box") - m_BoxStart).get_magnitude());
    PhysicsReport("Leg: stands %.2f above the floor", PositionOf("Leg Body").y - m_FloorTop);
    // The ramp's mesh collider: a ray straight down onto its slope, then the ball that rolled down it.
    RaycastHit hit{};
    if (Physics::Raycast(Vector3(-1.5f, 5.0f, 4.5f), Vector3(0.0f, -1.0f, 0.0f), hit, 10.0f,
                         Physics::DefaultRaycastLayers))
        PhysicsReport("Ramp: the ray hit triangle %.0f", float(hit.get_triangleIndex()));
    else
        PhysicsReport("Ramp: the ray missed (%.0f)", 0.0f);
    PhysicsReport("Ramp: the ball rests at x %.2f, past the foot at 0", PositionOf("Ramp Ball").x);
}
