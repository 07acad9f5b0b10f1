#include "Runtime/GfxDevice/GraphicsResourceReload.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

namespace
{
ReloadAllTexturesFunction s_ReloadTextures = nullptr;
ReloadAllShadersFunction s_ReloadShaders = nullptr;
RecreateAllRenderTexturesFunction s_RecreateRenderTextures = nullptr;
} // namespace

void SetReloadAllTexturesSlot(ReloadAllTexturesFunction function) { s_ReloadTextures = function; }
void SetReloadAllShadersSlot(ReloadAllShadersFunction function) { s_ReloadShaders = function; }
void SetRecreateAllRenderTexturesSlot(RecreateAllRenderTexturesFunction function) { s_RecreateRenderTextures = function; }
ReloadAllTexturesFunction GetReloadAllTexturesSlot() { return s_ReloadTextures; }
ReloadAllShadersFunction GetReloadAllShadersSlot() { return s_ReloadShaders; }
RecreateAllRenderTexturesFunction GetRecreateAllRenderTexturesSlot() { return s_RecreateRenderTextures; }

void ReloadGraphicsResources(uint32_t flags)
{
    if ((flags & kReloadTextures) != 0 && s_ReloadTextures != nullptr)
        s_ReloadTextures(true, true, 0);
    if ((flags & kReloadShaders) != 0 && s_ReloadShaders != nullptr)
        s_ReloadShaders();
    if ((flags & kReloadRenderTextures) != 0 && s_RecreateRenderTextures != nullptr)
        s_RecreateRenderTextures();
}

void AddRenderTextureBytes(int64_t bytes)
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().GetLiveStats().ChangeRenderTextureBytes(bytes);
}

void ChangeTextureBytes(int64_t delta)
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().GetLiveStats().ChangeTextureBytes(delta);
}

void SubtractRenderTextureBytes(int64_t bytes)
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().GetLiveStats().ChangeRenderTextureBytes(-bytes);
}
