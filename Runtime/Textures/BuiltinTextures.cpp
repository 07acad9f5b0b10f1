#include "Runtime/Textures/BuiltinTextures.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Textures/BuiltinTextureBuilders.h"
#include "Runtime/Textures/BuiltinTextureFills.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"

namespace
{
// Textures are reached by instance ID, so one destroyed by someone else reads as none.
struct BuiltinTextureSet
{
    bool created = false;
    PPtr<Texture2D> white, black, red, gray, bump, grayRamp, randomRotation, haloFalloff, attenuation, default2D;
    PPtr<Texture3D> defaultVolume, ditherMask;
    PPtr<Cubemap> defaultCube;
};
BuiltinTextureSet s_Builtins;

using namespace BuiltinTextureFills;

TextureID IdOf(const Texture* texture) { return texture != nullptr ? texture->GetTextureID() : 0; }

template <class T>
T* Clamped(T* texture)
{
    if (texture != nullptr)
        texture->SetWrapMode(1);
    return texture;
}
} // namespace

bool InitializeBuiltinTextures()
{
    if (s_Builtins.created || !IsGfxDeviceCreated())
        return false;
    s_Builtins.created = true;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    BuiltinTextureSet& b = s_Builtins;
    b.bump = CreateBuiltinTexture(4, 4, kTexFormatRGBA32, &FillBump, false);
    b.white = CreateBuiltinTexture(4, 4, kTexFormatRGBA32, &FillWhite, false);
    b.black = CreateBuiltinTexture(4, 4, kTexFormatRGBA32, &FillBlack, false);
    ResetRandomRotation();
    b.randomRotation = CreateBuiltinTexture(16, 16, kTexFormatRGBA32, &FillRandomRotation, false);
    b.red = CreateBuiltinTexture(4, 4, kTexFormatRGBA32, &FillRed, true);
    b.gray = CreateBuiltinTexture(4, 4, kTexFormatRGBA32, &FillGray, false);
    b.grayRamp = Clamped(CreateBuiltinTexture(256, 2, kTexFormatRGBA32, &FillGrayRamp, false));
    b.haloFalloff = Clamped(CreateBuiltinTexture(64, 64, kTexFormatAlpha8, &FillHaloFalloff, false));
    if (caps.supportsTextureFormat[kTexFormatLuminanceAlpha16])
        b.attenuation = Clamped(CreateBuiltinTexture16(1024, 1, kTexFormatLuminanceAlpha16, &FillAttenuation16, false));
    else
        b.attenuation = Clamped(CreateBuiltinTexture(1024, 1, kTexFormatAlpha8, &FillAttenuation8, false));
    b.default2D = CreateBuiltinTexture(16, 16, kTexFormatRGBA32, &FillDefault, false);
    if (caps.hasVolumeTextures)
        b.defaultVolume = CreateBuiltinTexture3D(1, 1, 1, kTexFormatRGBA32, &FillDefaultVolume);
    b.defaultCube = CreateBuiltinCubemap(1, kTexFormatRGBA32, &FillDefaultCube);
    if (caps.hasVolumeTextures)
        b.ditherMask = CreateDitherMaskTexture();
    return true;
}

Texture* GetBuiltinNamedTexture(int slot)
{
    const BuiltinTextureSet& b = s_Builtins;
    Texture* const slots[kBuiltinNamedTextureCount] = {
        b.white, b.black, b.red, b.gray, b.gray, b.grayRamp, b.grayRamp,
        b.bump,  b.black, b.black, b.black, b.black, b.ditherMask, b.randomRotation,
    };
    return slot >= 0 && slot < kBuiltinNamedTextureCount ? slots[slot] : nullptr;
}

void CleanupBuiltinTextures()
{
    BuiltinTextureSet& b = s_Builtins;
    Object* const made[] = {b.bump, b.white, b.black, b.randomRotation, b.red, b.gray, b.grayRamp,
                            b.haloFalloff, b.attenuation, b.default2D, b.defaultVolume, b.defaultCube, b.ditherMask};
    for (Object* texture : made)
        if (texture != nullptr)
            DeleteObjectImmediately(texture);
    b = BuiltinTextureSet();
}

Texture2D* Texture2D::WhiteTexture() { return s_Builtins.white; }
Texture2D* GetBlackTexture() { return s_Builtins.black; }
TextureID GetBlackTextureID() { return IdOf(s_Builtins.black); }
Texture2D* GetAttenuationLookupTexture() { return s_Builtins.attenuation; }
Texture2D* GetHaloFalloffTexture() { return s_Builtins.haloFalloff; }

TextureID GetBuiltinDefaultTextureForDimension(int dimension)
{
    switch (dimension)
    {
    case 2:
    case 5:
        return IdOf(s_Builtins.default2D);
    case 3:
        return IdOf(s_Builtins.defaultVolume);
    case 4:
        return IdOf(s_Builtins.defaultCube);
    default:
        return 0;
    }
}
