#pragma once
// OrvelEngine.ParticleSystem and OrvelEngine.ParticleSystemRenderer: a particle system's start values and
// playing state, the play, clear and alive controls (for a whole hierarchy of systems too) and its renderer's
// length scale. Every call reaches the native system only after the frame's particle jobs are done.
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace OrvelEngine
{
class ParticleSystem : public Component
{
    ORVEL_CLASS(ParticleSystem)
public:
    using SystemList = System::Collections::Generic::List<ParticleSystem>;

    float get_startDelay();
    ORVEL_EXPOSE(get_startDelay);
    bool get_isPlaying();
    ORVEL_EXPOSE(get_isPlaying);
    float get_startSize();
    ORVEL_EXPOSE(get_startSize);
    void set_startSize(float value);
    ORVEL_EXPOSE(set_startSize);

    void Internal_Play();
    ORVEL_EXPOSE(Internal_Play);
    void Internal_Clear();
    ORVEL_EXPOSE(Internal_Clear);
    bool Internal_IsAlive();
    ORVEL_EXPOSE(Internal_IsAlive);

    // This system and, with children, every system below it (see CollectSystems).
    void Play() { Play(true); }
    ORVEL_EXPOSE_AS(Play, void (ParticleSystem::*)());
    void Play(bool withChildren);
    ORVEL_EXPOSE_AS(Play, void (ParticleSystem::*)(bool));
    void Clear(bool withChildren);
    ORVEL_EXPOSE(Clear);
    // With children: true at the first alive system of the collected list.
    bool IsAlive(bool withChildren);
    ORVEL_EXPOSE(IsAlive);

    // The root followed by the systems under its transform, depth first; a child without a system is passed
    // over together with its subtree. Null for a null or destroyed root.
    static managed::Ref<managed::Array<ParticleSystem>> CollectSystems(ParticleSystem* root);
    ORVEL_EXPOSE(CollectSystems);
    static void CollectChildSystems(Transform* transform, SystemList* systems);
    ORVEL_EXPOSE(CollectChildSystems);
};

class ParticleSystemRenderer : public Renderer
{
    ORVEL_CLASS(ParticleSystemRenderer)
public:
    // How far stretched billboards reach along their velocity; stored at once, the particle jobs never read it.
    void set_lengthScale(float value);
    ORVEL_EXPOSE(set_lengthScale);
};
} // namespace OrvelEngine
