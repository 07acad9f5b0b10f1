#include "Runtime/Textures/LowerResBlitTexture.h"

#include <new>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/Object.h"

namespace
{
// Hidden, not saved and not unloaded with the level, like the engine's other run-time objects.
constexpr uint32_t kBlitTextureHideFlags = 13;
// Made by code, not loaded from a file.
constexpr int32_t kBlitLoadModeCreated = 4;

LowerResBlitTexture* s_BlitTexture = nullptr;
} // namespace

LowerResBlitTexture* GetLowerResBlitTexture()
{
    if (s_BlitTexture != nullptr || !IsGfxDeviceCreated())
        return s_BlitTexture;
    void* memory = ORVEL_MALLOC_ALIGNED(kMemTexture, sizeof(LowerResBlitTexture),
                                        alignof(LowerResBlitTexture) > size_t(kDefaultMemoryAlignment)
                                            ? alignof(LowerResBlitTexture)
                                            : size_t(kDefaultMemoryAlignment));
    LowerResBlitTexture* texture = new (memory) LowerResBlitTexture(kMemTexture, kCreateObjectDefault);
    Object::AssignNewInstanceID(texture);
    texture->Reset();
    texture->SetHideFlags(kBlitTextureHideFlags);
    texture->SetName("LowerResBlitTexture");
    texture->FinishLoad(kBlitLoadModeCreated);
    s_BlitTexture = texture;
    return texture;
}

void ReleaseLowerResBlitTexture()
{
    LowerResBlitTexture* texture = s_BlitTexture;
    s_BlitTexture = nullptr;
    DeleteObjectImmediately(texture);
}
