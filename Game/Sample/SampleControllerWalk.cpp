#include "Game/Sample/SampleControllerWalk.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleControllerWalk, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleControllerWalk") {}

namespace
{
constexpr float kWalkerSinkSpeed = 2.0f; // units a second: keeps the walker on what it stands on

void WalkerLog(const char* line)
{
    Ref<System::String> text = System::String::New(line);
    Debug::Log(text.Get());
}
} // namespace

void SampleControllerWalk::Update()
{
    Ref<CharacterController> controller = GetComponent<CharacterController>();
    if (controller == nullptr)
        return;
    const float dt = Time::get_deltaTime();
    const float distance = m_WalkSpeed * m_WalkSeconds;
    float dx = 0.0f;
    if (Time::get_time() >= m_WalkAfter && m_Walked < distance)
    {
        dx = std::min(m_WalkSpeed * dt, distance - m_Walked);
        m_Walked = m_Walked + dx;
    }
    controller->Move(Vector3(dx, -kWalkerSinkSpeed * dt, 0.0f));
    if (m_StandLogged || m_Walked < distance)
        return;
    m_StandLogged = true;
    char line[96];
    const float foot = get_transform()->get_position().y - m_HalfHeight;
    std::snprintf(line, sizeof line, "Walker: stands at y %.2f on the step's top at %.2f", static_cast<double>(foot),
                  static_cast<double>(m_StepTop));
    WalkerLog(line);
}

void SampleControllerWalk::OnControllerColliderHit(ControllerColliderHit* hit)
{
    if (m_HitLogged || hit == nullptr)
        return;
    Ref<GameObject> other = hit->get_gameObject();
    Ref<System::String> name = other != nullptr ? other->get_name() : nullptr;
    if (name == nullptr || name->ToUtf8() != "Step")
        return;
    m_HitLogged = true;
    WalkerLog("Walker: the controller hit the Step");
}
