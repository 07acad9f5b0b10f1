#pragma once
// The texture that keeps its own pixels: m_ImageCount images of one format, each a full mip chain when
// m_MipMap is set, back to back in one block. It uploads them to the device (directly, or through a scaled
// and an unscaled padded copy where the device cannot take its size), keeps them for pixel access while
// readable, and drops them after the upload otherwise.
#include <cstdint>
#include <vector>

#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureFormat.h"

class PixelImage;
struct ColorRGBAf;
struct ColorRGBA32;

class Texture2D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture2D, Texture, 28)
    DECLARE_OBJECT_SERIALIZE()
public:
    // InitTexture options.
    enum
    {
        kMipMapOption = 1,
        kKeepPreviousDataOption = 4,
        kUploadModeTwoOption = 8,
    };
    // Upload mode bits handed to the device.
    enum
    {
        kUploadFull = 1,
        kUploadModeTwo = 2,
    };
    // m_LightmapFormat value of padded usage.
    enum { kPaddedUsage = 6 };
    // The largest edge a texture takes.
    enum { kMaxTextureEdge = 10000 };

    Texture2D(MemLabelId label, ObjectCreationMode mode);
    ~Texture2D() override;

    // The built-in white texture (Texture2D.whiteTexture); null before the built-in textures exist.
    static Texture2D* WhiteTexture();

    bool CleanupOnMainThread() override;
    void FinishLoad(int32_t mode) override;
    // Textures read on the loading thread wait for the main thread's upload.
    void FinishLoadThreaded() override;
    void Reset() override;
    size_t GetMemoryFootprint() const override { return sizeof(*this); }

    int GetDimension() const override { return m_TextureDimension; }
    bool ReadImageInto(PixelImage& image, int imageIndex) override;
    TextureID GetUnscaledTextureID() const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool IsNonPowerOfTwoUsable() const override;
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipLevels() const override;
    void ApplySamplerSettings() override;
    void ReleaseDeviceTexture(bool force) override;
    void RecreateDeviceTexture() override;

    virtual void UploadTexture(bool forceFullUpload);
    // (Re)creates the pixel store (filled with 0xCD) or adopts a native texture; false on refusal.
    virtual bool InitTexture(int width, int height, TextureFormat format, uint32_t options = 0, int imageCount = 1,
                             uint64_t nativeTexture = 0);
    virtual void RegenerateAndUpload();
    virtual void UploadKeepingMips();
    virtual void RegenerateMipLevels();

    // The edge the device gets for a data edge in a format (block alignment, then power of two unless the
    // device samples this texture at any size).
    int ComputeGLSize(int edge, TextureFormat format) const;

    // Pixel access.
    void Apply(bool updateMipMaps, bool makeNoLongerReadable);
    void SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, int colorCount, const ColorRGBAf* colors,
                   int mipLevel, int imageIndex);
    ColorRGBAf GetPixelBilinear(int imageIndex, float u, float v);
    // An RGBA32 copy of a level of image 0 into output, which holds outputCapacity pixels. For compressed
    // formats the level is decoded at no less than the format's minimum edge per side.
    bool GetPixels32(int mipLevel, ColorRGBA32* output, size_t outputCapacity);
    // The pixel count per side GetPixels32 writes for a level.
    void GetPixels32Size(int mipLevel, int& width, int& height) const;
    bool GetWritePixelImage(PixelImage& image, int imageIndex, int mipLevel);
    bool Resize(int width, int height, TextureFormat format, bool mipMap);
    int CountDataMipLevels() const;

    // Accessors.
    uint8_t* GetRawImageData() { return m_ImageData; }
    const uint8_t* GetRawImageData() const { return m_ImageData; }
    uint8_t* GetImageDataOf(int imageIndex, int mipLevel);
    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int32_t GetCompleteImageSize() const { return m_CompleteImageSize; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool IsUnreadableByScript() const { return m_MadeUnreadableByScript; }
    void SetUnreadableByScript(bool value) { m_MadeUnreadableByScript = value; }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledUploaded; }
    TextureID GetUnscaledTextureIDRaw() const { return m_UnscaledTexID; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }
    uint32_t GetInitOptions() const { return m_InitOptions; }

    // Upload queue: the loading thread appends, the main thread empties it (UploadQueuedTextures).
    void EnqueueForUpload();

protected:
    // One image record of an upload: the texture's own pixels or a device-sized copy.
    struct UploadImage
    {
        uint8_t* pixels = nullptr;
        int width = 0, height = 0;
        TextureFormat format = kTexFormatNone;
        int32_t imageSize = 0;
    };

    void SetImageData(int width, int height, TextureFormat format, int32_t imageSize, uint8_t* pixels,
                      uint32_t options, int imageCount);
    void UpdatePowerOfTwoStatus();
    void UpdateGLSize();
    void DeleteDeviceCopies();
    void FreeImageData();
    MemLabelId PixelLabel() const;
    bool CheckReadable();
    bool IsValidImageIndex(int imageIndex, const char* operation);

    bool PrepareUploadImages(UploadImage& scaled, UploadImage& padded);
    bool AllocateUploadImage(UploadImage& image, TextureFormat format);
    void FillUploadLevel(UploadImage& image, int imageIndex, int level, bool pad, bool scale);
    bool BlitSourceLevel(PixelImage& destination, bool scale, int imageIndex);
    void CopyBlocksPadded(uint8_t* destination, int width, int height, int imageIndex);
    void FreeUploadImages(UploadImage& scaled, UploadImage& padded, bool freeOwn);
    int SourceLevelFor(int destinationWidth, int destinationHeight) const;
    // Image data transfers. The reader checks what came from outside before anything is allocated: a valid
    // format, edges 0 to 10000, the image size equal to the layout and the byte count equal to all images
    // (or 0); otherwise the bytes are skipped and the texture keeps no pixels.
    template <class TransferFunction>
    void TransferImageData(TransferFunction& transfer);
    int32_t StoredImageByteCount() const;
    bool ValidateStoredLayout(int32_t byteCount) const;
    void* PrepareImageDataForRead(int32_t byteCount);
    void FinishImageDataRead();
    void KeepUnreadablePixels();
    void RestoreUnreadablePixels();

    uint8_t* m_ImageData = nullptr;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    TextureFormat m_TextureFormat = kTexFormatARGB32;
    int32_t m_CompleteImageSize = 0;
    TextureID m_UnscaledTexID = 0;
    int32_t m_ImageCount = 0;
    int32_t m_TextureDimension = 0;
    int32_t m_GLWidth = 0;
    int32_t m_GLHeight = 0;
    uint32_t m_InitOptions = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_Uploaded = false;
    bool m_UnscaledUploaded = false;
    // What the uploads placed on the device, counted in its statistics.
    int64_t m_DeviceBytes = 0;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_MadeUnreadableByScript = false;
    // The pixels of a texture made unreadable by script, kept for re-uploading after a lost context.
    std::vector<uint8_t> m_UnreadablePixels;
    int32_t m_UnreadableImageSize = 0;
};

// Meta flag of the fields the inspector shows read-only.
enum : UInt32
{
    kTextureReadOnlyFieldMask = 16
};

template <class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width", kTextureReadOnlyFieldMask);
    transfer.Transfer(m_Height, "m_Height", kTextureReadOnlyFieldMask);
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", kTextureReadOnlyFieldMask);
    int32_t format = static_cast<int32_t>(m_TextureFormat);
    transfer.Transfer(format, "m_TextureFormat", kHideInEditorMask);
    m_TextureFormat = static_cast<TextureFormat>(format);
    transfer.Transfer(m_MipMap, "m_MipMap", kTextureReadOnlyFieldMask);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kTextureReadOnlyFieldMask);
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", kTextureReadOnlyFieldMask);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", kHideInEditorMask);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    TransferImageData(transfer);
}

template <class TransferFunction>
void Texture2D::TransferImageData(TransferFunction& transfer)
{
    SInt32 byteCount = StoredImageByteCount();
    transfer.TransferTypeless(&byteCount, "image data", kHideInEditorMask);
    if constexpr (TransferFunction::IsReading())
    {
        transfer.TransferTypelessData(byteCount, PrepareImageDataForRead(byteCount));
        FinishImageDataRead();
    }
    else
        transfer.TransferTypelessData(byteCount, m_ImageData);
}

// The main thread's end of the upload queue: uploads every queued texture that still has pixels. The queue
// mutex stays held through the uploads when the queued images hold more than 512 KiB together, so the
// loading thread waits at its next append.
void UploadQueuedTextures();
// The number of textures waiting (for tests and diagnostics).
size_t CountQueuedTextures();

// Sizes a mip level of an edge: max(edge >> level, 1).
inline int MipLevelEdge(int edge, int level) { return (edge >> level) > 1 ? (edge >> level) : 1; }
bool IsPowerOfTwoEdge(int edge);
int NextPowerOfTwoEdge(int edge);
