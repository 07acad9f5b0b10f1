#pragma once
// The script-side behaviours: Behaviour and MonoBehaviour, the base of every script
// component; and ScriptableObject, the base of scripts without a game object.
#include "ScriptAPI/Component.h"

namespace OrvelEngine
{
class Behaviour : public Component
{
    ORVEL_CLASS(Behaviour)
public:
    bool get_enabled();
    ORVEL_EXPOSE(get_enabled);
    // Enabling on an active game object calls OnEnable; disabling an added behaviour, OnDisable.
    void set_enabled(bool value);
    ORVEL_EXPOSE(set_enabled);
    // True only once the behaviour has joined its managers: enabled on an active game object.
    bool get_isActiveAndEnabled();
    ORVEL_EXPOSE(get_isActiveAndEnabled);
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
