#include "ScriptAPI/ParticleSystem.h"

#include <vector>

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/GameObject.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(ParticleSystem, Component, "OrvelEngine.dll", "OrvelEngine", "ParticleSystem") {}
ORVEL_DEFINE_CLASS(ParticleSystemRenderer, Renderer, "OrvelEngine.dll", "OrvelEngine", "ParticleSystemRenderer") {}

float ParticleSystem::get_startDelay()
{
    return ORVEL_ICALL(float (*)(ParticleSystem*), "OrvelEngine.ParticleSystem::get_startDelay()")(this);
}

bool ParticleSystem::get_isPlaying()
{
    return ORVEL_ICALL(bool (*)(ParticleSystem*), "OrvelEngine.ParticleSystem::get_isPlaying()")(this);
}

float ParticleSystem::get_startSize()
{
    return ORVEL_ICALL(float (*)(ParticleSystem*), "OrvelEngine.ParticleSystem::get_startSize()")(this);
}

void ParticleSystem::set_startSize(float value)
{
    ORVEL_ICALL(void (*)(ParticleSystem*, float), "OrvelEngine.ParticleSystem::set_startSize(System.Single)")(this,
                                                                                                            value);
}

void ParticleSystem::Internal_Play()
{
    ORVEL_ICALL(void (*)(ParticleSystem*), "OrvelEngine.ParticleSystem::Internal_Play()")(this);
}

void ParticleSystem::Internal_Clear()
{
    ORVEL_ICALL(void (*)(ParticleSystem*), "OrvelEngine.ParticleSystem::Internal_Clear()")(this);
}

bool ParticleSystem::Internal_IsAlive()
{
    return ORVEL_ICALL(bool (*)(ParticleSystem*), "OrvelEngine.ParticleSystem::Internal_IsAlive()")(this);
}

void ParticleSystem::Play(bool withChildren)
{
    if (!withChildren)
    {
        Internal_Play();
        return;
    }
    Ref<managed::Array<ParticleSystem>> systems = CollectSystems(this);
    for (Ref<ParticleSystem> system : *managed::NullCheck(systems.Get()))
        managed::NullCheck(system.Get())->Internal_Play();
}

void ParticleSystem::Clear(bool withChildren)
{
    if (!withChildren)
    {
        Internal_Clear();
        return;
    }
    Ref<managed::Array<ParticleSystem>> systems = CollectSystems(this);
    for (Ref<ParticleSystem> system : *managed::NullCheck(systems.Get()))
        managed::NullCheck(system.Get())->Internal_Clear();
}

bool ParticleSystem::IsAlive(bool withChildren)
{
    if (!withChildren)
        return Internal_IsAlive();
    Ref<managed::Array<ParticleSystem>> systems = CollectSystems(this);
    for (Ref<ParticleSystem> system : *managed::NullCheck(systems.Get()))
        if (managed::NullCheck(system.Get())->Internal_IsAlive())
            return true;
    return false;
}

Ref<managed::Array<ParticleSystem>> ParticleSystem::CollectSystems(ParticleSystem* root)
{
    if (!Object::op_Implicit(root))
        return nullptr;
    Ref<SystemList> systems = managed::New<SystemList>();
    systems->Add(root);
    CollectChildSystems(root->get_transform().Get(), systems.Get());
    return systems->ToArray();
}

void ParticleSystem::CollectChildSystems(Transform* transform, SystemList* systems)
{
    // Hierarchies come from level files and may be deep: one enumerator per open level on an explicit stack,
    // not one native frame, gives the same depth-first order as walking each subtree in turn.
    std::vector<Ref<Transform::Enumerator>> open;
    open.push_back(managed::NullCheck(transform)->GetEnumerator());
    while (!open.empty())
    {
        Ref<Transform::Enumerator> children = open.back();
        if (!children->MoveNext())
        {
            open.pop_back();
            continue;
        }
        Ref<Transform> child = managed::Cast<Transform>(children->get_Current());
        Ref<ParticleSystem> system = managed::NullCheck(child->get_gameObject().Get())->GetComponent<ParticleSystem>();
        if (!Object::op_Implicit(system.Get()))
            continue;
        managed::NullCheck(systems)->Add(system.Get());
        open.push_back(child->GetEnumerator());
    }
}

void ParticleSystemRenderer::set_lengthScale(float value)
{
    ORVEL_ICALL(void (*)(ParticleSystemRenderer*, float),
                "OrvelEngine.ParticleSystemRenderer::set_lengthScale(System.Single)")(this, value);
}
} // namespace OrvelEngine
