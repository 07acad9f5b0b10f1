// The Animator's bone-matrix jobs on four workers, as the skinned meshes' pass runs them each frame: Animators
// without Transform hierarchies (bobbing fish and striding figures) keep their evaluated poses in memory; after
// the Animator's passes, while a group stays open around it as the particle jobs do through the late scripts and
// the cloth, the main thread moves each mesh's root and hands one matrix job per mesh to a group of its own (the
// cloth's meshes inside the open group, the frame's after it), reading the poses the passes wrote. Every matrix
// equals the same job run on the main thread.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/Animation/FigureTransforms.h"
#include "Tests/Runtime/Animation/Tsan/SampleRigAssets.h"

using Orvel::GameObject;

namespace
{
constexpr int kMatrixFish = 12, kMatrixFigures = 8;
constexpr int kMatrixFrames = 30;
constexpr int kMatrixWindowJobs = 8;

// One skinned mesh bound to an Animator's skeleton: its bone map, bind poses and the matrices its job writes.
struct SkinnedMeshStandIn
{
    Animator* animator = nullptr;
    std::vector<uint16_t> boneIndexMap;
    std::vector<Matrix4x4f> bindPoses, output, serial;
    AnimatorSkinningJob record{};
};

// A job of the group left open around the skinning: it sums its own slice, and only its own slot is written.
struct MatrixWindowSlot
{
    int seed = 0;
    long long sum = 0;
};

long long SumOfSlice(int seed)
{
    long long sum = 0;
    for (int i = 0; i < 20000; ++i)
        sum += (i ^ seed) & 0xFF;
    return sum;
}

void* SumMatrixWindowSlot(void* userData)
{
    MatrixWindowSlot& slot = *static_cast<MatrixWindowSlot*>(userData);
    slot.sum = SumOfSlice(slot.seed);
    return nullptr;
}

// The meshes' records as the skinned mesh pass fills them, submitted as one group and waited for.
void RunMatrixGroup(JobScheduler& scheduler, AnimatorSkinningJobFunction function,
                    const std::vector<SkinnedMeshStandIn*>& meshes)
{
    const int group = scheduler.BeginGroup(int(meshes.size()));
    ASSERT_GE(group, 0);
    for (SkinnedMeshStandIn* mesh : meshes)
        ASSERT_TRUE(scheduler.SubmitJob(group, function, &mesh->record, nullptr));
    scheduler.WaitForGroup(group);
}
} // namespace

TEST(AnimatorSkinningMatrices, BoneMatrixJobsOnFourWorkersReadThePassesPosesBesideAnOpenGroup)
{
    std::vector<Object*> assets;
    std::string error;
    const std::string dir = ORVEL_SAMPLE_ANIMATION_DIR;
    tsanrigs::SampleRigs rigs;
    ASSERT_TRUE(tsanrigs::LoadSampleRigs(dir, assets, rigs, error)) << error;
    IAnimation* animation = GetIAnimation();
    ASSERT_NE(animation, nullptr);
    const AnimatorSkinningJobFunction function = animation->GetSkinningJobFunction();
    ASSERT_NE(function, nullptr);
    JobScheduler& scheduler = *GetJobScheduler();

    std::vector<Animator*> animators;
    std::vector<GameObject*> roots;
    std::vector<SkinnedMeshStandIn> meshes(kMatrixFish + kMatrixFigures);
    for (int i = 0; i < kMatrixFish + kMatrixFigures; ++i)
    {
        const bool fish = i < kMatrixFish;
        Avatar* rig = fish ? rigs.fishRig : rigs.figureRig;
        const char* transformOnly[] = {"Transform", nullptr};
        GameObject& root = *Orvel::CreateGameObjectWithComponents(fish ? "Fish" : "Figure", transformOnly);
        root.GetTransform()->SetPosition(Vector3f(float(i), 0.0f, fish ? 0.0f : 5.0f));
        roots.push_back(&root);
        animators.push_back(tsanrigs::AddSampleAnimator(root, rig, fish ? rigs.bobbing : rigs.striding, false, false));
        ASSERT_NE(animators.back(), nullptr);
        ASSERT_TRUE(animators.back()->IsReady());
        animators.back()->Rebind();

        // The mesh's bones are the rig's paths, bound by their name hashes as the renderer binds them.
        SkinnedMeshStandIn& mesh = meshes[size_t(i)];
        mesh.animator = animators.back();
        std::vector<uint32_t> hashes;
        for (const auto& [hash, path] : rig->GetPathTable())
            if (!path.empty())
                hashes.push_back(hash);
        ASSERT_FALSE(hashes.empty());
        mesh.boneIndexMap.resize(hashes.size());
        ASSERT_TRUE(
            animation->MapBonesToSkeleton(*mesh.animator, hashes.data(), hashes.size(), mesh.boneIndexMap.data()));
        for (size_t b = 0; b < hashes.size(); ++b)
        {
            Matrix4x4f bind;
            bind.SetTranslate(Vector3f(-0.01f * float(b), -0.1f * float(i), 0.02f));
            mesh.bindPoses.push_back(bind);
        }
        mesh.output.resize(hashes.size());
        mesh.serial.resize(hashes.size());
    }

    for (int frame = 0; frame < kMatrixFrames; ++frame)
    {
        SCOPED_TRACE(frame);
        const float delta = frame == 0 ? 0.0f : 0.025f;
        Animator::UpdateAvatars(animators.data(), animators.size(), true, true, delta, delta);

        // The group the frame leaves open through the late scripts and the cloth.
        std::vector<MatrixWindowSlot> window(kMatrixWindowJobs);
        const int open = scheduler.BeginGroup(kMatrixWindowJobs);
        ASSERT_GE(open, 0);
        for (int j = 0; j < kMatrixWindowJobs; ++j)
        {
            window[size_t(j)].seed = frame * 31 + j;
            ASSERT_TRUE(scheduler.SubmitJob(open, &SumMatrixWindowSlot, &window[size_t(j)], nullptr));
        }

        // The main thread moves each mesh's root and fills its record from the Animator's pose.
        std::vector<SkinnedMeshStandIn*> cloth, rest;
        for (size_t i = 0; i < meshes.size(); ++i)
        {
            SkinnedMeshStandIn& mesh = meshes[i];
            const void* pose = animation->GetGlobalSpaceSkeletonPose(*mesh.animator);
            ASSERT_NE(pose, nullptr) << "mesh " << i;
            mesh.record.skeletonPose = pose;
            mesh.record.boneIndexMap = mesh.boneIndexMap.data();
            mesh.record.rootMatrix.SetTranslate(Vector3f(-float(i), -0.05f * float(frame), 0.0f));
            mesh.record.bindPoseCount = int32_t(mesh.bindPoses.size());
            mesh.record.bindPoses = mesh.bindPoses.data();
            mesh.record.output = mesh.output.data();
            (i % 3 == 0 ? cloth : rest).push_back(&mesh);
        }
        RunMatrixGroup(scheduler, function, cloth);
        scheduler.WaitForGroup(open);
        for (int j = 0; j < kMatrixWindowJobs; ++j)
            ASSERT_EQ(window[size_t(j)].sum, SumOfSlice(frame * 31 + j)) << "window job " << j;
        RunMatrixGroup(scheduler, function, rest);

        for (size_t i = 0; i < meshes.size(); ++i)
        {
            SkinnedMeshStandIn& mesh = meshes[i];
            AnimatorSkinningJob serial = mesh.record;
            serial.output = mesh.serial.data();
            function(&serial);
            ASSERT_EQ(std::memcmp(mesh.output.data(), mesh.serial.data(), mesh.output.size() * sizeof(Matrix4x4f)), 0)
                << "mesh " << i;
        }
    }
    // The poses moved the bones: a fish's body is not where the rest pose and the bind pose alone put it.
    const Matrix4x4f& body = meshes[0].output[meshes[0].output.size() - 1];
    EXPECT_NE(body.GetPtr()[13], meshes[0].bindPoses.back().GetPtr()[13]);

    for (GameObject* root : roots)
        Orvel::DestroyGameObjectHierarchy(*root);
    for (Object* asset : assets)
        DeleteObjectImmediately(asset);
}
