#pragma once
// Re-creating the graphics resources after a lost context. The texture and shader code fill the three
// reload slots; an empty slot is skipped.
#include <cstdint>

typedef void (*ReloadAllTexturesFunction)(bool reinitialize, bool reupload, int flags);
typedef void (*ReloadAllShadersFunction)();
typedef void (*RecreateAllRenderTexturesFunction)();

void SetReloadAllTexturesSlot(ReloadAllTexturesFunction function);
void SetReloadAllShadersSlot(ReloadAllShadersFunction function);
void SetRecreateAllRenderTexturesSlot(RecreateAllRenderTexturesFunction function);
ReloadAllTexturesFunction GetReloadAllTexturesSlot();
ReloadAllShadersFunction GetReloadAllShadersSlot();
RecreateAllRenderTexturesFunction GetRecreateAllRenderTexturesSlot();

enum
{
    kReloadRenderTextures = 1 << 0,
    kReloadShaders = 1 << 1,
    kReloadTextures = 1 << 2,
    kReloadAllGraphicsResources = 7,
};
// Bit 2 reloads every texture, then bit 1 every shader and material, then bit 0 re-creates every render
// texture.
void ReloadGraphicsResources(uint32_t flags);

// Render-texture creation and release count their bytes in the current device's statistics (nothing
// without a device).
void AddRenderTextureBytes(int64_t bytes);
void SubtractRenderTextureBytes(int64_t bytes);
// Texture uploads likewise, by the change in bytes a texture holds on the device.
void ChangeTextureBytes(int64_t delta);
