// The cloth scene pool: scenes for skinned cloth, stepped once per rendered frame in parallel jobs with a
// smoothed frame time, so uneven frames do not change the cloth's step length.
#include <climits>
#include <vector>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
struct ClothSceneJob
{
    const PhysicsManager* manager;
    physics::Scene* scene;
};

// Kept between frames so the hook allocates nothing once the pool has run.
std::vector<ClothSceneJob> s_ClothJobs;
// The skinning fence: the renderers the cloth's skinning pass skinned this frame, uploaded after the cloth jobs.
std::vector<SkinnedMeshRenderer*> s_ClothSkinFence;

void* RunClothSceneJob(void* userData)
{
    const ClothSceneJob& job = *static_cast<const ClothSceneJob*>(userData);
    job.manager->SimulateClothSceneJob(*job.scene);
    return nullptr;
}

int64_t ClothLoad(const physics::Scene& scene)
{
    int64_t load = 0;
    for (int32_t i = 0; i < scene.getNbCloths(); i++)
        load += scene.getCloths()[i]->getNumberOfParticles();
    return load;
}
} // namespace

physics::Scene* PhysicsManager::GetClothScene()
{
    PhysicsKit& kit = GetPhysicsKit();
    if (kit.sdk == nullptr)
        return nullptr;
    physics::Scene* best = nullptr;
    int64_t bestLoad = INT_MAX;
    for (physics::Scene*& entry : kit.clothScenes)
    {
        if (entry == nullptr)
        {
            physics::SceneDesc desc;
            desc.gravity = physics::Vec3{0.0f, -9.81f, 0.0f};
            desc.maxTimestep = 1.0f;
            desc.maxIterations = 8;
            // The pool's scenes hold skinned cloth only: their pairs are the cloths' own.
            desc.collisionPoolSize = 64;
            entry = kit.sdk->createScene(desc);
            if (entry == nullptr)
                continue;
            entry->setTiming(1.0f, 8);
        }
        const int64_t load = entry->getNbCloths() == 0 ? 0 : ClothLoad(*entry);
        if (load == 0)
            return entry;
        if (load < bestLoad)
        {
            bestLoad = load;
            best = entry;
        }
    }
    return best;
}

void PhysicsManager::UpdateCloth()
{
    const TimeManager* time = GetTimeManager();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    m_SmoothedClothFrameTime =
        m_SmoothedClothFrameTime == 0.0f ? delta : 0.99f * m_SmoothedClothFrameTime + 0.01f * delta;
    PhysicsKit& kit = GetPhysicsKit();
    if (kit.clothScenes.empty() || kit.sdk == nullptr)
        return;
    m_ClothFixedStep = time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
    // The skinned meshes that drive cloth are skinned on the CPU before their cloths step; without a device (a
    // player run with no screen) nothing is skinned and the cloths keep their last constraints.
    if (IsGfxDeviceCreated())
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(0, &s_ClothSkinFence);
    else
        s_ClothSkinFence.clear();
    s_ClothJobs.clear();
    for (physics::Scene*& entry : kit.clothScenes)
    {
        if (entry == nullptr)
            continue;
        if (entry->getNbCloths() == 0)
        {
            kit.sdk->releaseScene(*entry);
            entry = nullptr;
            continue;
        }
        s_ClothJobs.push_back(ClothSceneJob{this, entry});
    }
    if (s_ClothJobs.empty() || !(m_SmoothedClothFrameTime > 0.0f))
        return;
    JobScheduler* scheduler = GetJobScheduler();
    if (scheduler == nullptr)
    {
        for (ClothSceneJob& job : s_ClothJobs)
            RunClothSceneJob(&job);
        return;
    }
    m_ClothJobGroup = scheduler->BeginGroup(int(kit.clothScenes.size()));
    for (ClothSceneJob& job : s_ClothJobs)
        if (m_ClothJobGroup < 0 || !scheduler->SubmitJob(m_ClothJobGroup, &RunClothSceneJob, &job, nullptr))
            RunClothSceneJob(&job);
}

void PhysicsManager::FinishCloth()
{
    if (m_ClothJobGroup >= 0)
    {
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitForGroup(m_ClothJobGroup);
        m_ClothJobGroup = -1;
    }
    if (!s_ClothSkinFence.empty())
        SkinnedMeshRenderer::UploadClothSkin(s_ClothSkinFence);
    s_ClothSkinFence.clear();
}

void PhysicsManager::UpdateAndFinishCloth()
{
    UpdateCloth();
    FinishCloth();
}

void PhysicsManager::SimulateClothSceneJob(physics::Scene& scene) const
{
    const float scale = m_ClothFixedStep / m_SmoothedClothFrameTime;
    scene.setGravity(physics::Vec3{m_Gravity.x * scale, m_Gravity.y * scale, m_Gravity.z * scale});
    for (int32_t i = 0; i < scene.getNbCloths(); i++)
    {
        physics::Cloth& cloth = *scene.getCloths()[i];
        const physics::Vec3 a = cloth.getExternalAcceleration();
        cloth.setExternalAcceleration(physics::Vec3{a.x * scale, a.y * scale, a.z * scale});
    }
    scene.simulate(m_SmoothedClothFrameTime);
    scene.flushStream();
    scene.fetchResults();
    // The pool holds skinned cloth only; each writes its simulated vertices into its renderer's skin output.
    for (int32_t i = 0; i < scene.getNbCloths(); i++)
        if (auto* owner = static_cast<Orvel::SkinnedCloth*>(scene.getCloths()[i]->userData))
            owner->WriteBack();
}
