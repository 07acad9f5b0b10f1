#include "Runtime/Shaders/GrabPasses.h"

#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Math/MatrixKernels.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/DynamicArray.h"

namespace Vitrail
{
namespace
{
struct NamedGrabTexture
{
    int name;
    RenderTexture* texture;
};

RenderTexture* gDefaultGrabTexture = nullptr;

DynamicArray<NamedGrabTexture>& NamedGrabTextures()
{
    static DynamicArray<NamedGrabTexture> list(kMemDynamicArray);
    return list;
}

// Rounds to whole pixels (plus 0.5, truncated), saturating.
int RoundPixel(float value)
{
    const double rounded = std::trunc(double(value) + 0.5);
    if (!(rounded > -2147483648.0))
        return rounded < 0 ? INT32_MIN : 0; // NaN gives 0
    return rounded >= 2147483647.0 ? INT32_MAX : int(rounded);
}

RenderTexture* GetGrabTexture(int width, int height, const CurrentCameraState& camera)
{
    return GetTempRenderTexturePool().GetTempBuffer(width, height, 2, camera.hdr != 0 ? 9 : 7, 0, 0, 1);
}

void Publish(RenderTexture& texture, int name, const CurrentCameraState& camera)
{
    texture.SetFilterMode(1);
    TexEnv* env = SetGlobalTexture(texture, name);
    if (env == nullptr)
        return;
    float h = 0.5f;
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        if (!device.GetFlipProjection())
            h = device.UsesOpenGLTextureCoords() ? 0.5f : -0.5f;
    }
    // Clip space to texture space: x' = 0.5x + 0.5w, y' = hy + 0.5w, z' = 0.5z + 0.5w.
    const float scaleBias[16] = {0.5f, 0, 0, 0, 0, h, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
    float matrix[16];
    MatrixMultiply4x4(scaleBias, camera.projection, matrix);
    env->SetMatrix(matrix);
    env->SetTexGenMode(3);
}
} // namespace

TexEnv* SetGlobalTexture(const RenderTexture& texture, int name)
{
    PropertySheet* global = GetGlobalProperties();
    if (global == nullptr)
        return nullptr;
    TexEnv* env = global->SetTextureWithSize(name, texture.GetTextureID(), texture.GetWidth(), texture.GetHeight(),
                                             texture.GetTexelSizeX(), texture.GetTexelSizeY(), 1.0f, 1.0f);
    global->SetTextureScale(name, 1.0f, 1.0f);
    global->SetTextureOffset(name, 0.0f, 0.0f);
    return env;
}

int GetDefaultGrabTextureName()
{
    // Interned on use: the name table may have been rebuilt since the last grab.
    return FastPropertyName("_GrabTexture").index;
}

void GrabIntoPassTexture(const Pass& pass, const RenderLoopState& loop)
{
    // Passes a material applies carry the default context, which names no camera: the camera rendering now is
    // the render manager's then (none: nothing is copied).
    CurrentCameraState rendering;
    const CurrentCameraState* camera = loop.camera;
    if (camera == nullptr)
    {
        const RenderManagerSlots& slots = GetRenderManagerSlots();
        if (slots.getCurrentCameraState == nullptr || !slots.getCurrentCameraState(rendering))
            return;
        camera = &rendering;
    }
    int width, height;
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        width = active->GetWidth();
        height = active->GetHeight();
    }
    else
    {
        width = RoundPixel(camera->pixelRect[2]);
        height = RoundPixel(camera->pixelRect[3]);
    }
    const int name = pass.GetGrabTextureName();
    RenderTexture* texture = nullptr;
    bool made = false;
    if (name == -1)
    {
        GetTempRenderTexturePool().ReleaseTempBuffer(gDefaultGrabTexture);
        gDefaultGrabTexture = texture = GetGrabTexture(width, height, *camera);
        made = true;
    }
    else
    {
        DynamicArray<NamedGrabTexture>& list = NamedGrabTextures();
        NamedGrabTexture* entry = nullptr;
        for (NamedGrabTexture& candidate : list)
            if (candidate.name == name)
                entry = &candidate;
        if (entry != nullptr && entry->texture != nullptr)
            texture = entry->texture;
        else
        {
            // A name whose earlier attempt got no texture tries again.
            texture = GetGrabTexture(width, height, *camera);
            made = true;
            if (entry != nullptr)
                entry->texture = texture;
            else
                list.PushBack(NamedGrabTexture{name, texture});
        }
    }
    if (texture == nullptr)
        return;
    if (made)
    {
        texture->GrabPixels(RoundPixel(camera->pixelRect[0]), RoundPixel(camera->pixelRect[1]), width, height);
        texture->CorrectVerticalTexelSize(false);
    }
    Publish(*texture, name == -1 ? GetDefaultGrabTextureName() : name, *camera);
}

void ReleaseGrabTextures()
{
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    pool.ReleaseTempBuffer(gDefaultGrabTexture);
    gDefaultGrabTexture = nullptr;
    DynamicArray<NamedGrabTexture>& list = NamedGrabTextures();
    for (NamedGrabTexture& entry : list)
        pool.ReleaseTempBuffer(entry.texture);
    list.Clear();
}

void ResetGrabTextures()
{
    gDefaultGrabTexture = nullptr;
    NamedGrabTextures().Clear();
}
} // namespace Vitrail
