#include "Game/Shell/ScreenShaker.h"

#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"

using managed::Ref;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(ScreenShaker, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ScreenShaker") {}

void ScreenShaker::Ctor()
{
    interval = 0.002f;
    joltsLeft = kJolts;
    Shaking = false;
}

Ref<ScreenShaker> ScreenShaker::get_Instance()
{
    return s_Instance;
}

void ScreenShaker::set_Instance(ScreenShaker* value)
{
    s_Instance = value;
}

void ScreenShaker::Awake()
{
    s_Instance = this;
}

void ScreenShaker::OnDestroy()
{
    Ref<ScreenShaker> keep(this);  // the static slot may hold the last reference
    if (OrvelEngine::Object::op_Equality(this, s_Instance.Get()))
        s_Instance = nullptr;
}

void ScreenShaker::Start()
{
    if (!OrvelEngine::Object::op_Implicit(target.Get()))
        target = get_transform();
    Ref<OrvelEngine::Transform> moved = target;
    origin = moved->get_position();
    joltsLeft = kJolts;
}

void ScreenShaker::Update()
{
    const float now = OrvelEngine::Time::get_time();
    if (!Shaking || !(now > lastJolt + interval) || joltsLeft <= 0)
        return;
    joltsLeft = joltsLeft - 1;
    const float r = OrvelEngine::Random::Range(-kReach, kReach);
    const float offset = joltsLeft == 1 ? 0.0f : r;
    lastJolt = now;
    Ref<OrvelEngine::Transform> moved = target;
    moved->set_position(Vector3(origin.x + offset, origin.y + offset, origin.z + offset));
    if (joltsLeft == 0)
    {
        moved->set_position(origin);
        joltsLeft = kJolts;
        Shaking = false;
    }
}

bool ScreenShaker::get_Shaking()
{
    return Shaking;
}

void ScreenShaker::set_Shaking(bool value)
{
    Shaking = value;
}
