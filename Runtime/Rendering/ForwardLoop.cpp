#include "Runtime/Rendering/ForwardLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/ForwardShadows.h"
#include "Runtime/Rendering/ForwardSortKeys.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightCulling.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/ObjectDrawState.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Textures/RenderTexture.h"

ForwardContext::ForwardContext(CameraRenderQueues& q, DynamicArray<QueueEntry>& entries)
    : queues(q), queue(entries), prepared(kMemRenderer), lightData(kMemRenderer), passKeys(kMemRenderer),
      sortKeys(kMemRenderer), sortScratch(kMemRenderer), receiverBounds{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                     -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()},
      receivers(kMemRenderer)
{
}

namespace
{
bool SoftVegetationOn() { return (GetQualityPassOptions() & 1u) != 0; }

// The subshader an entry draws with, or -1; vertexLit is set for a vertex-lit fallback.
int ChooseSubShader(const QueueEntry& entry, bool& vertexLit)
{
    vertexLit = false;
    if (entry.subShaderIndex >= 0)
        return entry.subShaderIndex;
    Vitrail::RuntimeShader* runtime = entry.shader != nullptr ? entry.shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return -1;
    const int forward = runtime->GetPathSubShaderIndex(Vitrail::kRenderPathForward);
    if (forward >= 0)
        return forward;
    const bool lightmapped = entry.lightmapIndex < 254;
    const int vertex =
        runtime->GetPathSubShaderIndex(lightmapped ? Vitrail::kRenderPathVertexLightmapped : Vitrail::kRenderPathVertex);
    vertexLit = vertex >= 0;
    return vertex;
}

// What an entry's pass keys are made from, the same for every entry of one shader: its subshader and the light
// mode of each pass. Passes live far apart in memory, so reading them once per shader rather than three times
// per entry is most of the keys' cost.
struct ForwardShaderFacts
{
    enum { kKeptPasses = 32 };
    // -1: not drawn.
    int subShaderIndex;
    bool vertexLit;
    bool hasAdditive;
    const Vitrail::SubShader* subShader;
    int passCount;
    // Passes from kKeptPasses on are read from the subshader.
    uint8_t modes[kKeptPasses];
    uint32_t softVegetation;
    // The passes that draw, in order, for an entry without ([0]) and with ([1]) additive lights: what qualifies
    // a pass is the same for every entry of the shader but those lights. Only when passCount <= kKeptPasses.
    struct DrawnPasses
    {
        int count;
        uint8_t passes[kKeptPasses];
    } drawn[2];

    int Mode(int p) const { return p < kKeptPasses ? modes[p] : subShader->GetPass(p)->GetLightMode(); }
    bool SoftVegetation(int p) const
    {
        return p < kKeptPasses ? (softVegetation >> p & 1u) != 0 : subShader->GetPass(p)->RequiresSoftVegetation();
    }
};

void FindForwardShaderFacts(const QueueEntry& entry, bool rgbm, ForwardShaderFacts& facts)
{
    facts.subShaderIndex = ChooseSubShader(entry, facts.vertexLit);
    facts.hasAdditive = false;
    facts.subShader = nullptr;
    facts.passCount = 0;
    facts.softVegetation = 0;
    if (facts.subShaderIndex < 0)
        return;
    Vitrail::RuntimeShader* runtime = entry.shader->GetRuntimeShader();
    if (runtime == nullptr || facts.subShaderIndex >= runtime->GetSubShaderCount())
    {
        facts.subShaderIndex = -1;
        return;
    }
    const Vitrail::SubShader& subShader = runtime->GetSubShader(facts.subShaderIndex);
    facts.subShader = &subShader;
    facts.passCount = subShader.GetPassCount();
    for (int p = 0; p < facts.passCount; ++p)
    {
        Vitrail::Pass* pass = subShader.GetPass(p);
        const int mode = pass->GetLightMode();
        facts.hasAdditive = facts.hasAdditive || mode == Vitrail::kLightModeForwardAdd;
        if (p >= ForwardShaderFacts::kKeptPasses)
            continue;
        facts.modes[p] = uint8_t(mode);
        if (pass->RequiresSoftVegetation())
            facts.softVegetation |= 1u << p;
    }
    if (facts.passCount > ForwardShaderFacts::kKeptPasses)
        return;
    const bool lightmapped = entry.lightmapIndex < 254;
    for (int lit = 0; lit < 2; ++lit)
    {
        ForwardShaderFacts::DrawnPasses& drawn = facts.drawn[lit];
        drawn.count = 0;
        for (int p = 0; p < facts.passCount; ++p)
            if (ForwardDrawer::PassQualifies(facts.modes[p], facts.SoftVegetation(p), facts.vertexLit, lightmapped, rgbm,
                                             lit))
                drawn.passes[drawn.count++] = uint8_t(p);
    }
}

// The facts of the shaders met in one build of a queue's pass keys (nothing changes a shader, its passes or
// their tags while the keys are built), by shader, replacement subshader and whether the entry is lightmapped.
class ForwardShaderMemo
{
public:
    ForwardShaderMemo(bool rgbm, const FrameShaders& frameShaders) : m_Rgbm(rgbm), m_FrameShaders(frameShaders) {}
    const ForwardShaderFacts& Get(const QueueEntry& entry)
    {
        const bool lightmapped = entry.lightmapIndex < 254;
        // An entry of the material's own shader whose ordinal names it takes the facts kept at that ordinal.
        if (entry.subShaderIndex < 0 && m_FrameShaders.Names(entry.shaderOrdinal, entry.shader))
        {
            const size_t at = size_t(entry.shaderOrdinal) * 2 + (lightmapped ? 1 : 0);
            const uint64_t bit = uint64_t(1) << (at & 63);
            ForwardShaderFacts& facts = m_ByOrdinal[at];
            if ((m_OrdinalFilled[at >> 6] & bit) == 0)
            {
                m_OrdinalFilled[at >> 6] |= bit;
                FindForwardShaderFacts(entry, m_Rgbm, facts);
            }
            return facts;
        }
        const uint64_t key = (uint64_t(reinterpret_cast<uintptr_t>(entry.shader)) ^ uint64_t(uint16_t(entry.subShaderIndex)) << 1 ^
                              (lightmapped ? 1u : 0u)) *
                             0x9E3779B97F4A7C15ull;
        // A few shaders whose home slots collide would otherwise evict each other at every other entry.
        const size_t home = size_t(key >> (64 - kSlotBits));
        for (size_t probe = 0; probe < kProbes; ++probe)
        {
            Slot& slot = m_Slots[(home + probe) & (kSlotCount - 1)];
            if (!slot.used)
                return Fill(slot, entry, lightmapped);
            if (slot.shader == entry.shader && slot.subShaderIndex == entry.subShaderIndex &&
                slot.lightmapped == lightmapped)
                return slot.facts;
        }
        return Fill(m_Slots[home], entry, lightmapped);
    }

private:
    struct Slot
    {
        bool used = false;
        bool lightmapped = false;
        int16_t subShaderIndex = 0;
        const Shader* shader = nullptr;
        ForwardShaderFacts facts;
    };
    const ForwardShaderFacts& Fill(Slot& slot, const QueueEntry& entry, bool lightmapped)
    {
        slot.used = true;
        slot.shader = entry.shader;
        slot.subShaderIndex = entry.subShaderIndex;
        slot.lightmapped = lightmapped;
        FindForwardShaderFacts(entry, m_Rgbm, slot.facts);
        return slot.facts;
    }
    static constexpr int kSlotBits = 5;
    static constexpr size_t kSlotCount = size_t(1) << kSlotBits;
    static constexpr size_t kProbes = 4;
    bool m_Rgbm;
    Slot m_Slots[kSlotCount];
    const FrameShaders& m_FrameShaders;
    // Two per ordinal (not lightmapped, lightmapped); a facts entry is read only once its bit is set.
    static constexpr size_t kByOrdinal = 2 * size_t(FrameShaders::kMaxShaders);
    uint64_t m_OrdinalFilled[kByOrdinal / 64] = {};
    ForwardShaderFacts m_ByOrdinal[kByOrdinal];
};

// What one pass key draws with; equal states reuse the previous set-up.
struct DrawState
{
    int kind;
    int transformType;
    float invScale;
    float lodFade;
    const Orvel::Material* material;
    const Shader* shader;
    int subShader;
    int lightMode;
    int passIndex;
    const ForwardLightsBlock* lights;
    int lightmapIndex;
    float scaleOffset[4];
    uint32_t propertiesHash;
    bool receivesShadows;
};

bool SameLights(const ForwardLightsBlock& a, const ForwardLightsBlock& b)
{
    if (a.mainLight != b.mainLight || a.vertexLightCount != b.vertexLightCount || a.addLightCount != b.addLightCount)
        return false;
    if (std::memcmp(a.sh, b.sh, sizeof a.sh) != 0)
        return false;
    const size_t references = sizeof(const VisibleLight*) * size_t(a.addLightCount + a.vertexLightCount);
    if (references != 0 && std::memcmp(a.GetLights(), b.GetLights(), references) != 0)
        return false;
    return std::fabs(a.firstVertexLightFade - b.firstVertexLightFade) <= 1e-6f &&
           std::fabs(a.lastVertexLightFade - b.lastVertexLightFade) <= 1e-6f;
}

// What every object's light block is built with: read once per queue.
ForwardLightsOptions ForwardQueueLightOptions()
{
    ForwardLightsOptions options{};
    QualitySettings* quality = FindQualitySettings();
    options.pixelLightLimit = quality != nullptr ? quality->GetCurrent().pixelLightCount : 0;
    const LightmapSettings* lightmaps = GetLightmapSettings();
    options.dualLightmaps = lightmaps != nullptr && lightmaps->GetLightmapsMode() == kLightmapsModeDual;
    if (RenderSettings* settings = GetRenderSettings())
    {
        const StoredColorRGBAf ambient = ColorInActiveSpace(settings->GetAmbientLight());
        options.ambient[0] = ambient.r;
        options.ambient[1] = ambient.g;
        options.ambient[2] = ambient.b;
    }
    return options;
}

bool SameState(const DrawState& a, const DrawState& b)
{
    if (a.kind != b.kind || a.transformType != b.transformType || a.material != b.material || a.shader != b.shader ||
        a.subShader != b.subShader || a.lightMode != b.lightMode || a.passIndex != b.passIndex ||
        a.lightmapIndex != b.lightmapIndex || a.propertiesHash != b.propertiesHash ||
        a.receivesShadows != b.receivesShadows)
        return false;
    for (int i = 0; i < 4; ++i)
        if (a.scaleOffset[i] != b.scaleOffset[i])
            return false;
    if (!(std::fabs(a.invScale - b.invScale) <= 1e-6f) || !(std::fabs(a.lodFade - b.lodFade) <= 0.0625f))
        return false;
    return SameLights(*a.lights, *b.lights);
}
} // namespace

// The entry's run of light indices in the culling output (none when it has no run).
int ObjectLightRun(const CullingOutput* output, const VisibleRenderer* visible, const int32_t*& indices)
{
    indices = nullptr;
    if (output == nullptr || output->visibleRenderers.Empty())
        return 0;
    const ptrdiff_t at = visible - output->visibleRenderers.Data();
    if (at < 0 || size_t(at) + 1 >= output->perObjectLightOffsets.Size())
        return 0;
    const int32_t first = output->perObjectLightOffsets[size_t(at)];
    const int32_t end = output->perObjectLightOffsets[size_t(at) + 1];
    if (first < 0 || end < first || size_t(end) > output->perObjectLightIndices.Size())
        return 0;
    indices = output->perObjectLightIndices.Data() + first;
    return end - first;
}

bool ForwardDrawer::PassQualifies(int lightMode, bool softVegetationRequired, bool vertexLit, bool lightmapped,
                                  bool rgbm, int addLightCount)
{
    if (softVegetationRequired && !SoftVegetationOn())
        return false;
    if (vertexLit)
    {
        switch (lightMode)
        {
        case Vitrail::kLightModeAlways: return true;
        case Vitrail::kLightModeVertex: return !lightmapped;
        case Vitrail::kLightModeVertexLM: return lightmapped && !rgbm;
        case Vitrail::kLightModeVertexLMRGBM: return lightmapped && rgbm;
        default: return false;
        }
    }
    return lightMode == Vitrail::kLightModeAlways || lightMode == Vitrail::kLightModeForwardBase ||
           (lightMode == Vitrail::kLightModeForwardAdd && addLightCount > 0);
}

void ForwardDrawer::BuildPassKeys(ForwardContext& context, bool opaque, bool rgbmVertexLightmaps)
{
    const size_t count = context.queue.Size();
    context.prepared.ResizeUninitialized(count);
    // Reserved up front for blocks with a few lights each; blocks are addressed by offset, so growing is safe.
    context.lightData.Reserve(count * (sizeof(ForwardLightsBlock) + 4 * sizeof(const VisibleLight*)));
    context.lightData.ResizeUninitialized(0);
    const CullingOutput* output = context.queues.GetCullingOutput();
    static const VisibleLightList s_NoLights;
    const VisibleLightList& lights = output != nullptr ? output->visibleLights : s_NoLights;
    ForwardLightsOptions options = ForwardQueueLightOptions();
    LightProbes* probes = GetLightProbes();
    context.passKeys.ResizeUninitialized(0);
    context.sortKeys.ResizeUninitialized(0);
    ForwardShaderMemo shaders(rgbmVertexLightmaps, context.queues.GetFrameShaders());
    // Entries without lights of their own in a row share one block when what it is built from is the same.
    struct
    {
        bool valid = false;
        bool vertexLit = false, lightmapped = false, noPixelLights = false;
        int layer = 0;
        int addLightCount = 0;
        uint64_t offset = 0;
    } unlit;
    for (size_t i = 0; i < count; ++i)
    {
        const QueueEntry& entry = context.queue[i];
        PreparedEntry& prepared = context.prepared[i];
        prepared.invScale = entry.invScale;
        prepared.lodFade = entry.lodFade;
        prepared.lightBlockOffset = 0;
        const ForwardShaderFacts& facts = shaders.Get(entry);
        prepared.subShaderIndex = facts.subShaderIndex;
        prepared.vertexLit = facts.vertexLit;
        if (prepared.subShaderIndex < 0)
            continue;
        const bool lightmapped = entry.lightmapIndex < 254;
        const int32_t* lightIndices = nullptr;
        const int lightCount = ObjectLightRun(output, entry.visibleRenderer, lightIndices);
        options.objectLightmapped = lightmapped;
        options.vertexLit = prepared.vertexLit;
        options.noPixelLights = prepared.vertexLit || !facts.hasAdditive;
        // The layer only decides whether the main directional light reaches the object. The visible record is
        // read only when the layer or probe light can matter: an unlit entry of a shared block never touches it.
        int layer = 0;
        if (lights.hasMainDirectional)
        {
            const BaseRenderer* renderer = entry.visibleRenderer->renderer;
            layer = renderer != nullptr ? renderer->GetLayer() : -1;
        }
        // A shared block's count is kept beside it rather than read back from the block.
        int addLightCount;
        // Probe light differs per object: such blocks are never shared.
        const bool probeLit = !options.vertexLit && probes != nullptr &&
                              ProbeLitRenderer(entry.visibleRenderer->renderer, probes) != nullptr;
        if (lightCount == 0 && !probeLit && unlit.valid && unlit.vertexLit == options.vertexLit &&
            unlit.lightmapped == options.objectLightmapped && unlit.noPixelLights == options.noPixelLights &&
            unlit.layer == layer)
        {
            prepared.lightBlockOffset = unlit.offset;
            addLightCount = unlit.addLightCount;
        }
        else
        {
            prepared.lightBlockOffset =
                BuildForwardLights(context.lightData, lightIndices, lightCount, lights, *entry.visibleRenderer, options);
            unlit.valid = lightCount == 0 && !probeLit;
            unlit.vertexLit = options.vertexLit;
            unlit.lightmapped = options.objectLightmapped;
            unlit.noPixelLights = options.noPixelLights;
            unlit.layer = layer;
            unlit.offset = prepared.lightBlockOffset;
            addLightCount = context.LightBlock(prepared).addLightCount;
            unlit.addLightCount = addLightCount;
        }
        // Each key's place in the order is packed once, so the sort compares integers.
        auto appendKey = [&](int p, int mode, bool first, bool several) {
            uint32_t data = uint32_t(p & 0xFF) | (uint32_t(mode & 0xFF) << 8);
            if (first)
                data |= PassKey::kFirstPass;
            if (several)
                data |= PassKey::kSeveralPasses;
            const PassKey key{uint32_t(i), data};
            const size_t at = context.sortKeys.Size();
            if (!context.sortKeys.ResizeUninitialized(at + 1, true))
                return false;
            if (opaque)
                MakeForwardOpaqueSortKey(entry, key, context.sortKeys[at]);
            else
                MakeForwardTransparentSortKey(entry, key, context.sortKeys[at]);
            return true;
        };
        if (facts.passCount <= ForwardShaderFacts::kKeptPasses)
        {
            const ForwardShaderFacts::DrawnPasses& drawn = facts.drawn[addLightCount > 0 ? 1 : 0];
            for (int k = 0; k < drawn.count; ++k)
                if (!appendKey(drawn.passes[k], facts.modes[drawn.passes[k]], k == 0, drawn.count >= 2))
                    break;
            continue;
        }
        int qualifying = 0;
        for (int p = 0; p < facts.passCount && qualifying < 2; ++p)
            if (PassQualifies(facts.Mode(p), facts.SoftVegetation(p), prepared.vertexLit, lightmapped,
                              rgbmVertexLightmaps, addLightCount))
                ++qualifying;
        bool first = true;
        for (int p = 0; p < facts.passCount; ++p)
        {
            const int mode = facts.Mode(p);
            if (!PassQualifies(mode, facts.SoftVegetation(p), prepared.vertexLit, lightmapped, rgbmVertexLightmaps,
                               addLightCount))
                continue;
            if (!appendKey(p, mode, first, qualifying >= 2))
                break;
            first = false;
        }
    }
    const size_t keyCount = context.sortKeys.Size();
    if (!context.passKeys.ResizeUninitialized(keyCount))
        return;
    SortPassKeys(context.sortKeys.Data(), keyCount, context.passKeys.Data(), context.sortScratch, context.sortMemo);
}

void ForwardDrawer::Prepare(CameraRenderQueues& queues, DynamicArray<QueueEntry>& queue, bool opaque,
                            bool fromPrePass, RenderTexture* screenShadowTexture, bool linear, bool firstOpaque)
{
    // No device has the RGBM vertex-lightmap capability yet.
    const bool rgbm = false;
    ForwardContext context(queues, queue);
    // The lists take the storage the camera keeps between frames, and give it back.
    ForwardKeptLists& kept = queues.GetForwardKeptLists();
    std::swap(context.prepared, kept.prepared);
    std::swap(context.lightData, kept.lightData);
    std::swap(context.passKeys, kept.passKeys);
    std::swap(context.sortKeys, kept.sortKeys);
    std::swap(context.sortScratch, kept.sortScratch);
    context.sortMemo = opaque ? &kept.opaqueSort : &kept.transparentSort;
    // Blocks are addressed from the start of the buffer.
    context.lightData.ResizeUninitialized(0);
    BuildPassKeys(context, opaque, rgbm);
    // Declared before the draw so that the map goes back to the pool on every way out.
    ForwardMainShadow mainShadow;
    ForwardAddShadows addShadows;
    if (opaque && !fromPrePass)
    {
        mainShadow.Prepare(context);
        context.mainShadow = &mainShadow;
        addShadows.Prepare(context);
        context.addShadows = &addShadows;
    }
    else if (opaque && screenShadowTexture != nullptr)
    {
        mainShadow.UseCollected(context, screenShadowTexture);
        context.mainShadow = &mainShadow;
    }
    RenderTexture* target = queues.GetCamera().GetTargetTexture();
    const bool linearWrite = linear && (target == nullptr || target->GetSRGB());
    Draw(context, screenShadowTexture, fromPrePass, linearWrite, firstOpaque);
    std::swap(context.prepared, kept.prepared);
    std::swap(context.lightData, kept.lightData);
    std::swap(context.passKeys, kept.passKeys);
    std::swap(context.sortKeys, kept.sortKeys);
    std::swap(context.sortScratch, kept.sortScratch);
}

void ForwardDrawer::Draw(ForwardContext& context, RenderTexture*, bool fromPrePass, bool linearWrite,
                         bool firstOpaque)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    CameraRenderQueues& queues = context.queues;
    const bool scissorWasOn = device.IsScissorEnabled();
    int scissor[4] = {0, 0, 0, 0};
    device.GetScissorRect(scissor);

    device.SetViewMatrix(queues.GetViewMatrix().GetPtr());
    device.SetLinearToSRGBWrite(linearWrite);
    if (firstOpaque)
        queues.GetCamera().Clear(false);

    DrawBatcher& batcher = queues.GetForwardKeptLists().batcher;
    QueueCallbackWalker callbacks(queues);
    DrawState previous{};
    bool havePrevious = false;
    const VertexChannelBinding* binding = nullptr;
    const LightmapSettings* lightmaps = GetLightmapSettings();
    Matrix4x4f identity;
    identity.SetIdentity();
    // The ambient colour is the same for every entry of a camera's queue: set it once.
    if (context.passKeys.Size() != 0)
        if (RenderSettings* settings = GetRenderSettings())
            settings->ApplyAmbient();
    for (size_t k = 0; k < context.passKeys.Size(); ++k)
    {
        const PassKey key = context.passKeys[k];
        QueueEntry& entry = context.queue[key.entryIndex];
        const PreparedEntry& prepared = context.prepared[key.entryIndex];
        VisibleRenderer& visible = *entry.visibleRenderer;
        BaseRenderer& renderer = *visible.renderer;
        if (callbacks.QueueChanging(entry.renderQueue))
        {
            batcher.Flush();
            callbacks.Advance(entry.renderQueue);
        }
        DrawState state;
        state.kind = renderer.GetRendererKind();
        state.transformType = visible.transformType;
        state.invScale = prepared.invScale;
        state.lodFade = prepared.lodFade;
        state.material = entry.material;
        state.shader = entry.shader;
        state.subShader = prepared.subShaderIndex;
        state.lightMode = key.LightMode();
        state.passIndex = key.PassIndex();
        state.lights = &context.LightBlock(prepared);
        state.lightmapIndex = entry.lightmapIndex;
        const Vector4f offset =
            entry.staticBatchKey != 0 ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
        state.scaleOffset[0] = offset.x;
        state.scaleOffset[1] = offset.y;
        state.scaleOffset[2] = offset.z;
        state.scaleOffset[3] = offset.w;
        state.propertiesHash = renderer.GetCustomPropertiesHash();
        state.receivesShadows = context.mainShadow != nullptr && context.mainShadow->IsActive() &&
                                state.lightMode == Vitrail::kLightModeForwardBase && renderer.GetReceiveShadows();

        const bool reuse = state.lightMode != Vitrail::kLightModeForwardAdd && havePrevious && SameState(state, previous);
        if (reuse)
        {
            if (entry.staticBatchKey == 0 && (fromPrePass || (key.data & PassKey::kSeveralPasses) != 0))
                batcher.Flush();
        }
        else
        {
            batcher.Flush();
            previous = state;
            havePrevious = true;
        }
        SetObjectLODFade(device, prepared.lodFade, prepared.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, prepared.subShaderIndex);

        if (state.lightMode == Vitrail::kLightModeForwardAdd)
        {
            // One pass per additive light, each limited to its light's screen rectangle.
            const ForwardLightsBlock& block = *state.lights;
            const Rectf cameraRect = queues.GetCamera().GetCameraRect(false);
            for (int j = 0; j < block.addLightCount; ++j)
            {
                const VisibleLight& light = *block.GetLights()[j];
                const bool last = j == block.addLightCount - 1;
                SetupForwardAddLight(*light.light, last ? block.firstVertexLightFade : 1.0f);
                if (context.addShadows != nullptr)
                    context.addShadows->SetupReceiver(light, renderer.GetReceiveShadows());
                const bool scissored = light.type != kLightDirectional;
                if (scissored)
                    SetLightScissorRect(light.screenRect, cameraRect, false, device);
                if (const VertexChannelBinding* add =
                        entry.material->ApplyPassOfShader(state.passIndex, entry.shader, prepared.subShaderIndex))
                {
                    device.SetObjectMatrixAndKind(visible.worldMatrix.GetPtr(), visible.transformType);
                    renderer.Render(entry.subsetIndex, *add);
                }
                if (scissored)
                    SetLightScissorEnabled(scissorWasOn, scissor, device);
            }
            continue;
        }
        if (!reuse)
        {
            switch (state.lightMode)
            {
            case Vitrail::kLightModeAlways:
            {
                device.DisableLightsFrom(0);
                const float none[9][3] = {};
                SetSHConstants(none, device);
                break;
            }
            case Vitrail::kLightModeForwardBase:
                device.SetWorldMatrix(identity.GetPtr());
                SetupForwardBaseLights(*state.lights);
                SetupObjectLightmaps(lightmaps, state.lightmapIndex, state.scaleOffset, false);
                if (context.mainShadow != nullptr)
                    context.mainShadow->SetReceiverKeywords(state.receivesShadows);
                break;
            case Vitrail::kLightModeVertex:
            case Vitrail::kLightModeVertexLM:
            case Vitrail::kLightModeVertexLMRGBM:
                device.SetWorldMatrix(identity.GetPtr());
                SetupObjectLightmaps(lightmaps, state.lightmapIndex, state.scaleOffset, true);
                SetupVertexLights(state.lights->vertexLightCount, state.lights->GetLights() + state.lights->addLightCount);
                break;
            default: device.SetWorldMatrix(identity.GetPtr()); break;
            }
            binding = entry.material->ApplyPassOfShader(state.passIndex, entry.shader, prepared.subShaderIndex);
        }
        // A pass that cannot be set up draws nothing, nor do later keys of equal state.
        if (binding != nullptr)
            batcher.Add(&renderer, entry.subsetIndex, *binding, visible.worldMatrix, visible.transformType);
    }
    batcher.Flush();
    if (scissorWasOn)
        device.SetScissorRect(scissor[0], scissor[1], scissor[2], scissor[3]);
    else
        device.DisableScissor();
    callbacks.Finish();
    device.SetLinearToSRGBWrite(false);
    device.SetViewMatrix(queues.GetViewMatrix().GetPtr());
}
