#include "Runtime/Textures/Cubemap.h"

#include <cstdint>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

Cubemap::Cubemap(MemLabelId label, ObjectCreationMode mode) : Texture2D(label, mode), m_SourceTextures(kFaceCount)
{
}

bool Cubemap::InitTexture(int width, int height, TextureFormat format, uint32_t options, int, uint64_t nativeTexture)
{
    if (!IsPowerOfTwoEdge(width) || !IsPowerOfTwoEdge(height))
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    if (!Texture2D::InitTexture(width, width, format, options, kFaceCount, nativeTexture))
        return false;
    // The 2D set-up names dimension 2; a cube binds and samples as a cube.
    m_TextureDimension = kTexDimCube;
    return true;
}

void Cubemap::UploadTexture(bool forceFullUpload)
{
    if (m_ImageData == nullptr)
    {
        ErrorString("No Texture memory available to upload");
        return;
    }
    // Six faces are read from the block: with fewer the upload would read past it.
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != kFaceCount)
    {
        ErrorStringObject("GetGLWidth() != GetGLHeight() || m_ImageCount != 6", GetInstanceID());
        return;
    }
    // Six faces in 64 bits: the device takes the block size as an int, and faces above its cube size fail.
    const int64_t blockSize = int64_t(kFaceCount) * int64_t(m_CompleteImageSize);
    const int maxCubeSize = GetDeviceCapabilities().maxCubeMapSize;
    if (m_CompleteImageSize <= 0 || blockSize > INT32_MAX || (maxCubeSize > 0 && GetGLWidth() > maxCubeSize))
    {
        ErrorStringObject(Format("Cubemap of %d x %d is larger than the graphics device supports (%d)", GetGLWidth(),
                                 GetGLWidth(), maxCubeSize)
                              .c_str(),
                          GetInstanceID());
        return;
    }
    if (IsGfxDeviceCreated())
        GetRealGfxDeviceOrCurrent().UploadTextureCube(
            m_TexID, m_ImageData, int(blockSize), m_CompleteImageSize, GetGLWidth(),
            static_cast<int>(m_TextureFormat), CountMipLevels(), (forceFullUpload || !m_Uploaded) ? kUploadFull : 0,
            GetDeviceColorSpace());
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    Texture::ApplySamplerSettings();
    m_Uploaded = true;
    if (!m_IsReadable)
    {
        FreeImageData();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RegenerateMipLevels()
{
    // Faces are square, so the 2D rebuild of every image is the cube's; it needs all six.
    if (m_ImageData != nullptr && m_MipMap && !IsCompressedTextureFormat(m_TextureFormat) && m_ImageCount != kFaceCount)
    {
        ErrorStringObject("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    Texture2D::RegenerateMipLevels();
}

IMPLEMENT_OBJECT_CLASS(Cubemap)
IMPLEMENT_OBJECT_SERIALIZE(Cubemap)
