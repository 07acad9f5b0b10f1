// The native bodies behind the script-side Texture, Texture2D and RenderTexture: sizes, the filter
// mode, textures made by scripts, pixel access on readable textures, image bytes decoded into a
// texture, and uploads. A texture that cannot be made leaves no object behind.
#include <cstdint>
#include <string>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Textures/ImageFileDecoding.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/RuntimeTextures.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"

namespace
{
int32_t Texture_Internal_GetWidth(ScriptingObjectPtr texture)
{
    return GetNativeOrThrow<Texture>(texture)->GetDataWidth();
}

int32_t Texture_Internal_GetHeight(ScriptingObjectPtr texture)
{
    return GetNativeOrThrow<Texture>(texture)->GetDataHeight();
}

void Texture_Set_FilterMode(ScriptingObjectPtr self, int32_t mode)
{
    GetNativeOrThrow<Texture>(self)->SetFilterMode(mode);
}

void Texture2D_Internal_Create(ScriptingObjectPtr self, int32_t width, int32_t height, int32_t format, bool mipmap,
                               bool linear, void* nativeTex)
{
    Texture2D* texture = InternalCreateTexture2D(width, height, static_cast<TextureFormat>(format), mipmap, linear,
                                                 reinterpret_cast<uintptr_t>(nativeTex));
    if (texture == nullptr)
        RaiseOrvelException("%s", kTextureCreateFailedMessage);
    ConnectScriptingWrapperToObject(self, texture);
}

ScriptingObjectPtr Texture2D_Get_WhiteTexture()
{
    return ScriptingWrapperFor(Texture2D::WhiteTexture());
}

// Pixel access needs the copy of the pixels that readable textures keep.
Texture2D* ReadableTextureOrRaise(ScriptingObjectPtr self)
{
    Texture2D* texture = GetNativeOrThrow<Texture2D>(self);
    std::string message;
    if (!CheckScriptPixelAccess(*texture, message))
        RaiseOrvelException("%s", message.c_str());
    return texture;
}

void Texture2D_SetPixel(ScriptingObjectPtr self, int32_t x, int32_t y, const ColorRGBAf* color)
{
    ReadableTextureOrRaise(self)->SetPixel(0, x, y, *color);
}

ColorRGBAf Texture2D_GetPixelBilinear(ScriptingObjectPtr self, float u, float v)
{
    return ReadableTextureOrRaise(self)->GetPixelBilinear(0, u, v);
}

void Texture2D_SetPixels(ScriptingObjectPtr self, int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                         ScriptingArrayPtr colors, int32_t mipLevel)
{
    Texture2D* texture = ReadableTextureOrRaise(self);
    texture->SetPixels(x, y, blockWidth, blockHeight, static_cast<int>(ScriptingArrayLength(colors)),
                       ScriptingArrayValues<ColorRGBAf>(colors), mipLevel, 0);
}

bool TextureFormatIsCompressedForImageLoad(TextureFormat format)
{
    return format == kTexFormatDXT1 || format == kTexFormatDXT3 || format == kTexFormatDXT5;
}

// Bytes that are no picture still leave the placeholder in the texture, but the script is told.
bool Texture2D_LoadImage(ScriptingObjectPtr self, ScriptingArrayPtr data)
{
    Texture2D* texture = GetNativeOrThrow<Texture2D>(self);
    bool decoded = false;
    const bool loaded = LoadMemoryImageIntoTextureReportingDecode(
        *texture, ScriptingArrayValues<uint8_t>(data), ScriptingArrayLength(data), false, decoded);
    return loaded && decoded && !TextureFormatIsCompressedForImageLoad(texture->GetTextureFormat());
}

void Texture2D_Apply(ScriptingObjectPtr self, bool updateMipmaps, bool makeNoLongerReadable)
{
    ReadableTextureOrRaise(self)->Apply(updateMipmaps, makeNoLongerReadable);
}

int32_t RenderTexture_Internal_GetWidth(ScriptingObjectPtr texture)
{
    return GetNativeOrThrow<RenderTexture>(texture)->GetDataWidth();
}

int32_t RenderTexture_Internal_GetHeight(ScriptingObjectPtr texture)
{
    return GetNativeOrThrow<RenderTexture>(texture)->GetDataHeight();
}

// Colours go back by value, laid out as the script's Color; registered without the C++ signature
// check since the script side names its own type.
static_assert(sizeof(ColorRGBAf) == 4 * sizeof(float));
template <typename F>
void RegisterTextureValueReturningCall(const char* name, F* function)
{
    ::RegisterInternalCall(name, reinterpret_cast<const void*>(function), nullptr);
}

void RegisterTextureBindings()
{
    RegisterInternalCall("OrvelEngine.Texture::Internal_GetWidth", &Texture_Internal_GetWidth);
    RegisterInternalCall("OrvelEngine.Texture::Internal_GetHeight", &Texture_Internal_GetHeight);
    RegisterInternalCall("OrvelEngine.Texture::set_filterMode", &Texture_Set_FilterMode);
    RegisterInternalCall("OrvelEngine.Texture2D::Internal_Create", &Texture2D_Internal_Create);
    RegisterInternalCall("OrvelEngine.Texture2D::get_whiteTexture", &Texture2D_Get_WhiteTexture);
    RegisterInternalCall("OrvelEngine.Texture2D::INTERNAL_CALL_SetPixel", &Texture2D_SetPixel);
    RegisterTextureValueReturningCall("OrvelEngine.Texture2D::GetPixelBilinear", &Texture2D_GetPixelBilinear);
    RegisterInternalCall("OrvelEngine.Texture2D::SetPixels", &Texture2D_SetPixels);
    RegisterInternalCall("OrvelEngine.Texture2D::LoadImage", &Texture2D_LoadImage);
    RegisterInternalCall("OrvelEngine.Texture2D::Apply", &Texture2D_Apply);
    RegisterInternalCall("OrvelEngine.RenderTexture::Internal_GetWidth", &RenderTexture_Internal_GetWidth);
    RegisterInternalCall("OrvelEngine.RenderTexture::Internal_GetHeight", &RenderTexture_Internal_GetHeight);
}

const bool s_TextureBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterTextureBindings);
    return true;
}();
} // namespace
