#include "Game/Data/ParticleScaler.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(ParticleScaler, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ParticleScaler")
{
}

void ParticleScaler::Start()
{
    if (!OrvelEngine::Object::op_Implicit(Root.Get()) || Scale == 1.0f)
        return;
    SetParticles(Root, false, Scale);
}

void ParticleScaler::Apply(bool active)
{
    SetParticles(Root, active, kKeepSize);
}

void ParticleScaler::SetParticles(OrvelEngine::Transform* t, bool active, float scale)
{
    managed::NullCheck(t);
    const int32_t count = t->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<OrvelEngine::Transform> child = t->GetChild(i);
        managed::NullCheck(child.Get());
        Ref<OrvelEngine::ParticleSystem> system = child->GetComponent<OrvelEngine::ParticleSystem>();
        if (OrvelEngine::Object::op_Implicit(system.Get()))
        {
            child->get_gameObject()->SetActive(active);
            if (scale != kKeepSize)
                system->set_startSize(system->get_startSize() * scale);
        }
        SetParticles(child, active, scale);
    }
}
