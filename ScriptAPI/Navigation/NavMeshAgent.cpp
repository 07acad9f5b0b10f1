#include "ScriptAPI/Navigation/NavMeshAgent.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(NavMeshAgent, Behaviour, "OrvelEngine.dll", "OrvelEngine", "NavMeshAgent")
{
    c.Sealed();
}

bool NavMeshAgent::SetDestination(Vector3 target)
{
    return ORVEL_ICALL(bool (*)(NavMeshAgent*, Vector3*),
                       "OrvelEngine.NavMeshAgent::INTERNAL_CALL_SetDestination(OrvelEngine.NavMeshAgent,"
                       "OrvelEngine.Vector3&)")(this, &target);
}

Vector3 NavMeshAgent::get_destination()
{
    Vector3 value;
    ORVEL_ICALL(void (*)(NavMeshAgent*, Vector3*), "OrvelEngine.NavMeshAgent::INTERNAL_get_destination(OrvelEngine.Vector3&)")(
        this, &value);
    return value;
}

void NavMeshAgent::set_destination(Vector3 value) { SetDestination(value); }

float NavMeshAgent::get_remainingDistance()
{
    return ORVEL_ICALL(float (*)(NavMeshAgent*), "OrvelEngine.NavMeshAgent::get_remainingDistance()")(this);
}

Vector3 NavMeshAgent::get_velocity()
{
    Vector3 value;
    ORVEL_ICALL(void (*)(NavMeshAgent*, Vector3*), "OrvelEngine.NavMeshAgent::INTERNAL_get_velocity(OrvelEngine.Vector3&)")(
        this, &value);
    return value;
}

void NavMeshAgent::Stop() { ORVEL_ICALL(void (*)(NavMeshAgent*), "OrvelEngine.NavMeshAgent::Stop()")(this); }

void NavMeshAgent::Resume() { ORVEL_ICALL(void (*)(NavMeshAgent*), "OrvelEngine.NavMeshAgent::Resume()")(this); }

bool NavMeshAgent::Warp(Vector3 target)
{
    return ORVEL_ICALL(bool (*)(NavMeshAgent*, Vector3*),
                       "OrvelEngine.NavMeshAgent::INTERNAL_CALL_Warp(OrvelEngine.NavMeshAgent,OrvelEngine.Vector3&)")(
        this, &target);
}
} // namespace OrvelEngine
