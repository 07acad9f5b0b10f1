#include "ScriptAPI/Texture2D.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_ENUM(TextureFormat, "OrvelEngine.dll", "OrvelEngine", "TextureFormat");
ORVEL_DEFINE_CLASS(Texture2D, Texture, "OrvelEngine.dll", "OrvelEngine", "Texture2D")
{
    c.Sealed();
}

void Texture2D::Ctor(int32_t width, int32_t height)
{
    Internal_Create(this, width, height, TextureFormat::ARGB32, true, false, nullptr);
}

void Texture2D::Ctor(int32_t width, int32_t height, TextureFormat format, bool mipmap)
{
    Internal_Create(this, width, height, format, mipmap, false, nullptr);
}

void Texture2D::Internal_Create(Texture2D* mono, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, void* nativeTex)
{
    ORVEL_ICALL(void (*)(Texture2D*, int32_t, int32_t, int32_t, bool, bool, void*),
                "OrvelEngine.Texture2D::Internal_Create(OrvelEngine.Texture2D,System.Int32,System.Int32,"
                "OrvelEngine.TextureFormat,System.Boolean,System.Boolean,System.IntPtr)")(
        mono, width, height, static_cast<int32_t>(format), mipmap, linear, nativeTex);
}

managed::Ref<Texture2D> Texture2D::get_whiteTexture()
{
    return ORVEL_ICALL(Texture2D* (*)(), "OrvelEngine.Texture2D::get_whiteTexture()")();
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color color)
{
    ORVEL_ICALL(void (*)(Texture2D*, int32_t, int32_t, Color*),
                "OrvelEngine.Texture2D::INTERNAL_CALL_SetPixel(OrvelEngine.Texture2D,System.Int32,System.Int32,"
                "OrvelEngine.Color&)")(this, x, y, &color);
}

Color Texture2D::GetPixelBilinear(float u, float v)
{
    return ORVEL_ICALL(Color (*)(Texture2D*, float, float),
                       "OrvelEngine.Texture2D::GetPixelBilinear(System.Single,System.Single)")(this, u, v);
}

void Texture2D::SetPixels(managed::Array<Color>* colors, int32_t miplevel)
{
    // The shift count wraps as the script language's does.
    const int32_t shift = miplevel & 31;
    const int32_t levelWidth = get_width() >> shift;
    const int32_t levelHeight = get_height() >> shift;
    SetPixels(0, 0, levelWidth > 1 ? levelWidth : 1, levelHeight > 1 ? levelHeight : 1, colors, miplevel);
}

void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, managed::Array<Color>* colors,
                          int32_t miplevel)
{
    ORVEL_ICALL(void (*)(Texture2D*, int32_t, int32_t, int32_t, int32_t, managed::Array<Color>*, int32_t),
                "OrvelEngine.Texture2D::SetPixels(System.Int32,System.Int32,System.Int32,System.Int32,"
                "OrvelEngine.Color[],System.Int32)")(this, x, y, blockWidth, blockHeight, colors, miplevel);
}

bool Texture2D::LoadImage(managed::Array<uint8_t>* data)
{
    return ORVEL_ICALL(bool (*)(Texture2D*, managed::Array<uint8_t>*), "OrvelEngine.Texture2D::LoadImage(System.Byte[])")(
        this, data);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    ORVEL_ICALL(void (*)(Texture2D*, bool, bool), "OrvelEngine.Texture2D::Apply(System.Boolean,System.Boolean)")(
        this, updateMipmaps, makeNoLongerReadable);
}
} // namespace OrvelEngine
