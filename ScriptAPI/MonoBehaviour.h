#pragma once
// The script-side components: Component, Behaviour and MonoBehaviour, the base of every script
// component; and ScriptableObject, the base of scripts without a game object.
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
class Component : public Object
{
    ORVEL_CLASS(Component)
};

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
