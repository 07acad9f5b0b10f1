#pragma once
// The script-side behaviours: Behaviour and MonoBehaviour, the base of every script
// component; and ScriptableObject, the base of scripts without a game object.
#include "ScriptAPI/Component.h"

namespace OrvelEngine
{
class Behaviour : public Component
{
    ORVEL_CLASS(Behaviour)
};

class MonoBehaviour : public Behaviour
{
    ORVEL_CLASS(MonoBehaviour)
};

class ScriptableObject : public Object
{
    ORVEL_CLASS(ScriptableObject)
};
} // namespace OrvelEngine
