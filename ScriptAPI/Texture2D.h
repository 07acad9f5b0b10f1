#pragma once
// OrvelEngine.Texture2D: a texture scripts create and fill pixel by pixel or from image file bytes.
// New textures are ARGB32 with mipmaps unless told otherwise. Pixel access on a texture that is not
// readable raises OrvelException and touches nothing.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Texture.h"

namespace OrvelEngine
{
enum class TextureFormat : int32_t
{
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    DXT1 = 10,
    DXT5 = 12,
    RGBA4444 = 13,
    BGRA32 = 14,
    PVRTC_RGB2 = 30,
    PVRTC_RGBA2 = 31,
    PVRTC_RGB4 = 32,
    PVRTC_RGBA4 = 33,
    ETC_RGB4 = 34,
    ATC_RGB4 = 35,
    ATC_RGBA8 = 36,
};
ORVEL_DECLARE_ENUM(TextureFormat);

class Texture2D : public Texture
{
    ORVEL_CLASS(Texture2D)
public:
    void Ctor(int32_t width, int32_t height);
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t, int32_t);
    void Ctor(int32_t width, int32_t height, TextureFormat format, bool mipmap);
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t, int32_t, TextureFormat, bool);
    static void Internal_Create(Texture2D* mono, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, void* nativeTex);

    static managed::Ref<Texture2D> get_whiteTexture();
    ORVEL_EXPOSE(get_whiteTexture);

    void SetPixel(int32_t x, int32_t y, Color color);
    ORVEL_EXPOSE(SetPixel);
    Color GetPixelBilinear(float u, float v);
    ORVEL_EXPOSE(GetPixelBilinear);
    void SetPixels(managed::Array<Color>* colors) { SetPixels(colors, 0); }
    ORVEL_EXPOSE_AS(SetPixels, void (Texture2D::*)(managed::Array<Color>*));
    // The whole of one mip level.
    void SetPixels(managed::Array<Color>* colors, int32_t miplevel);
    ORVEL_EXPOSE_AS(SetPixels, void (Texture2D::*)(managed::Array<Color>*, int32_t));
    void SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, managed::Array<Color>* colors,
                   int32_t miplevel);
    ORVEL_EXPOSE_AS(SetPixels,
                    void (Texture2D::*)(int32_t, int32_t, int32_t, int32_t, managed::Array<Color>*, int32_t));

    // True when the bytes were a PNG or JPEG image; the texture then holds it. Anything else leaves
    // the texture showing a placeholder and answers false.
    bool LoadImage(managed::Array<uint8_t>* data);
    ORVEL_EXPOSE(LoadImage);

    void Apply() { Apply(true, false); }
    ORVEL_EXPOSE_AS(Apply, void (Texture2D::*)());
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    ORVEL_EXPOSE_AS(Apply, void (Texture2D::*)(bool, bool));
};
} // namespace OrvelEngine
