#include "Runtime/Rendering/Blit.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char kBlitCopyShaderName[] = "Hidden/BlitCopy";
const char kBlitCopyResourceName[] = "Internal-BlitCopy.shader";
constexpr uint32_t kEngineMaterialHideFlags = 13;

BlitSharingState s_BlitSharing = {false, nullptr, nullptr};
// Held by instance ID: a material destroyed behind the engine's back is made again rather than read.
PPtr<Orvel::Material> s_CopyMaterial;

int MainTexID()
{
    static const int id = Vitrail::FastPropertyName("_MainTex").index;
    return id;
}

Shader* FindBlitCopyShader()
{
    if (ScriptMapper* mapper = GetScriptMapper())
        if (Shader* shader = mapper->FindShader(kBlitCopyShaderName))
            return shader;
    return static_cast<Shader*>(GetBuiltinResources().GetResource(Shader::kClassID, kBlitCopyResourceName));
}

void DrawBlitQuad(GfxDevice& device, float u, float v, bool flipped)
{
    const float a = flipped ? v : 0.0f;
    const float c = flipped ? 0.0f : v;
    device.ImmBegin(kPrimitiveQuads);
    device.ImmSetColor(1, 1, 1, 1);
    device.ImmSetTexCoordAll(0, a, 0);
    device.ImmAddVertex(0, 0, 0.1f);
    device.ImmSetTexCoordAll(0, c, 0);
    device.ImmAddVertex(0, 1, 0.1f);
    device.ImmSetTexCoordAll(u, c, 0);
    device.ImmAddVertex(1, 1, 0.1f);
    device.ImmSetTexCoordAll(u, a, 0);
    device.ImmAddVertex(1, 0, 0.1f);
    device.ImmEnd();
}

// Ends a frame the blit had to begin.
class BlitFrameScope
{
public:
    explicit BlitFrameScope(GfxDevice& device) : m_Device(device), m_Began(!device.IsInsideFrame())
    {
        if (m_Began)
            m_Device.BeginFrame();
    }
    ~BlitFrameScope()
    {
        if (m_Began)
            m_Device.EndFrame();
    }
    BlitFrameScope(const BlitFrameScope&) = delete;
    BlitFrameScope& operator=(const BlitFrameScope&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Began;
};
} // namespace

BlitSharingState& GetBlitSharingState() { return s_BlitSharing; }

Orvel::Material* GetBlitCopyMaterial()
{
    Orvel::Material* material = s_CopyMaterial.Get();
    if (material == nullptr)
        if (Shader* shader = FindBlitCopyShader())
        {
            material = Orvel::Material::CreateMaterial(shader, kEngineMaterialHideFlags);
            s_CopyMaterial = material;
        }
    return material;
}

void GetBlitSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth)
{
    GfxDevice& device = GetGfxDevice();
    if (texture == nullptr)
    {
        color = device.GetBackBufferColor();
        depth = device.GetBackBufferDepth();
        return;
    }
    if (!texture->IsCreated())
        texture->Create();
    color = texture->GetColorSurface();
    depth = texture->GetDepthSurface();
    RenderTexture* source = s_BlitSharing.passSource;
    if (s_BlitSharing.insideImageFilter && texture == s_BlitSharing.passDestination && source != nullptr &&
        source->GetDataWidth() == texture->GetDataWidth() && source->GetDataHeight() == texture->GetDataHeight())
    {
        if (!source->IsCreated())
            source->Create();
        depth = source->GetDepthSurface();
    }
}

void SetBlitRenderTarget(RenderTexture* texture, uint32_t flags)
{
    RenderSurfaceHandle color = nullptr, depth = nullptr;
    GetBlitSurfaces(texture, color, depth);
    RenderTexture* textures[1] = {texture};
    RenderTexture::SetActiveSurfaces(1, &color, depth, textures, 0, -1, flags);
    GetGfxDevice().SetLinearToSRGBWrite(IsLinearColorSpace() && (texture == nullptr || texture->GetSRGB()));
}

void BlitWithMaterial(Texture* source, RenderTexture* destination, Orvel::Material* material, int pass,
                      bool setTarget)
{
    if (!IsGfxDeviceCreated())
        return;
    // A missing copy shader or a script's null material: nothing to draw with, the frame stays as it is.
    if (material == nullptr)
    {
        ErrorString("Graphics.Blit: no material to draw with");
        return;
    }
    const int passCount = material->GetPassCount();
    if (pass != -1 && (pass < 0 || pass >= passCount))
    {
        ErrorString("Invalid pass number for Graphics.Blit");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    BlitFrameScope frame(device);
    RenderTexture* active = RenderTexture::GetActive();
    const bool multisampled = active != nullptr && active->GetAntiAliasing() > 1;
    if (multisampled || setTarget)
        SetBlitRenderTarget(destination, multisampled ? kRTActiveResolveAll : 0);

    float u = 1.0f, v = 1.0f;
    bool flipped = false;
    if (source != nullptr)
    {
        if (material->HasProperty(MainTexID()))
            material->SetTexture(MainTexID(), source);
        flipped = source->GetTexelSizeY() < 0.0f;
        const int storageWidth = source->GetGLWidth(), storageHeight = source->GetGLHeight();
        if (storageWidth > source->GetDataWidth() || storageHeight > source->GetDataHeight())
        {
            u = float(source->GetDataWidth()) / float(storageWidth);
            v = float(source->GetDataHeight()) / float(storageHeight);
        }
    }

    SavedDeviceMatrices saved(device);
    LoadFullScreenOrthoMatrix(device, -1.0f, 100.0f);
    const int first = pass == -1 ? 0 : pass;
    const int end = pass == -1 ? passCount : pass + 1;
    for (int i = first; i < end; ++i)
        if (material->SetPass(i) != nullptr)
            DrawBlitQuad(device, u, v, flipped);
}

void Graphics::Blit(Texture* source, RenderTexture* destination)
{
    Orvel::Material* material = GetBlitCopyMaterial();
    if (material == nullptr)
    {
        static bool reported = false;
        if (!reported)
            ErrorString("Graphics.Blit: the \"Hidden/BlitCopy\" shader is missing; nothing is copied");
        reported = true;
        return;
    }
    BlitWithMaterial(source, destination, material, -1, true);
}
