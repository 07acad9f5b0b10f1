#include "Runtime/Textures/BuiltinTextureBuilders.h"

#include "Runtime/Textures/BuiltinTextureFills.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/RuntimeTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"

namespace
{
// Hidden and not saved.
const uint32_t kBuiltinHideFlags = 13;
const int32_t kRuntimeLoadMode = 4;

Texture2D* NewBuiltin2D(int width, int height, TextureFormat format, bool withMipLevels)
{
    Texture2D* texture = CreateRuntimeTexture2D(kRuntimeLoadMode, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kBuiltinHideFlags);
    if (!texture->InitTexture(width, height, format, withMipLevels ? Texture2D::kMipMapOption : 0, 1))
    {
        DeleteObjectImmediately(texture);
        return nullptr;
    }
    texture->GetSettings().m_Aniso = 0;
    return texture;
}

void UploadBuiltin2D(Texture2D& texture, bool withMipLevels)
{
    if (withMipLevels)
        texture.RegenerateAndUpload();
    else
        texture.UploadKeepingMips();
}

template <class T>
T* NewBuiltinObject()
{
    Object* object = Object::CreateObjectByClassID(T::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    T* texture = static_cast<T*>(object);
    texture->Reset();
    texture->FinishLoad(kRuntimeLoadMode);
    texture->SetHideFlags(kBuiltinHideFlags);
    return texture;
}

// The direction through texel (x, y) of a cube face: +X, -X, +Y, -Y, +Z, -Z.
void CubeTexelDirection(int face, int x, int y, int edge, float direction[3])
{
    const float u = (float(x) + 0.5f) / float(edge) * 2.0f - 1.0f;
    const float v = (float(y) + 0.5f) / float(edge) * 2.0f - 1.0f;
    const float faces[6][3] = {{1, -v, -u}, {-1, -v, u}, {u, 1, v}, {u, -1, -v}, {u, -v, 1}, {-u, -v, -1}};
    for (int i = 0; i < 3; ++i)
        direction[i] = faces[face][i];
}

} // namespace

Texture2D* CreateBuiltinTexture(int width, int height, TextureFormat format, BuiltinTextureFill fill,
                                bool withMipLevels)
{
    Texture2D* texture = NewBuiltin2D(width, height, format, withMipLevels);
    if (texture == nullptr)
        return nullptr;
    const int pixelBytes = BytesPerPixelOfFormat(format);
    uint8_t* pixel = texture->GetRawImageData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, pixel += pixelBytes)
            fill(*texture, pixel, x, y, width, height);
    UploadBuiltin2D(*texture, withMipLevels);
    return texture;
}

Texture2D* CreateBuiltinTexture16(int width, int height, TextureFormat format, BuiltinTextureFill16 fill,
                                  bool withMipLevels)
{
    Texture2D* texture = NewBuiltin2D(width, height, format, withMipLevels);
    if (texture == nullptr)
        return nullptr;
    uint16_t* pixel = reinterpret_cast<uint16_t*>(texture->GetRawImageData());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++pixel)
            fill(*texture, pixel, x, y, width, height);
    UploadBuiltin2D(*texture, withMipLevels);
    return texture;
}

Texture3D* CreateBuiltinTexture3D(int width, int height, int depth, TextureFormat format, BuiltinVolumeFill fill)
{
    Texture3D* texture = NewBuiltinObject<Texture3D>();
    if (texture == nullptr)
        return nullptr;
    if (!texture->InitTexture(width, height, depth, format, false))
    {
        DeleteObjectImmediately(texture);
        return nullptr;
    }
    const int pixelBytes = BytesPerPixelOfFormat(format);
    uint8_t* pixel = texture->GetImageData();
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, pixel += pixelBytes)
                fill(*texture, pixel, x, y, z, width, height, depth);
    texture->Apply(false);
    return texture;
}

Cubemap* CreateBuiltinCubemap(int edge, TextureFormat format, BuiltinCubeFill fill)
{
    Cubemap* texture = NewBuiltinObject<Cubemap>();
    if (texture == nullptr)
        return nullptr;
    if (!texture->InitTexture(edge, edge, format, 0, Cubemap::kFaceCount))
    {
        DeleteObjectImmediately(texture);
        return nullptr;
    }
    texture->GetSettings().m_Aniso = 0;
    texture->GetSettings().m_WrapMode = 1;
    const int pixelBytes = BytesPerPixelOfFormat(format);
    for (int face = 0; face < Cubemap::kFaceCount; ++face)
    {
        uint8_t* pixel = texture->GetImageDataOf(face, 0);
        for (int y = 0; y < edge; ++y)
            for (int x = 0; x < edge; ++x, pixel += pixelBytes)
            {
                float direction[3];
                CubeTexelDirection(face, x, y, edge, direction);
                fill(*texture, pixel, x, y, edge, edge, direction);
            }
    }
    texture->UploadKeepingMips();
    return texture;
}

Texture3D* CreateDitherMaskTexture()
{
    Texture3D* texture = CreateBuiltinTexture3D(4, 4, 16, kTexFormatAlpha8, &BuiltinTextureFills::FillDitherMask);
    if (texture == nullptr)
        return nullptr;
    texture->SetFilterMode(0);
    texture->SetAnisoLevel(0);
    return texture;
}
