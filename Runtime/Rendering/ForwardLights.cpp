#include "Runtime/Rendering/ForwardLights.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightShaderConstants.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Shaders/Keywords.h"

namespace
{
int ForwardVertexLightKeyword()
{
    static const int s_Index = KeywordRegistry::GetKeywordIndex("VERTEXLIGHT_ON");
    return s_Index;
}

float ForwardClamp01(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

float ForwardLightImportance(const VisibleLight& entry, const Vector3f& objectCenter)
{
    const Light& light = *entry.light;
    const StoredColorRGBAf& c = light.GetColor();
    float importance = light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    if (entry.type == kLightDirectional)
    {
        if (light.GetShadows().m_Type != 0)
            importance *= 16.0f;
    }
    else
        importance *= LightAttenuationAtSqrDistance(light, SqrMagnitude(light.GetWorldPosition() - objectCenter));
    if (entry.renderMode == kLightRenderPixel)
        importance += 1000.0f;
    else if (entry.renderMode == kLightRenderNotPixel)
        importance -= 1000.0f;
    return importance;
}

int ForwardMaxDeviceLights()
{
    const int device = GetDeviceCapabilities().maxLights;
    return device < 8 ? device : 8;
}

template <class T>
T* ForwardAppend(DynamicArray<uint8_t>& buffer, size_t offset, size_t bytes)
{
    buffer.ResizeUninitialized(offset + bytes);
    return reinterpret_cast<T*>(buffer.Data() + offset);
}

// Blocks start at pointer alignment.
size_t ForwardAlignedEnd(const DynamicArray<uint8_t>& buffer)
{
    const size_t align = alignof(ForwardLightsBlock);
    return (buffer.Size() + align - 1) / align * align;
}
} // namespace

void SortLightsByImportance(LightImportance* out, const int32_t* indices, int count, const VisibleLightList& lights,
                            const Vector3f& objectCenter)
{
    for (int i = 0; i < count; ++i)
    {
        const float importance = ForwardLightImportance(lights.lights[indices[i]], objectCenter);
        // NaN (a NaN colour) sorts as the lowest, so the order stays strict.
        out[i] = LightImportance{uint32_t(indices[i]),
                                 std::isnan(importance) ? -std::numeric_limits<float>::infinity() : importance};
    }
    std::stable_sort(out, out + count,
                     [](const LightImportance& a, const LightImportance& b) { return a.importance > b.importance; });
}

void AddLightToSH(const VisibleRenderer& renderer, const Light& light, float sh[9][3], float weight)
{
    const Vector3f center = renderer.worldAABB.GetCenter();
    Vector3f direction(0, 0, 0);
    float intensity = light.GetIntensity();
    if (light.GetType() == kLightDirectional)
        direction = -light.GetWorldForward();
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - center;
        const float distance = Magnitude(toLight);
        if (distance > 1e-5f)
            direction = toLight / distance;
        const Vector3f extent = renderer.localAABB.GetExtent() / renderer.invScale;
        const float s2 = SqrMagnitude(extent);
        const float range2 = light.GetRange() * light.GetRange();
        if (s2 > range2)
            intensity *= range2 / s2;
        const float d2 = SqrMagnitude(toLight);
        intensity *= LightAttenuationAtSqrDistance(light, s2 > d2 ? s2 : d2);
    }
    const StoredColorRGBAf color = ColorInActiveSpace(light.GetColor());
    const float channel[3] = {color.r, color.g, color.b};
    const float x = direction.x, y = direction.y, z = direction.z;
    const float basis[9] = {0.2820948f,
                            -0.48860252f * y,
                            0.48860252f * z,
                            -0.48860252f * x,
                            1.0925485f * x * y,
                            -1.0925485f * y * z,
                            0.9461747f * (z * z - 1.0f / 3.0f),
                            -1.0925485f * x * z,
                            0.54627424f * (x * x - y * y)};
    for (int c = 0; c < 3; ++c)
    {
        const float k = channel[c] * intensity * 2.0f * weight * 2.956793f;
        for (int b = 0; b < 9; ++b)
            sh[b][c] += k * basis[b];
    }
}

void SetSHConstants(const float sh[9][3], GfxDevice&)
{
    const float p = 1.7724539f;
    const float a = 1.7320508f / (3.0f * p);
    const float b = 3.8729835f / (8.0f * p);
    const float c = 2.236068f / (16.0f * p);
    const LightConstant shA[3] = {kLightConstSHAr, kLightConstSHAg, kLightConstSHAb};
    const LightConstant shB[3] = {kLightConstSHBr, kLightConstSHBg, kLightConstSHBb};
    for (int ch = 0; ch < 3; ++ch)
    {
        SetLightConstant(shA[ch], -a * sh[3][ch], -a * sh[1][ch], a * sh[2][ch], sh[0][ch] / (2.0f * p) - c * sh[6][ch]);
        SetLightConstant(shB[ch], b * sh[4][ch], -b * sh[5][ch], 3.0f * c * sh[6][ch], -b * sh[7][ch]);
    }
    const float d = 3.8729835f / (16.0f * p);
    SetLightConstant(kLightConstSHC, d * sh[8][0], d * sh[8][1], d * sh[8][2], 1.0f);
}

size_t BuildForwardLights(DynamicArray<uint8_t>& buffer, const int32_t* indices, int count,
                          const VisibleLightList& lights, const VisibleRenderer& renderer,
                          const ForwardLightsOptions& options)
{
    LightProbes* probeSet = GetLightProbes();
    Renderer* probeLit = options.vertexLit ? nullptr : ProbeLitRenderer(renderer.renderer, probeSet);
    const bool probes = probeLit != nullptr;
    int n = count;
    if (!options.vertexLit)
        for (int i = 0; i < count; ++i)
            if (lights.lights[indices[i]].offScreen)
            {
                n = i;
                break;
            }
    DynamicArray<LightImportance> sorted(kMemRenderer);
    sorted.ResizeUninitialized(size_t(n));
    SortLightsByImportance(sorted.Data(), indices, n, lights, renderer.worldAABB.GetCenter());

    ForwardLightsBlock block;
    std::memset(&block, 0, sizeof block);
    block.mainLight = nullptr;
    block.firstVertexLightFade = 1.0f;
    block.lastVertexLightFade = 1.0f;
    const VisibleLight* pixel[64];
    const VisibleLight* vertex[64];
    int pixelCount = 0, vertexCount = 0;

    if (options.vertexLit)
    {
        const int m = std::min(n, ForwardMaxDeviceLights());
        for (int i = 0; i < m; ++i)
            vertex[vertexCount++] = &lights.lights[sorted[i].index];
    }
    else
    {
        if (lights.hasMainDirectional && !lights.lights.Empty())
        {
            const VisibleLight& main = lights.lights[0];
            const uint32_t layerBit = renderer.renderer != nullptr ? 1u << (renderer.renderer->GetLayer() & 31) : 0xFFFFFFFFu;
            if ((main.cullingMask & layerBit) != 0 && !main.hasCookie &&
                !(!options.dualLightmaps && probes && main.lightmapping == 1))
                block.mainLight = &main;
        }
        for (int c = 0; c < 3; ++c)
            block.sh[0][c] = options.ambient[c] * 3.5449078f;
        int boundary = -1;
        for (int i = 0; i < n; ++i)
        {
            const VisibleLight& entry = lights.lights[sorted[i].index];
            const int mode = entry.renderMode;
            const bool bakedOut = options.objectLightmapped && entry.lightmapping == 0;
            if (sorted[i].index == 0 && block.mainLight != nullptr && !bakedOut)
                continue;
            if (block.mainLight == nullptr && entry.type == kLightDirectional && mode != kLightRenderNotPixel &&
                !bakedOut && !entry.hasCookie)
            {
                block.mainLight = &entry;
                continue;
            }
            if ((mode == kLightRenderPixel || (mode != kLightRenderNotPixel && pixelCount < options.pixelLightLimit)) &&
                !options.noPixelLights && pixelCount < 64)
            {
                pixel[pixelCount++] = &entry;
                if (mode != kLightRenderPixel && pixelCount == options.pixelLightLimit)
                    boundary = i;
                continue;
            }
            if (options.objectLightmapped)
                continue;
            if (entry.type == kLightDirectional || vertexCount == 4)
                AddLightToSH(renderer, *entry.light, block.sh, 1.0f);
            else
                vertex[vertexCount++] = &entry;
        }
        int last = pixelCount + vertexCount - 1;
        const auto imp = [&](int i) { return sorted[i].importance; };
        if (boundary > 0 && boundary < n - 1 && imp(boundary - 1) - imp(boundary + 1) < 1000.0f)
        {
            const float fade = ForwardClamp01((imp(boundary) - imp(boundary + 1)) /
                                              (imp(boundary - 1) - imp(boundary + 1) + 0.001f));
            block.firstVertexLightFade = fade;
            if (!options.objectLightmapped)
            {
                const VisibleLight& entry = lights.lights[sorted[boundary].index];
                if (entry.type == kLightDirectional)
                    AddLightToSH(renderer, *entry.light, block.sh, 1.0f - fade);
                else
                {
                    for (int j = vertexCount; j > 0; --j)
                        vertex[j] = vertex[j - 1];
                    vertex[0] = &entry;
                    if (++vertexCount > 4)
                    {
                        vertexCount = 4;
                        --last;
                    }
                }
            }
        }
        if (vertexCount > 0 && last > 0 && last < n - 1 && imp(last - 1) - imp(last + 1) < 1000.0f)
            block.lastVertexLightFade =
                ForwardClamp01((imp(last) - imp(last + 1)) / (imp(last - 1) - imp(last + 1) + 0.001f));
    }
    if (probeLit != nullptr)
        AddProbeLight(*probeSet, *probeLit, renderer.worldAABB.GetCenter(), block.sh);
    block.addLightCount = pixelCount;
    block.vertexLightCount = vertexCount;
    const size_t offset = ForwardAlignedEnd(buffer);
    uint8_t* bytes = ForwardAppend<uint8_t>(buffer, offset, block.GetSize());
    std::memcpy(bytes, &block, sizeof block);
    const VisibleLight** references = reinterpret_cast<const VisibleLight**>(bytes + sizeof block);
    for (int i = 0; i < pixelCount; ++i)
        references[i] = pixel[i];
    for (int i = 0; i < vertexCount; ++i)
        references[pixelCount + i] = vertex[i];
    return offset;
}

void SetupForwardBaseLights(const ForwardLightsBlock& block)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    SetSHConstants(block.sh, device);
    const VisibleLight* const* vertex = block.GetLights() + block.addLightCount;
    const int count = block.vertexLightCount < 4 ? block.vertexLightCount : 4;
    float x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0}, z[4] = {0, 0, 0, 0}, atten[4] = {1, 1, 1, 1};
    float colors[4][4] = {};
    for (int j = 0; j < count; ++j)
    {
        const Light& light = *vertex[j]->light;
        float weight = 2.0f * light.GetIntensity();
        if (j == 0 && block.firstVertexLightFade != 1.0f)
            weight *= 1.0f - block.firstVertexLightFade;
        else if (j == count - 1)
            weight *= block.lastVertexLightFade;
        const StoredColorRGBAf color = ColorInActiveSpace(light.GetColor());
        colors[j][0] = color.r * weight;
        colors[j][1] = color.g * weight;
        colors[j][2] = color.b * weight;
        colors[j][3] = color.a * weight;
        const Vector3f& position = light.GetWorldPosition();
        x[j] = position.x;
        y[j] = position.y;
        z[j] = position.z;
        atten[j] = LightQuadraticAttenuation(light.GetRange());
    }
    ShaderKeywordMask& keywords = GetGlobalKeywordMask();
    const int keyword = ForwardVertexLightKeyword();
    if (count > 0)
    {
        SetLightConstant(kLightConst4LightPosX0, x[0], x[1], x[2], x[3]);
        SetLightConstant(kLightConst4LightPosY0, y[0], y[1], y[2], y[3]);
        SetLightConstant(kLightConst4LightPosZ0, z[0], z[1], z[2], z[3]);
        SetLightConstant(kLightConst4LightAtten0, atten[0], atten[1], atten[2], atten[3]);
        if (float* first = LightConstantVector(kLightConstVertexLightColor0))
            std::memcpy(first, colors, sizeof colors);
        EnableKeyword(keywords, keyword);
    }
    else if (keyword >= 0 && keyword < kMaxShaderKeywords)
        keywords &= ~(ShaderKeywordMask(1) << keyword);

    if (block.mainLight == nullptr)
    {
        SetLightConstant(kLightConstLightColor0, 0, 0, 0, 0);
        return;
    }
    // The main light is directional: its constants are those of an additive pass at full strength.
    SetupForwardAddLight(*block.mainLight->light, 1.0f);
}

void SetupForwardAddLight(const Light& light, float fade)
{
    if (light.GetType() == kLightDirectional)
    {
        const Vector3f toward = -light.GetWorldForward();
        SetLightConstant(kLightConstWorldSpaceLightPos0, toward.x, toward.y, toward.z, 0.0f);
    }
    else
    {
        const Vector3f& position = light.GetWorldPosition();
        SetLightConstant(kLightConstWorldSpaceLightPos0, position.x, position.y, position.z, 1.0f);
    }
    if (light.GetMatrixKind() != kLightMatrixDirectional)
    {
        Matrix4x4f matrix;
        light.ComputeLightMatrix(light.GetWorldToLight(), matrix);
        SetLightMatrixConstant(matrix);
    }
    light.ApplyKeyword();
    light.ApplyColorAndCookie(fade);
}

size_t BuildVertexLights(DynamicArray<uint8_t>& buffer, const int32_t* indices, int count,
                         const VisibleLightList& lights, const VisibleRenderer& renderer)
{
    DynamicArray<LightImportance> sorted(kMemRenderer);
    sorted.ResizeUninitialized(size_t(count));
    SortLightsByImportance(sorted.Data(), indices, count, lights, renderer.worldAABB.GetCenter());
    const int m = std::min(count, ForwardMaxDeviceLights());
    const size_t offset = ForwardAlignedEnd(buffer);
    uint8_t* bytes = ForwardAppend<uint8_t>(buffer, offset, sizeof(const VisibleLight*) * size_t(m + 1));
    const int64_t stored = m;
    std::memcpy(bytes, &stored, sizeof stored);
    const VisibleLight** references = reinterpret_cast<const VisibleLight**>(bytes + sizeof(const VisibleLight*));
    for (int i = 0; i < m; ++i)
        references[i] = &lights.lights[sorted[i].index];
    return offset;
}

void SetupVertexLights(int count, const VisibleLight* const* lights)
{
    if (!IsGfxDeviceCreated())
        return;
    const int k = std::min(GetDeviceCapabilities().maxLights, count);
    for (int i = 0; i < k; ++i)
        lights[i]->light->SetupVertexLight(i, lights[i]->fade);
    GetGfxDevice().DisableLightsFrom(k < 0 ? 0 : k);
}
