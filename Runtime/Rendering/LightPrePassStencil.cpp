// The pre-pass stencil marks: which layers the lights exclude, the value the base pass writes per object and the
// references and masks each light's passes test.
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightList.h"
#include "Runtime/Rendering/LightPrePass.h"
#include "Runtime/Rendering/ReplacementRendering.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint32_t kPrePassMaterialHideFlags = 13;
}

void BuildLayerStencilBits(LayerStencilTable& table, uint32_t exclusionMask)
{
    table.mask = exclusionMask;
    table.count = 0;
    for (int layer = 0; layer < 32; ++layer)
    {
        table.bits[layer] = -1;
        if ((exclusionMask & (1u << layer)) == 0)
            continue;
        // Only four bits are free: later excluded layers go unmarked (their objects are lit by every light).
        if (table.count < 4)
            table.bits[layer] = int8_t(3 - table.count);
        ++table.count;
    }
}

uint32_t LayerExclusionMaskOfLights()
{
    uint32_t all = 0xFFFFFFFFu;
    if (LightList* list = GetLightListPtr())
        for (Light* light = list->First(); light != nullptr; light = light->m_ListNext)
        {
            const uint32_t mask = light->GetCullingMask();
            all &= mask == 0 ? 0xFFFFFFFFu : mask;
        }
    return ~all;
}

uint32_t LayerStencilBitsExcludedBy(const LayerStencilTable& table, uint32_t cullingMask)
{
    uint32_t bits = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (table.bits[layer] >= 0 && (cullingMask & (1u << layer)) == 0)
            bits |= 1u << table.bits[layer];
    return bits;
}

int PrePassStencilValue(bool lightmapped, bool probesCount, bool usesProbes, bool intermediate, bool beyondShadows,
                        int layer, const LayerStencilTable& table)
{
    int value = kPrePassStencilObject | kPrePassStencilRealtimeOnly;
    if (lightmapped)
        value = kPrePassStencilObject;
    else if (!intermediate && probesCount && usesProbes)
        value = kPrePassStencilObject;
    if (beyondShadows)
        value |= kPrePassStencilBeyondShadows;
    if (layer >= 0 && layer < 32 && table.bits[layer] >= 0)
        value |= 1 << table.bits[layer];
    return value;
}

int LightPassMode(const Light& light)
{
    if (light.GetType() == kLightArea)
        return 2;
    return light.GetActuallyLightmapped() ? light.GetLightmapping() : 0;
}

LightStencilPasses PlanLightStencilPasses(int passMode, bool dualLightmaps, uint32_t layerBits)
{
    LightStencilPasses passes{};
    const int first = int(layerBits) | (passMode != 0 ? 192 : 128);
    passes.readMask[0] = first;
    passes.readMask[1] = int(layerBits) | 224;
    if (passMode == 0)
    {
        passes.count = 1;
        passes.reference[0] = 128;
    }
    else if (passMode == 1 && !dualLightmaps)
    {
        passes.count = 1;
        passes.reference[0] = 192;
    }
    else
    {
        passes.count = 2;
        passes.reference[0] = 192;
        passes.reference[1] = 128;
    }
    return passes;
}

Orvel::Material* PrePassMaterial(const char* shaderName, const char* resourceName, bool reportMissing)
{
    struct Made
    {
        const char* name;
        PPtr<Orvel::Material> material;
        bool reported;
    };
    // One slot per hidden shader: two shaders sharing one would make a new material each time the other was used.
    static Made s_Made[3] = {{"Hidden/Internal-PrePassLighting", {}, false},
                             {"Hidden/Internal-PrePassCollectShadows", {}, false},
                             {"Hidden/Internal-CombineDepthNormals", {}, false}};
    Made* made = nullptr;
    for (Made& slot : s_Made)
        if (std::strcmp(shaderName, slot.name) == 0)
            made = &slot;
    if (made == nullptr)
        return nullptr;
    Shader* shader = FindCameraDepthShader(shaderName, resourceName);
    if (shader == nullptr)
    {
        if (reportMissing && !made->reported)
            ErrorString((std::string("The shader \"") + shaderName + "\" is missing: pre-pass lights are not drawn.").c_str());
        made->reported = true;
        return nullptr;
    }
    Orvel::Material* material = made->material.Get();
    // A material whose shader went away (unloaded, or a test's) is made again for the shader found now.
    if (material == nullptr || material->GetShader() != shader)
    {
        material = Orvel::Material::CreateMaterial(shader, kPrePassMaterialHideFlags);
        made->material = material;
    }
    return material;
}

bool IsGLES2ClassDevice(const GfxDevice& device)
{
    return device.GetRenderer() == kGfxRendererOpenGLES20 || device.GetRenderer() == 10;
}

bool PrePassHDRLightBuffer(const Camera& camera) { return camera.GetUsingHDR() && Camera::DeviceHasHDRTargets(); }

void RegisterPrePassNames()
{
    static const char* const kProperties[] = {"_LightBuffer", "_LightPos", "_LightDir", "_LightColor",
                                              "_LightTexture0", "_LightAsQuad", "_ShadowMapTexture",
                                              "_CameraNormalsTexture"};
    for (const char* name : kProperties)
        Vitrail::FastPropertyName registered(name);
    KeywordRegistry::GetKeywordIndex("HDR_LIGHT_PREPASS_ON");
}
