#include "ScriptAPI/MonoBehaviour.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Behaviour, Component, "OrvelEngine.dll", "OrvelEngine", "Behaviour") {}

bool Behaviour::get_enabled()
{
    return ORVEL_ICALL(bool (*)(Behaviour*), "OrvelEngine.Behaviour::get_enabled()")(this);
}

void Behaviour::set_enabled(bool value)
{
    ORVEL_ICALL(void (*)(Behaviour*, bool), "OrvelEngine.Behaviour::set_enabled(System.Boolean)")(this, value);
}

bool Behaviour::get_isActiveAndEnabled()
{
    return ORVEL_ICALL(bool (*)(Behaviour*), "OrvelEngine.Behaviour::get_isActiveAndEnabled()")(this);
}

ORVEL_DEFINE_CLASS(MonoBehaviour, Behaviour, "OrvelEngine.dll", "OrvelEngine", "MonoBehaviour") {}
ORVEL_DEFINE_CLASS(ScriptableObject, Object, "OrvelEngine.dll", "OrvelEngine", "ScriptableObject") {}
} // namespace OrvelEngine
