#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Behaviour, Component, "OrvelEngine.dll", "OrvelEngine", "Behaviour") {}
ORVEL_DEFINE_CLASS(MonoBehaviour, Behaviour, "OrvelEngine.dll", "OrvelEngine", "MonoBehaviour") {}
ORVEL_DEFINE_CLASS(ScriptableObject, Object, "OrvelEngine.dll", "OrvelEngine", "ScriptableObject") {}
} // namespace OrvelEngine
