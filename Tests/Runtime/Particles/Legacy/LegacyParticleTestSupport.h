#pragma once
// The legacy particle tests' fixture: the particle tests' engine and objects, a frame clock the shapes read
// through the time manager, and emitters on fresh game objects.
#include <cstdint>

#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Particles/ParticleTestSupport.h"

namespace legacyparticletest
{
class LegacyParticleTest : public particletest::ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        ReseedLegacyParticleGenerators();
        m_Time = static_cast<TimeManager*>(
            Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Time->SetClock(&TestClock);
        m_Time->ResetClocks();
        SetGlobalManager(kTimeManager, m_Time);
        m_Calls = static_cast<DelayedCallManager*>(
            Object::CreateObjectByClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kDelayedCallManager, m_Calls);
    }
    void TearDown() override
    {
        ParticleTest::TearDown();
        SetGlobalManager(kDelayedCallManager, nullptr);
        SetGlobalManager(kTimeManager, nullptr);
        DeleteObjectImmediately(m_Calls);
        DeleteObjectImmediately(m_Time);
    }

    // The time manager's frame delta becomes dt (within its limits), as the player loop leaves it before the
    // particle update.
    void SetFrame(float dt)
    {
        Now() += double(dt);
        m_Time->Update();
    }
    // One frame of every listed emitter.
    void Step(float dt)
    {
        SetFrame(dt);
        ParticleEmitter::UpdateAllEmitters(dt);
    }

    template <class T = EllipsoidParticleEmitter>
    T* NewEmitter(const char* name = "Emitter", bool active = true)
    {
        Orvel::GameObject* gameObject = NewObject(name, active);
        return Add<T>(*gameObject);
    }
    // An emitter at rest emitting nothing on its own: no velocities, one size, the given life.
    template <class T = EllipsoidParticleEmitter>
    T* NewQuietEmitter(float life = 3.0f)
    {
        T* emitter = NewEmitter<T>();
        emitter->minEnergy = emitter->maxEnergy = life;
        emitter->emitterVelocityScale = 0.0f;
        emitter->SetEmit(false);
        return emitter;
    }
    Orvel::Transform& TransformOf(Orvel::Component& component) { return *component.GetGameObjectPtr()->GetTransform(); }

private:
    static double& Now()
    {
        static double now = 1000.0;
        return now;
    }
    static double TestClock() { return Now(); }

    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
};
} // namespace legacyparticletest
