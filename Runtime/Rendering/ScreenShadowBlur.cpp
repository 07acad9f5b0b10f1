// The soft blur of shadows collected on screen: eight taps of a fixed disc, turned per pixel where the rotated
// blur runs, reaching further on larger windows.
#include <algorithm>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/ScreenSpaceShadows.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Textures/TextureSettings.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint32_t kBlurMaterialHideFlags = 13;
constexpr float kBlurDisc[8][2] = {{-0.957152f, -0.387798f}, {-0.799006f, 0.953368f}, {0.940856f, 0.726248f},
                                   {0.59923f, -0.8810998f},  {-0.288248f, -0.8555254f}, {0.038728f, 0.890072f},
                                   {0.9541f, -0.130284f},    {-0.455428f, 0.317178f}};

// Held by instance ID: a material destroyed behind the engine's back is made again rather than read.
PPtr<Orvel::Material> s_PlainBlur, s_RotatedBlur;

Shader* FindBlurShader(const char* name, const char* resource)
{
    if (ScriptMapper* mapper = GetScriptMapper())
        if (Shader* shader = mapper->FindShader(name))
            return shader;
    return static_cast<Shader*>(GetBuiltinResources().GetResource(Shader::kClassID, resource));
}

Orvel::Material* BlurMaterial(PPtr<Orvel::Material>& held, const char* name, const char* resource)
{
    Orvel::Material* material = held.Get();
    Shader* shader = FindBlurShader(name, resource);
    if (material == nullptr && shader != nullptr)
    {
        material = Orvel::Material::CreateMaterial(shader, kBlurMaterialHideFlags);
        held = material;
    }
    // The shader found now replaces one unloaded or replaced since.
    else if (material != nullptr && shader != nullptr && material->GetShader() != shader)
        material->SetShader(shader);
    return material;
}

int BlurPropertyID(const char* name) { return Vitrail::FastPropertyName(name).index; }

void SetBlurVector(const char* name, float x, float y)
{
    if (Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties())
        global->SetVectorComponents(BlurPropertyID(name), x, y, 0.0f, 0.0f);
}

void DrawBlurQuad(GfxDevice& device)
{
    device.ImmBegin(kPrimitiveQuads);
    device.ImmSetColor(1, 1, 1, 1);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& corner : corners)
    {
        device.ImmSetTexCoordAll(corner[0], corner[1], 0);
        device.ImmAddVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmEnd();
}

// The device's wireframe flag is off while the blur draws.
struct BlurWireframeOff
{
    GfxDevice& device;
    bool was;
    explicit BlurWireframeOff(GfxDevice& d) : device(d), was(d.IsWireframeMode()) { device.SetWireframeMode(false); }
    ~BlurWireframeOff() { device.SetWireframeMode(was); }
};
} // namespace

float ScreenShadowBlurScale(float softness, float windowWidth, float windowHeight)
{
    const float area = (windowWidth / 640.0f) * (windowHeight / 480.0f);
    return softness * (area > 1.0f ? std::min(area, 2.0f) : 1.0f);
}

RenderTexture* BlurScreenSpaceShadows(RenderTexture* collected, float farPlane, float softness, float softnessFade)
{
    if (collected == nullptr || !IsGfxDeviceCreated())
        return collected;
    Orvel::Material* rotated =
        BlurMaterial(s_RotatedBlur, "Hidden/Shadow-ScreenBlurRotated", "Shadow-ScreenBlurRotated.shader");
    const bool useRotated = rotated != nullptr && rotated->GetShader() != nullptr && rotated->GetShader()->IsSupported();
    Orvel::Material* material =
        useRotated ? rotated : BlurMaterial(s_PlainBlur, "Hidden/Shadow-ScreenBlur", "Shadow-ScreenBlur.shader");
    if (material == nullptr)
    {
        static bool reported = false;
        if (!reported)
            WarningString("Soft shadows: the \"Hidden/Shadow-ScreenBlur\" shader is missing; shadows stay unblurred");
        reported = true;
        return collected;
    }
    const int width = collected->GetDataWidth(), height = collected->GetDataHeight();
    RenderTexture* blurred = GetTempRenderTexturePool().GetTempBuffer(
        width, height, kDepthFormatNone, kRTFormatARGB32, 0, TempRenderTexturePool::kReadWriteLinear, 1);
    if (blurred == nullptr || (!blurred->IsCreated() && !blurred->Create()))
    {
        if (blurred != nullptr)
            GetTempRenderTexturePool().ReleaseTempBuffer(blurred);
        return collected;
    }
    const float far = farPlane > 0.0f ? farPlane : 1.0f;
    SetBlurVector("orvel_ShadowBlurParams", 0.2f / far, 4.0f / far * softnessFade);
    collected->SetFilterMode(kTexFilterNearest);
    GfxDevice& device = GetGfxDevice();
    BlurWireframeOff wireframe(device);
    const Rectf& window = GetRenderManager().GetWindowRect();
    const float scale = ScreenShadowBlurScale(useRotated ? softness * 0.8f : softness, window.width, window.height);
    const float texelX = 1.0f / float(std::max(1, width)), texelY = 1.0f / float(std::max(1, height));
    static const char* const kOffsetNames[8] = {"_BlurOffsets0", "_BlurOffsets1", "_BlurOffsets2", "_BlurOffsets3",
                                                "_BlurOffsets4", "_BlurOffsets5", "_BlurOffsets6", "_BlurOffsets7"};
    for (int i = 0; i < 8; ++i)
        SetBlurVector(kOffsetNames[i], scale * texelX * kBlurDisc[i][0], scale * texelY * kBlurDisc[i][1]);
    material->SetTexture(BlurPropertyID("_MainTex"), collected);

    RenderTexture::SetActive(blurred);
    device.SetViewport(0, 0, width, height);
    bool drawn = false;
    {
        SavedDeviceMatrices saved(device);
        const float magenta[4] = {1, 0, 1, 0};
        device.Clear(kClearColor, magenta, 1.0f, 0);
        LoadFullScreenOrthoMatrix(device, -1.0f, 100.0f);
        const Shader* shader = material->GetShader();
        drawn = shader != nullptr && shader->IsSupported() && material->SetPass(0) != nullptr;
        if (drawn)
            DrawBlurQuad(device);
    }
    // A blur shader that does not run on this device would leave the cleared colour, lit everywhere.
    if (!drawn)
    {
        static bool reported = false;
        if (!reported)
            WarningString("Soft shadows: the screen blur shader does not run on this device; shadows stay unblurred");
        reported = true;
        GetTempRenderTexturePool().ReleaseTempBuffer(blurred);
        return collected;
    }
    GetTempRenderTexturePool().ReleaseTempBuffer(collected);
    return blurred;
}
