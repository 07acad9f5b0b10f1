#include "Runtime/Rendering/VertexLitLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/ForwardLights.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/ObjectDrawState.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/VertexLitSortKeys.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Textures/RenderTexture.h"

VertexLitContext::VertexLitContext(CameraRenderQueues& q, DynamicArray<QueueEntry>& entries)
    : queues(q), queue(entries), prepared(kMemRenderer), vertexLights(kMemRenderer), passKeys(kMemRenderer),
      sortKeys(kMemRenderer), sortScratch(kMemRenderer)
{
}

namespace
{
int LightmapCount()
{
    const LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? int(settings->GetLightmaps().Size()) : 0;
}

int VertexLitSubShader(const QueueEntry& entry, bool lightmapped)
{
    if (entry.subShaderIndex >= 0)
        return entry.subShaderIndex;
    Vitrail::RuntimeShader* runtime = entry.shader != nullptr ? entry.shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return -1;
    return runtime->GetPathSubShaderIndex(lightmapped ? Vitrail::kRenderPathVertexLightmapped
                                                      : Vitrail::kRenderPathVertex);
}

struct VertexLitState
{
    int kind;
    int transformType;
    float invScale;
    float lodFade;
    const Orvel::Material* material;
    const Shader* shader;
    int subShader;
    int passIndex;
    const uint8_t* lights;
    int lightmapIndex;
    float scaleOffset[4];
    uint32_t propertiesHash;
};

// A list is a count in a reference-sized slot, then the references.
int LightCountAt(const uint8_t* lights)
{
    int64_t count;
    std::memcpy(&count, lights, sizeof count);
    return int(count);
}

const VisibleLight* const* LightsAt(const uint8_t* lights)
{
    return reinterpret_cast<const VisibleLight* const*>(lights + sizeof(const VisibleLight*));
}

bool SameVertexLights(const uint8_t* a, const uint8_t* b)
{
    const int count = LightCountAt(a);
    return count == LightCountAt(b) &&
           (count == 0 || std::memcmp(LightsAt(a), LightsAt(b), sizeof(const VisibleLight*) * size_t(count)) == 0);
}

bool SameVertexLitState(const VertexLitState& a, const VertexLitState& b)
{
    if (a.kind != b.kind || a.transformType != b.transformType || a.material != b.material || a.shader != b.shader ||
        a.subShader != b.subShader || a.passIndex != b.passIndex || a.lightmapIndex != b.lightmapIndex ||
        a.propertiesHash != b.propertiesHash)
        return false;
    for (int i = 0; i < 4; ++i)
        if (a.scaleOffset[i] != b.scaleOffset[i])
            return false;
    if (!(std::fabs(a.invScale - b.invScale) <= 1e-6f) || !(std::fabs(a.lodFade - b.lodFade) <= 0.0625f))
        return false;
    return SameVertexLights(a.lights, b.lights);
}
} // namespace

bool VertexLitDrawer::IsLightmapped(int lightmapIndex) { return lightmapIndex >= 0 && lightmapIndex < LightmapCount(); }

namespace
{
// Without room for the packed keys: the same order, each comparison reading the entries.
void SortByComparator(VertexLitContext& context, bool opaque)
{
    const QueueEntry* entries = context.queue.Data();
    PassKey* keys = context.passKeys.Data();
    if (opaque)
        std::sort(keys, keys + context.passKeys.Size(),
                  [entries](const PassKey& a, const PassKey& b) { return VertexLitOpaqueLess(entries, a, b); });
    else
        std::sort(keys, keys + context.passKeys.Size(),
                  [entries](const PassKey& a, const PassKey& b) { return VertexLitTransparentLess(entries, a, b); });
}
} // namespace

void VertexLitDrawer::BuildPassKeys(VertexLitContext& context, bool opaque)
{
    // No device has the RGBM vertex-lightmap capability yet.
    const bool rgbm = false;
    const size_t count = context.queue.Size();
    context.prepared.ResizeUninitialized(count);
    context.vertexLights.ResizeUninitialized(0);
    context.vertexLights.Reserve(count * 5 * sizeof(const VisibleLight*));
    context.passKeys.ResizeUninitialized(0);
    context.passKeys.Reserve(count);
    const CullingOutput* output = context.queues.GetCullingOutput();
    static const VisibleLightList s_NoLights;
    const VisibleLightList& lights = output != nullptr ? output->visibleLights : s_NoLights;
    for (size_t i = 0; i < count; ++i)
    {
        const QueueEntry& entry = context.queue[i];
        PreparedEntry& prepared = context.prepared[i];
        prepared.invScale = entry.invScale;
        prepared.lodFade = entry.lodFade;
        prepared.vertexLit = true;
        prepared.lightBlockOffset = 0;
        const bool lightmapped = IsLightmapped(entry.lightmapIndex);
        prepared.subShaderIndex = VertexLitSubShader(entry, lightmapped);
        Vitrail::RuntimeShader* runtime = entry.shader != nullptr ? entry.shader->GetRuntimeShader() : nullptr;
        if (prepared.subShaderIndex < 0 || runtime == nullptr || prepared.subShaderIndex >= runtime->GetSubShaderCount())
        {
            prepared.subShaderIndex = -1;
            continue;
        }
        const int32_t* lightIndices = nullptr;
        const int lightCount = ObjectLightRun(output, entry.visibleRenderer, lightIndices);
        prepared.lightBlockOffset =
            BuildVertexLights(context.vertexLights, lightIndices, lightCount, lights, *entry.visibleRenderer);
        const Vitrail::SubShader& subShader = runtime->GetSubShader(prepared.subShaderIndex);
        int qualifying = 0;
        for (int p = 0; p < subShader.GetPassCount() && qualifying < 2; ++p)
        {
            Vitrail::Pass* pass = subShader.GetPass(p);
            if (ForwardDrawer::PassQualifies(pass->GetLightMode(), pass->RequiresSoftVegetation(), true, lightmapped,
                                             rgbm, 0))
                ++qualifying;
        }
        bool first = true;
        for (int p = 0; p < subShader.GetPassCount(); ++p)
        {
            Vitrail::Pass* pass = subShader.GetPass(p);
            if (!ForwardDrawer::PassQualifies(pass->GetLightMode(), pass->RequiresSoftVegetation(), true, lightmapped,
                                              rgbm, 0))
                continue;
            uint32_t data = uint32_t(p & 0xFF);
            if (first)
                data |= PassKey::kFirstPass;
            if (qualifying >= 2)
                data |= PassKey::kSeveralPasses;
            first = false;
            context.passKeys.PushBack(PassKey{uint32_t(i), data});
        }
    }
    // Each key's place in the order is packed once, so the sort compares integers; the keys are in entry order.
    const size_t keyCount = context.passKeys.Size();
    if (!context.sortKeys.ResizeUninitialized(keyCount))
    {
        SortByComparator(context, opaque);
        return;
    }
    for (size_t k = 0; k < keyCount; ++k)
    {
        const PassKey key = context.passKeys[k];
        if (opaque)
            MakeVertexLitOpaqueSortKey(context.queue[key.entryIndex], key, context.sortKeys[k]);
        else
            MakeVertexLitTransparentSortKey(context.queue[key.entryIndex], key, context.sortKeys[k]);
    }
    SortPassKeys(context.sortKeys.Data(), keyCount, context.passKeys.Data(), context.sortScratch);
}

void VertexLitDrawer::Prepare(CameraRenderQueues& queues, DynamicArray<QueueEntry>& queue, bool opaque, bool linear,
                              bool clear)
{
    VertexLitContext context(queues, queue);
    BuildPassKeys(context, opaque);
    RenderTexture* target = queues.GetCamera().GetTargetTexture();
    Draw(context, linear && (target == nullptr || target->GetSRGB()), clear);
}

void VertexLitDrawer::Draw(VertexLitContext& context, bool linearWrite, bool clear)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    CameraRenderQueues& queues = context.queues;
    device.SetViewMatrix(queues.GetViewMatrix().GetPtr());
    device.SetLinearToSRGBWrite(linearWrite);
    if (clear)
        queues.GetCamera().Clear(false);

    QueueCallbackWalker callbacks(queues);
    RenderSettings* settings = GetRenderSettings();
    VertexLitState previous{};
    bool havePrevious = false;
    const VertexChannelBinding* binding = nullptr;
    Matrix4x4f identity;
    identity.SetIdentity();
    for (size_t k = 0; k < context.passKeys.Size(); ++k)
    {
        const PassKey key = context.passKeys[k];
        QueueEntry& entry = context.queue[key.entryIndex];
        const PreparedEntry& prepared = context.prepared[key.entryIndex];
        VisibleRenderer& visible = *entry.visibleRenderer;
        BaseRenderer& renderer = *visible.renderer;
        if (callbacks.QueueChanging(entry.renderQueue))
        {
            context.batcher.Flush();
            callbacks.Advance(entry.renderQueue);
        }
        VertexLitState state;
        state.kind = renderer.GetRendererKind();
        state.transformType = visible.transformType;
        state.invScale = prepared.invScale;
        state.lodFade = prepared.lodFade;
        state.material = entry.material;
        state.shader = entry.shader;
        state.subShader = prepared.subShaderIndex;
        state.passIndex = key.PassIndex();
        state.lights = context.vertexLights.Data() + prepared.lightBlockOffset;
        state.lightmapIndex = entry.lightmapIndex;
        const Vector4f offset = entry.staticBatchKey != 0 ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
        state.scaleOffset[0] = offset.x;
        state.scaleOffset[1] = offset.y;
        state.scaleOffset[2] = offset.z;
        state.scaleOffset[3] = offset.w;
        state.propertiesHash = renderer.GetCustomPropertiesHash();
        // An object drawn in several passes never joins a batch with its neighbours.
        const bool setUp = (entry.staticBatchKey == 0 && (key.data & PassKey::kSeveralPasses) != 0) || !havePrevious ||
                           !SameVertexLitState(state, previous);
        if (setUp)
        {
            context.batcher.Flush();
            previous = state;
            havePrevious = true;
        }
        device.SetWorldMatrix(identity.GetPtr());
        if (settings != nullptr)
            settings->ApplyAmbient();
        SetObjectLODFade(device, prepared.lodFade, prepared.invScale);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, prepared.subShaderIndex);
        if (setUp)
        {
            SetupObjectLightmaps(GetLightmapSettings(), state.lightmapIndex, state.scaleOffset, true);
            SetupVertexLights(LightCountAt(state.lights), LightsAt(state.lights));
            binding = entry.material->ApplyPassOfShader(state.passIndex, entry.shader, prepared.subShaderIndex);
        }
        // A pass that cannot be set up draws nothing, nor do later keys of equal state.
        if (binding != nullptr)
            context.batcher.Add(&renderer, entry.subsetIndex, *binding, visible.worldMatrix, visible.transformType);
    }
    context.batcher.Flush();
    device.SetLinearToSRGBWrite(false);
    device.SetViewMatrix(queues.GetViewMatrix().GetPtr());
    callbacks.Finish();
}
