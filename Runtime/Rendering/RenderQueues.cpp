#include "Runtime/Rendering/RenderQueues.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/ForwardLoop.h"
#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/Rendering/LightPrePass.h"
#include "Runtime/Rendering/ReplacementRendering.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderable.h"
#include "Runtime/Rendering/VertexLitLoop.h"
#include "Runtime/Shaders/GrabPasses.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Textures/TempRenderTexturePool.h"

int16_t SaturateRenderQueue(int queue)
{
    if (queue > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (queue < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(queue);
}

CameraRenderQueues::CameraRenderQueues(Camera& camera)
    : m_Camera(camera), m_CullingOutput(nullptr), m_ShadowCullData(nullptr), m_RenderRect{0, 0, 0, 0},
      m_CameraPosition(0, 0, 0), m_SortByViewDepth(0), m_SkipQueueCallbacks(0), m_HasReplacementShader(0),
      m_QueueFirst(0), m_QueueEnd(kOpaqueQueueEnd), m_Opaque(kMemRenderer), m_Transparent(kMemRenderer), m_PrePassRemaining(kMemRenderer),
      m_Temporary{}, m_TemporaryCount(0), m_ForwardLists(ORVEL_NEW(ForwardKeptLists, kMemRenderer)()),
      m_ImageFilters(ORVEL_NEW(ImageFilters, kMemRenderer)())
{
    m_WorldToCamera.SetIdentity();
}

CameraRenderQueues::~CameraRenderQueues()
{
    // Only textures of an unfinished frame; the grab textures belong to whichever camera renders.
    for (int i = 0; i < m_TemporaryCount; ++i)
        GetTempRenderTexturePool().ReleaseTempBuffer(m_Temporary[i]);
    ORVEL_DELETE(m_ForwardLists, kMemRenderer);
    ORVEL_DELETE(m_ImageFilters, kMemRenderer);
}

void CameraRenderQueues::BeginFrame(bool skipQueueCallbacks, bool hasReplacement)
{
    m_ShadowCullData = m_CullingOutput != nullptr ? m_CullingOutput->shadowCullData : nullptr;
    m_WorldToCamera = m_Camera.GetWorldToCameraMatrix();
    const Rectf rect = m_Camera.GetPixelRect();
    m_RenderRect[0] = rect.x;
    m_RenderRect[1] = rect.y;
    m_RenderRect[2] = rect.width;
    m_RenderRect[3] = rect.height;
    m_CameraPosition = m_Camera.GetPosition();
    const int mode = m_Camera.GetTransparencySortMode();
    m_SortByViewDepth = (mode == 2 || (mode == 0 && m_Camera.GetOrthographic())) ? 1 : 0;
    m_SkipQueueCallbacks = skipQueueCallbacks ? 1 : 0;
    m_HasReplacementShader = hasReplacement ? 1 : 0;
    m_Opaque.ResizeUninitialized(0);
    m_Transparent.ResizeUninitialized(0);
    m_FrameShaders.Clear();
}

void CameraRenderQueues::KeepTemporaryTexture(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    // Never more than five in a frame; a full list gives the texture straight back rather than losing it.
    if (m_TemporaryCount >= kMaxTemporaryTextures)
    {
        GetTempRenderTexturePool().ReleaseTempBuffer(texture);
        return;
    }
    m_Temporary[m_TemporaryCount++] = texture;
}

void CameraRenderQueues::ReleaseTemporaryTextures()
{
    for (int i = 0; i < m_TemporaryCount; ++i)
        GetTempRenderTexturePool().ReleaseTempBuffer(m_Temporary[i]);
    m_TemporaryCount = 0;
    Vitrail::ReleaseGrabTextures();
}

namespace
{
bool IsInfiniteOrNaN(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x7F800000u) == 0x7F800000u;
}

// The replacement subshader for a slot, or -1 when the slot is not drawn with a tag; 0 without a tag.
int ReplacementSubShader(Shader* materialShader, Shader* replacement, int tag, bool hasTag)
{
    if (!hasTag)
        return 0;
    Vitrail::RuntimeShader* runtime = materialShader != nullptr ? materialShader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return -1;
    int value = runtime->GetTag(tag, 1);
    if (value < 0)
        value = runtime->GetTag(tag, 0);
    if (value < 0)
        return -1;
    return replacement->FindSubShaderWithTagValue(tag, value);
}

int EntryRenderQueue(Orvel::Material& material, Shader* shader, Shader* replacement, int subShader)
{
    if (material.GetCustomRenderQueue() >= 0)
        return material.GetCustomRenderQueue();
    if (replacement != nullptr)
    {
        Vitrail::RuntimeShader* runtime = replacement->GetRuntimeShader();
        return runtime != nullptr ? runtime->GetSubShaderRenderQueue(subShader) : 2000;
    }
    Vitrail::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetRenderQueue() : 2000;
}

// Writes the device's wireframe flag back and lets go of the frame's output however the draw ends.
class QueueDrawScope
{
public:
    explicit QueueDrawScope(CameraRenderQueues& queues)
        : m_Queues(queues), m_Wireframe(IsGfxDeviceCreated() && GetGfxDevice().IsWireframeMode())
    {
    }
    ~QueueDrawScope()
    {
        m_Queues.SetCullingOutput(nullptr);
        if (IsGfxDeviceCreated())
            GetGfxDevice().SetWireframeMode(m_Wireframe);
    }
    QueueDrawScope(const QueueDrawScope&) = delete;
    QueueDrawScope& operator=(const QueueDrawScope&) = delete;

private:
    CameraRenderQueues& m_Queues;
    bool m_Wireframe;
};
} // namespace

namespace
{
// The materials (by the instance ID the renderer names), shaders and queues seen in one build of the queues
// (nothing loads, destroys or changes a material while they are built), so most renderers skip the object
// look-ups.
class MaterialMemo
{
public:
    struct Found
    {
        Orvel::Material* material;
        Shader* shader;
        int queue;
        uint16_t shaderOrdinal;
    };
    const Found* Find(int32_t instanceID) const
    {
        const Slot& slot = m_Slots[SlotOf(instanceID)];
        return slot.used && slot.instanceID == instanceID ? &slot.found : nullptr;
    }
    void Store(int32_t instanceID, const Found& found) { m_Slots[SlotOf(instanceID)] = Slot{true, instanceID, found}; }

private:
    struct Slot
    {
        bool used = false;
        int32_t instanceID = 0;
        Found found{};
    };
    static size_t SlotOf(int32_t instanceID) { return uint32_t(instanceID) % kSlots; }
    static constexpr size_t kSlots = 64;
    Slot m_Slots[kSlots];
};

void AppendEntries(CameraRenderQueues& queues, VisibleRenderer& visible, Shader* replacement, int replacementTag,
                   bool hasTag, MaterialMemo* memo);
} // namespace

void AppendQueueEntries(CameraRenderQueues& queues, VisibleRenderer& visible, Shader* replacement, int replacementTag,
                        bool hasTag)
{
    AppendEntries(queues, visible, replacement, replacementTag, hasTag, nullptr);
}

namespace
{
void AppendEntries(CameraRenderQueues& queues, VisibleRenderer& visible, Shader* replacement, int replacementTag,
                   bool hasTag, MaterialMemo* memo)
{
    if (IsInfiniteOrNaN(visible.invScale) || visible.renderer == nullptr)
        return;
    BaseRenderer& renderer = *visible.renderer;
    const Vector3f center = visible.worldAABB.GetCenter();
    const Matrix4x4f& view = queues.GetViewMatrix();
    const float v = view.Get(2, 0) * center.x + view.Get(2, 1) * center.y + view.Get(2, 2) * center.z + view.Get(2, 3);
    const Vector3f d = center - queues.GetCameraPosition();
    const float base = queues.GetSortByViewDepth() ? v : -(d.x * d.x + d.y * d.y + d.z * d.z);
    const float sortDistance = base - renderer.GetSortingFudge();
    const int count = renderer.GetMaterialCount();
    const int32_t staticBatchKey = renderer.GetStaticBatchKey();
    const int32_t sortingKey = renderer.GetSortingKey();
    const uint16_t distanceSortOrder = static_cast<uint16_t>(renderer.GetDistanceSortOrder());
    for (int i = 0; i < count; ++i)
    {
        const PPtr<Orvel::Material> slot = renderer.GetMaterial(i);
        const bool memoized = replacement == nullptr && memo != nullptr;
        const MaterialMemo::Found* found = memoized ? memo->Find(slot.GetInstanceID()) : nullptr;
        Orvel::Material* material = found != nullptr ? found->material : nullptr;
        Shader* shader = found != nullptr ? found->shader : nullptr;
        int subShader = -1;
        int queue = found != nullptr ? found->queue : 0;
        uint16_t shaderOrdinal = found != nullptr ? found->shaderOrdinal : uint16_t(FrameShaders::kNoOrdinal);
        if (found == nullptr)
        {
            material = slot.Get();
            if (material == nullptr)
                material = Orvel::Material::GetSharedHiddenMaterial();
            if (material == nullptr)
                continue;
            shader = material->GetShader();
            if (replacement != nullptr)
            {
                subShader = ReplacementSubShader(shader, replacement, replacementTag, hasTag);
                if (subShader < 0)
                    continue;
            }
            queue = EntryRenderQueue(*material, shader, replacement, subShader);
            if (replacement == nullptr)
                shaderOrdinal = queues.GetFrameShaders().Ordinal(shader);
            if (memoized)
                memo->Store(slot.GetInstanceID(), MaterialMemo::Found{material, shader, queue, shaderOrdinal});
        }
        QueueEntry entry;
        entry.material = material;
        entry.renderQueue = SaturateRenderQueue(queue);
        entry.subsetIndex = static_cast<int16_t>(renderer.GetSubsetIndex(i));
        entry.subShaderIndex = static_cast<int16_t>(subShader);
        entry.materialIndex = static_cast<int16_t>(i);
        entry.lightmapIndex = static_cast<uint16_t>(renderer.GetLightmapIndexRaw());
        entry.shaderOrdinal = shaderOrdinal;
        entry.staticBatchKey = staticBatchKey;
        entry.distanceSortOrder = distanceSortOrder;
        entry.sortDistance = sortDistance;
        entry.viewDepth = -v;
        entry.visibleRenderer = &visible;
        entry.shader = replacement != nullptr ? replacement : shader;
        entry.sortingLayer = static_cast<int16_t>(sortingKey & 0xFFFF);
        entry.sortingOrder = static_cast<int16_t>((static_cast<uint32_t>(sortingKey) >> 16) & 0xFFFF);
        entry.invScale = visible.invScale;
        entry.lodFade = visible.lodFade;
        (queue <= kLastOpaqueQueue ? queues.GetOpaqueQueue() : queues.GetTransparentQueue()).PushBack(entry);
    }
}
} // namespace

void DrawCameraQueues(CameraRenderQueues& queues, int path, CullingOutput& output, bool skipQueueCallbacks)
{
    QueueDrawScope scope(queues);
    queues.SetCullingOutput(&output);
    Shader* replacement = output.replacementShader;
    queues.BeginFrame(skipQueueCallbacks, replacement != nullptr);
    MaterialMemo memo;
    const size_t visibleCount = output.visibleRenderers.Size();
    for (size_t i = 0; i < visibleCount; ++i)
    {
        AppendEntries(queues, output.visibleRenderers[i], replacement, output.replacementTag,
                      output.hasReplacementTag, &memo);
    }

    const bool linear = IsLinearColorSpace();
    queues.SetQueueRange(0, kOpaqueQueueEnd);
    const bool vertexLit = path != 1 && path != 2;
    LightPrePassDrawer::Output prePass;
    if (path == 2)
    {
        DynamicArray<QueueEntry>& remaining = queues.GetPrePassRemaining();
        LightPrePassDrawer::Run(queues, queues.GetOpaqueQueue(), remaining, output.visibleLights, linear, prePass);
        if (!remaining.Empty())
        {
            ForwardDrawer::Prepare(queues, remaining, true, true, prePass.screenShadowTexture, linear, false);
            UpdateCameraDepthTexturesFromQueue(queues.GetCamera(), prePass.depthTexture, prePass.depthNormalsTexture,
                                               remaining, prePass.separateDepth, true, true);
        }
        // The copies point into this frame's culling output.
        remaining.ResizeUninitialized(0);
    }
    else if (vertexLit)
        VertexLitDrawer::Prepare(queues, queues.GetOpaqueQueue(), true, linear, true);
    else
        ForwardDrawer::Prepare(queues, queues.GetOpaqueQueue(), true, false, nullptr, linear, true);
    if (IsGfxDeviceCreated())
    {
        GetGfxDevice().SetLinearToSRGBWrite(linear);
        queues.GetCamera().RenderSkybox();
        GetGfxDevice().SetLinearToSRGBWrite(false);
        RunCameraImageFilters(queues, queues.GetCamera().GetTargetTexture(), true);
    }
    queues.SetQueueRange(kOpaqueQueueEnd, kTransparentQueueEnd);
    if (vertexLit)
        VertexLitDrawer::Prepare(queues, queues.GetTransparentQueue(), false, linear, false);
    else
        ForwardDrawer::Prepare(queues, queues.GetTransparentQueue(), false, false, nullptr, linear, false);
    if (path == 2)
        UpdateCameraDepthTexturesFromQueue(queues.GetCamera(), prePass.depthTexture, prePass.depthNormalsTexture,
                                           queues.GetTransparentQueue(), prePass.separateDepth, false, false);
}

namespace
{
int s_LODFadeKeyword = -1;
}

int GetLODFadeKeywordIndex()
{
    if (s_LODFadeKeyword < 0)
        s_LODFadeKeyword = KeywordRegistry::GetKeywordIndex("ENABLE_LOD_FADE");
    return s_LODFadeKeyword;
}

void SetObjectLODFade(GfxDevice& device, float fade, float inverseScale)
{
    device.SetObjectScaleVector(inverseScale);
    device.GetBuiltinValues().objectScale[2] = fade;
    const int index = GetLODFadeKeywordIndex();
    if (index < 0 || index >= kMaxShaderKeywords)
        return;
    const ShaderKeywordMask bit = ShaderKeywordMask(1) << index;
    if (fade == kNoLODFade)
        GetGlobalKeywordMask() &= ~bit;
    else
        GetGlobalKeywordMask() |= bit;
}

QueueCallbackWalker::QueueCallbackWalker(const CameraRenderQueues& queues)
    : m_LastQueue(queues.GetQueueRangeFirst()), m_End(queues.GetQueueRangeEnd()),
      m_Skip(queues.GetSkipQueueCallbacks()), m_NextKey(queues.GetQueueRangeFirst())
{
}

void QueueCallbackWalker::RunUpTo(int key, bool inclusive)
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return;
    // Looked up afresh for every key: a callback may add or remove renderables.
    for (;;)
    {
        const RenderManager::Renderables& renderables = manager->GetRenderables();
        RenderManager::Renderables::const_iterator it = renderables.lower_bound(m_NextKey);
        if (it == renderables.end() || (inclusive ? it->first > key : it->first >= key))
            return;
        const int current = it->first;
        std::vector<Renderable*> batch;
        for (; it != renderables.end() && it->first == current; ++it)
            batch.push_back(it->second);
        m_NextKey = current + 1;
        for (Renderable* renderable : batch)
        {
            // Skip one removed by an earlier callback of this key.
            const RenderManager::Renderables& now = manager->GetRenderables();
            bool present = false;
            for (RenderManager::Renderables::const_iterator at = now.lower_bound(current);
                 at != now.end() && at->first == current; ++at)
                present = present || at->second == renderable;
            if (present)
                renderable->RenderRenderable();
        }
    }
}

void QueueCallbackWalker::Advance(int renderQueue)
{
    if (renderQueue <= m_LastQueue)
        return;
    m_LastQueue = renderQueue;
    if (!m_Skip)
        RunUpTo(renderQueue, true);
}

void QueueCallbackWalker::Finish()
{
    if (!m_Skip)
        RunUpTo(m_End, false);
}
