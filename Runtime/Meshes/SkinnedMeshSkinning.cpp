// The skinned mesh renderer's skinning: preparing its skin buffer and job, handing jobs to the device (CPU jobs
// on the job scheduler, or GPU skinning), the per-frame pass over the global list, the cloth hand-over, and
// the draw from the skin buffer.
#include <cstring>

#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr float kActiveBlendWeight = 0.0001f;
// Positions, normals and tangents: what a skinned stream 0 should hold.
constexpr uint32_t kSkinnedStreamChannels = 0x23;

bool GpuSkinningEnabled()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr && settings->gpuSkinning;
}

// The channel's place in stream 0, or false when the vertex lacks it there (or it does not fit the stride).
bool StreamZeroChannel(const VertexData& data, int channel, uint32_t bytes, int32_t& offset)
{
    const ChannelInfo& info = data.GetChannel(channel);
    if (info.dimension == 0 || info.stream != 0)
        return false;
    offset = info.offset;
    return uint32_t(info.offset) + bytes <= data.GetStream(0).stride;
}
} // namespace

bool SkinnedMeshRenderer::PrepareSkinBuffer(bool skinning, bool blendShapes, bool gpu)
{
    if (!skinning && !blendShapes)
        return false;
    GfxDevice& device = GetGfxDevice();
    auto refill = [this] { m_CachedMesh->CopyToVBO(m_ChannelMask, *m_SkinBuffer); };
    auto makeDynamic = [this] {
        m_SkinBuffer->SetStreamMode(0, VBO::kStreamModeDynamic);
        m_SkinBuffer->SetIndicesDynamic(false);
    };
    auto dropBuffer = [this, &device] {
        device.DeleteVertexBuffer(m_SkinBuffer);
        m_SkinBuffer = nullptr;
        if (m_GPUSkinning != nullptr)
            m_GPUSkinning->SetDestination(nullptr);
    };
    bool created = false;
    if (blendShapes)
    {
        // A buffer made for GPU skinning has a static stream 0 that CPU jobs cannot map.
        if (m_SkinBuffer != nullptr && m_SkinBuffer->GetStreamMode(0) != VBO::kStreamModeDynamic)
            dropBuffer();
        if (m_SkinBuffer == nullptr)
        {
            m_SkinBuffer = device.NewVertexBuffer();
            if (m_SkinBuffer == nullptr)
                return false;
            LogDetailToConsole("SkinnedMeshRenderer '%s': a skin buffer for CPU skinning jobs with blend shapes\n",
                               GetName());
            makeDynamic();
            created = true;
        }
    }
    else
    {
        if (m_SkinBuffer != nullptr && (m_SkinBuffer->GetStreamMode(0) == VBO::kStreamModeDynamic) == gpu)
            dropBuffer();
        if (m_SkinBuffer == nullptr)
        {
            m_SkinBuffer = device.NewVertexBuffer();
            if (m_SkinBuffer == nullptr)
                return false;
            LogDetailToConsole("SkinnedMeshRenderer '%s': a skin buffer for %s\n", GetName(),
                               gpu ? "GPU skinning" : "CPU skinning jobs");
            if (gpu)
            {
                refill(); // the GPU source is uploaded by the preparation, which clears the dirty flag
                return true;
            }
            makeDynamic();
            refill();
            m_MeshDataDirty = false;
            return true;
        }
    }
    if (gpu)
    {
        if (m_MeshDataDirty)
            refill();
        return true;
    }
    if (created || m_MeshDataDirty || m_SkinBuffer->HasLostVertexBuffer())
    {
        refill();
        m_MeshDataDirty = false;
    }
    return true;
}

bool SkinnedMeshRenderer::PrepareSkinningJob(uint32_t channelMask, int passFlags, SkinningJobInfo& job,
                                             AnimatorSkinningJob* animatorJob)
{
    m_SkinAtNextDraw = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return false;

    uint32_t activeWeights = 0;
    const uint32_t weightSlots = std::min<uint32_t>(m_BlendShapeCount, uint32_t(m_BlendShapeWeights.Size()));
    for (uint32_t i = 0; i < weightSlots; ++i)
        if (m_BlendShapeWeights[i] > kActiveBlendWeight)
            activeWeights = i + 1;

    const int32_t bindPoses = int32_t(mesh->GetBindPoses().size());
    bool skinning = false, blendShapes = m_BlendShapeCount != 0;
    if (bindPoses >= 1)
    {
        if (mesh->GetMaxBoneIndex() >= bindPoses)
        {
            ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
            return false;
        }
        if (!mesh->GetSkin().empty())
        {
            skinning = true;
            blendShapes = activeWeights > 0;
        }
    }
    const bool gpu = m_Cloth == nullptr && m_GPUSkinning != nullptr && (passFlags & kSkinOnGPUAllowed) != 0 &&
                     skinning && !blendShapes && GpuSkinningEnabled();

    mesh->EnsureColorChannel(channelMask);
    m_ChannelMask = mesh->GetAvailableChannels();
    if (!PrepareSkinBuffer(skinning, blendShapes, gpu))
        return false;

    // Sizes of meshes read from bundles are checked before any job reads them: the stream must hold every
    // vertex, and the influences one record per vertex.
    const VertexData& vertices = mesh->GetVertexData();
    const StreamInfo& stream = vertices.GetStream(0);
    const uint32_t vertexCount = mesh->GetVertexCount();
    if (vertices.GetDataPtr() == nullptr || stream.stride < 12 || (vertices.GetChannel(0).stream != 0) ||
        uint64_t(stream.offset) + uint64_t(stream.stride) * vertexCount > vertices.GetDataSize() ||
        (skinning && mesh->GetSkin().size() < vertexCount))
    {
        ErrorStringObject(Format("SkinnedMeshRenderer '%s': the mesh's vertex stream or skin does not hold its %u "
                                 "vertices; not skinned.",
                                 GetName(), vertexCount)
                              .c_str(),
                          GetInstanceID());
        return false;
    }

    job.boneCount = skinning ? bindPoses : 0;
    job.weightCount = int32_t(activeWeights);
    job.vertexCount = int32_t(vertexCount);
    job.onGPU = gpu;
    if (!blendShapes)
        job.weightCount = 0;
    if (!SkinningJobInfo::Allocate(job))
    {
        ErrorString("SkinnedMeshRenderer: no memory for the skinning matrices");
        return false;
    }

    if (skinning)
    {
        job.bonesPerVertex = GetBonesPerVertex();
        job.influences = mesh->GetSkinInfluence(job.bonesPerVertex);
        Orvel::Transform* root = GetEffectiveRootBone();
        Matrix4x4f rootMatrix;
        if ((passFlags & kSkinRootByTranslation) != 0)
            rootMatrix.SetTranslate(-root->GetPosition());
        else
            rootMatrix = root->GetWorldToLocalUnscaled();
        Matrix4x4f* matrices = reinterpret_cast<Matrix4x4f*>(job.matrices);
        bool fromAnimator = false;
        if (animatorJob != nullptr && m_Bones.Size() == 0)
        {
            if (m_BoneIndexMap.Size() == 0)
                BindToAnimator();
            if (m_BoneIndexMap.Size() == 0)
            {
                SkinningJobInfo::Release(job);
                return false;
            }
            if (m_Animator == nullptr)
                BindToAnimator();
            IAnimation* animation = GetIAnimation();
            const void* pose = m_Animator != nullptr && animation != nullptr
                                   ? animation->GetGlobalSpaceSkeletonPose(*m_Animator)
                                   : nullptr;
            if (pose != nullptr)
            {
                animatorJob->skeletonPose = pose;
                animatorJob->boneIndexMap = m_BoneIndexMap.Data();
                animatorJob->rootMatrix = rootMatrix;
                animatorJob->bindPoseCount = bindPoses;
                animatorJob->bindPoses = mesh->GetBindPoses().data();
                animatorJob->output = matrices;
                fromAnimator = true;
            }
        }
        if (!fromAnimator && !CalculateSkinningMatrices(rootMatrix, matrices, uint32_t(bindPoses)))
        {
            SkinningJobInfo::Release(job);
            return false;
        }
    }
    else
    {
        job.matrices = nullptr;
        job.influences = nullptr;
    }

    if (blendShapes && job.weightCount > 0)
    {
        memcpy(job.weights, m_BlendShapeWeights.Data(), size_t(job.weightCount) * sizeof(float));
        job.blendData = mesh->GetSharedBlendShapeData();
    }

    job.input = vertices.GetDataPtr() + stream.offset;
    job.inputStride = job.outputStride = stream.stride;
    if ((stream.channelMask & ~kSkinnedStreamChannels) != 0)
        ErrorString(Format("Skinned mesh stream should contain only positions, normals and tangents. channelMask was %x",
                           stream.channelMask)
                        .c_str());
    if (gpu)
        return true;

    job.hasNormals = StreamZeroChannel(vertices, kShaderChannelNormal, 12, job.normalOffset);
    job.hasTangents = StreamZeroChannel(vertices, kShaderChannelTangent, 16, job.tangentOffset);
    if ((passFlags & kSkinIntoCPUOutput) != 0)
    {
        m_CPUSkinOutput.ResizeUninitialized(size_t(job.outputStride) * vertexCount);
        job.output = m_CPUSkinOutput.Data();
    }
    return true;
}

bool SkinnedMeshRenderer::PrepareSkinning(uint32_t channelMask, int passFlags, SkinningJobInfo& job,
                                          AnimatorSkinningJob* animatorJob)
{
    if (!PrepareSkinningJob(channelMask, passFlags, job, animatorJob))
        return false;
    if (!job.onGPU)
        return true;
    if (m_GPUSkinning->GetDestination() == nullptr || m_MeshDataDirty)
    {
        VertexBufferData data;
        m_CachedMesh->GetVertexBufferData(m_ChannelMask, data);
        const uint8_t* source = static_cast<const uint8_t*>(data.data) + data.streams[0].offset;
        m_GPUSkinning->SetVertexCount(uint32_t(job.vertexCount));
        m_GPUSkinning->SetChannelMap(data.streams[0].channelMask);
        m_GPUSkinning->SetStride(job.outputStride);
        m_GPUSkinning->SetDestination(m_SkinBuffer);
        m_GPUSkinning->SetBonesPerVertex(job.bonesPerVertex);
        GetGfxDevice().SetGpuSkinSource(m_GPUSkinning, source, job.influences, m_MeshDataDirty);
    }
    job.gpuSkinning = m_GPUSkinning;
    m_MeshDataDirty = false;
    return true;
}

void SkinnedMeshRenderer::SubmitSkinning(SkinningJobInfo& job, bool lastGpuJob, uint32_t fence, int passFlags)
{
    GfxDevice& device = GetGfxDevice();
    if (job.onGPU)
    {
        device.SetGpuSkinBones(job.gpuSkinning, job.boneCount, job.matrices);
        SkinningJobInfo::Release(job);
        device.RunGpuSkinning(job.gpuSkinning, lastGpuJob);
        return;
    }
    // A later change of the mesh waits for this fence: the job reads the mesh's vertices.
    if (m_CachedMesh != nullptr)
        m_CachedMesh->SetFence(fence);
    device.QueueCpuSkin(job, (passFlags & kSkinIntoCPUOutput) != 0 ? nullptr : m_SkinBuffer);
}

bool SkinnedMeshRenderer::SkinImmediately(uint32_t channelMask)
{
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = device.PeekNextCpuFence();
    device.BeginCpuSkinning(1);
    SkinningJobInfo job;
    const bool prepared = PrepareSkinning(channelMask, 0, job, nullptr);
    if (prepared)
        SubmitSkinning(job, false, fence, 0);
    device.FinishCpuSkinning();
    device.InsertCpuFence();
    return prepared;
}

void SkinnedMeshRenderer::PassSkinToCloth(const SkinningJobInfo& job)
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr || m_Cloth == nullptr || job.output == nullptr)
        return;
    const uint8_t* output = static_cast<const uint8_t*>(job.output);
    physics->SetSkinnedClothVertices(
        m_Cloth, reinterpret_cast<const Vector3f*>(output),
        job.hasNormals ? reinterpret_cast<const Vector3f*>(output + job.normalOffset) : nullptr,
        job.hasTangents ? reinterpret_cast<const Vector4f*>(output + job.tangentOffset) : nullptr, job.outputStride);
}

void SkinnedMeshRenderer::UploadClothSkin(const std::vector<SkinnedMeshRenderer*>& renderers)
{
    for (SkinnedMeshRenderer* renderer : renderers)
    {
        if (renderer == nullptr || renderer->m_CPUSkinOutput.Size() == 0 || renderer->m_SkinBuffer == nullptr)
            continue;
        VertexStreamWriteView view;
        if (!renderer->m_SkinBuffer->BeginStreamWrite(view, 0))
            continue;
        memcpy(view.data, renderer->m_CPUSkinOutput.Data(), renderer->m_CPUSkinOutput.Size());
        renderer->m_SkinBuffer->EndStreamWrite(0);
    }
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(int mode, std::vector<SkinnedMeshRenderer*>* out)
{
    const bool playing = IsScenePlaying();
    const int passFlags = mode == 1 ? kSkinOnGPUAllowed : (playing ? kSkinIntoCPUOutput | kSkinRootByTranslation
                                                                   : kSkinIntoCPUOutput);
    ListNode& head = GetSkinnedList();
    size_t count = 0;
    for (ListNode* node = head.next; node != &head; node = node->next)
        ++count;
    if (out != nullptr)
        out->clear();
    if (count == 0)
        return;

    auto* renderers = static_cast<SkinnedMeshRenderer**>(ORVEL_MALLOC(kMemTempAlloc, count * sizeof(SkinnedMeshRenderer*)));
    auto* jobs = static_cast<SkinningJobInfo*>(ORVEL_MALLOC(kMemTempAlloc, count * sizeof(SkinningJobInfo)));
    auto* animatorJobs =
        static_cast<AnimatorSkinningJob*>(ORVEL_MALLOC(kMemTempAlloc, count * sizeof(AnimatorSkinningJob)));
    size_t kept = 0, animatorUsed = 0;
    int lastGpuJob = -1;
    // Oldest member first: the list's back.
    for (ListNode* node = head.previous; node != &head; node = node->previous)
    {
        SkinnedMeshRenderer* renderer = node->owner;
        const int takesPart = (renderer->m_Cloth != nullptr && playing) ? 0 : 1;
        if (takesPart != mode)
            continue;
        SkinningJobInfo& job = jobs[kept];
        new (&job) SkinningJobInfo();
        AnimatorSkinningJob& animatorJob = animatorJobs[animatorUsed];
        animatorJob.skeletonPose = nullptr;
        if (!renderer->PrepareSkinning(renderer->m_ChannelMask, passFlags, job, &animatorJob))
            continue;
        if (job.onGPU)
            lastGpuJob = int(kept);
        renderers[kept++] = renderer;
        if (animatorJob.skeletonPose != nullptr)
            ++animatorUsed;
    }

    // Bone matrices from animators are complete before any skinning job reads them.
    IAnimation* animation = GetIAnimation();
    if (animatorUsed > 0 && animation != nullptr)
        if (AnimatorSkinningJobFunction function = animation->GetSkinningJobFunction())
        {
            JobScheduler* scheduler = GetJobScheduler();
            const int group = scheduler != nullptr ? scheduler->BeginGroup(int(animatorUsed)) : -1;
            for (size_t i = 0; i < animatorUsed; ++i)
                if (group < 0 || !scheduler->SubmitJob(group, function, &animatorJobs[i], nullptr))
                    function(&animatorJobs[i]);
            if (group >= 0)
                scheduler->WaitForGroup(group);
        }

    if (kept > 0)
    {
        GfxDevice& device = GetGfxDevice();
        const uint32_t fence = device.PeekNextCpuFence();
        device.BeginCpuSkinning(int(kept));
        for (size_t i = 0; i < kept; ++i)
            renderers[i]->SubmitSkinning(jobs[i], int(i) == lastGpuJob, fence, passFlags);
        device.FinishCpuSkinning();
        device.InsertCpuFence();
    }
    if (mode == 0)
        for (size_t i = 0; i < kept; ++i)
            renderers[i]->PassSkinToCloth(jobs[i]);
    if (out != nullptr)
        out->assign(renderers, renderers + kept);
    ORVEL_FREE(kMemTempAlloc, animatorJobs);
    ORVEL_FREE(kMemTempAlloc, jobs);
    ORVEL_FREE(kMemTempAlloc, renderers);
}

void SkinnedMeshRenderer::Render(int subsetIndex, const VertexChannelBinding& channels)
{
    if (m_CachedMesh == nullptr)
        return;
    if (m_CachedMesh->GetSkin().empty() && m_BlendShapeCount == 0)
    {
        ErrorStringObject("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.",
                          GetInstanceID());
        return;
    }
    uint32_t mask = channels.sourceMask;
    if (m_Cloth != nullptr)
        mask |= 1u << kShaderChannelNormal;
    if (m_SkinAtNextDraw || m_MeshDataDirty || m_SkinBuffer == nullptr || m_SkinBuffer->HasLostVertexBuffer())
        if (!SkinImmediately(mask))
            return;
    if (const RendererPropertyBlock* block = GetCustomProperties())
        GetGfxDevice().SetPerRendererProperties(block->GetView());
    DrawSubMeshFromBuffer(*m_SkinBuffer, *m_CachedMesh, channels, subsetIndex);
}
