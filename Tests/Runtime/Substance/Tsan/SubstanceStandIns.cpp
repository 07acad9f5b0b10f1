// What the procedural classes call on the material base, the texture base, the device, the image library and
// the player, for the thread-sanitizer program that compiles them without those modules. No device exists here,
// so uploads are skipped; image inputs are not used by its tests.
#include <cstdlib>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/FrameClasses.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture.h"

PlayerLoopSlots& GetPlayerLoopSlots()
{
    static PlayerLoopSlots slots = {};
    return slots;
}

PreloadSlots& GetPreloadSlots()
{
    static PreloadSlots slots = {};
    return slots;
}

// The frame's classes of this program: the clock only.
void RegisterFrameClasses() { REGISTER_CLASS_CALLBACKS(TimeManager, nullptr, nullptr, nullptr); }

bool IsGfxDeviceCreated() { return false; }
GfxDevice& GetRealGfxDeviceOrCurrent() { std::abort(); }

// The material base: a named object with no properties.
namespace Orvel
{
IMPLEMENT_OBJECT_CLASS(Material)
Material::Material(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
Material::~Material() {}
void Material::Reset() { NamedObject::Reset(); }
void Material::FinishLoad(int32_t mode) { NamedObject::FinishLoad(mode); }
size_t Material::GetMemoryFootprint() const { return sizeof(Material); }
Vitrail::PropertySheet* Material::GetPropertySheet() { return nullptr; }
void Material::SetTexture(int, Texture*) {}
void Material::SetProceduralCloneSlot(ProceduralCloneFunction) {}
void Material::TransferWrite(BinaryWriteTransfer&) {}
void Material::TransferRead(BinaryReadTransfer&) {}
void Material::TransferRemap(RemapTransfer&) {}
void Material::TransferTypeTree(TypeTreeTransfer&) {}
} // namespace Orvel

// The texture base: no device texture.
IMPLEMENT_OBJECT_CLASS(Texture)
IMPLEMENT_OBJECT_SERIALIZE(Texture)
Texture::Texture(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode), m_TexEnvUsers(kMemDynamicArray) {}
Texture::~Texture() {}
bool Texture::CleanupOnMainThread() { return true; }
void Texture::Reset() { NamedObject::Reset(); }
void Texture::ApplySamplerSettings() {}
int Texture::GetDeviceColorSpace() const { return 0; }
int Texture::GetMasterTextureLimit() { return 0; }
void Texture::SetColorSpace(int space) { m_ColorSpace = space; }
void Texture::SetLightmapFormat(int format) { m_LightmapFormat = format; }
void Texture::SetProceduralMaterialsRebuildSlot(ProceduralMaterialsRebuildFunction) {}
void GLTextureSettings::Clamp() {}
void GLTextureSettings::ApplyToDevice(TextureID, int, bool, int) const {}

// Images: never made by these tests.
Image::~Image() {}
void Image::SetImageSize(int, int, TextureFormat, bool) {}
void PixelImage::ClearImage(const ColorRGBA32&, uint32_t) {}
void PixelImage::FlipImageY() {}
