// Image inputs: when the kit asks for an image input's pixels, the source texture's first image is copied into
// the input's slot in the requested layout (widened to 16 bits where asked); black without a source, opaque
// red when its pixels cannot be read.
#include <cstring>

#include "Runtime/Image/ColorConversion.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Utilities/Log.h"

namespace
{
struct TextureInputFormat
{
    uint8_t requested;
    TextureFormat format;
    int widenedComponents; // 0: the image's own bytes
};

constexpr TextureInputFormat kTextureInputFormats[] = {
    {0, kTexFormatRGBA32, 0}, {1, kTexFormatDXT1, 0},    {8, kTexFormatRGB24, 0},   {9, kTexFormatDXT3, 0},
    {12, kTexFormatAlpha8, 0}, {16, kTexFormatRGBA32, 4}, {17, kTexFormatDXT5, 0}, {24, kTexFormatRGB24, 3},
};

const TextureInputFormat* FindTextureInputFormat(uint8_t requested)
{
    for (const TextureInputFormat& entry : kTextureInputFormats)
        if (entry.requested == requested)
            return &entry;
    return nullptr;
}

constexpr size_t kRequestWidth = 16, kRequestHeight = 20, kRequestFormat = 24, kRequestMipCount = 25;
} // namespace

TextureInputSlot::TextureInputSlot(TextureInputSlot&& other) noexcept { *this = std::move(other); }

TextureInputSlot& TextureInputSlot::operator=(TextureInputSlot&& other) noexcept
{
    if (this == &other)
        return *this;
    FreeWidened();
    sourceTexture = other.sourceTexture;
    image = std::move(other.image);
    std::memcpy(kitRecord, other.kitRecord, sizeof kitRecord);
    widened = other.widened;
    other.widened = nullptr;
    // The descriptor points at the pixels it was given; they moved with the slot.
    return *this;
}

TextureInputSlot::~TextureInputSlot() { FreeWidened(); }

void TextureInputSlot::FreeWidened()
{
    if (widened != nullptr)
        FreeWithLabel(widened, kMemSubstance);
    widened = nullptr;
}

void ProceduralMaterial::ApplyTextureInput(uint32_t inputIndex, const void* request)
{
    const uint8_t* asked = static_cast<const uint8_t*>(request);
    size_t slotIndex = 0;
    const SubstanceInput* found = nullptr;
    for (const SubstanceInput& input : m_Inputs)
    {
        if (input.internalType != 5)
            continue;
        if (input.internalIndex == inputIndex)
        {
            found = &input;
            break;
        }
        ++slotIndex;
    }
    if (found == nullptr || slotIndex >= m_TextureInputs.size() || asked == nullptr)
    {
        ErrorStringObject("Failed to push Substance texture input", GetInstanceID());
        return;
    }
    TextureInputSlot& slot = m_TextureInputs[slotIndex];
    int32_t width, height;
    std::memcpy(&width, asked + kRequestWidth, 4);
    std::memcpy(&height, asked + kRequestHeight, 4);
    const uint8_t pixelFormat = asked[kRequestFormat];
    const TextureInputFormat* format = FindTextureInputFormat(pixelFormat);
    if (format == nullptr)
    {
        ErrorStringObject("Failed to push Substance texture input : unsupported format", GetInstanceID());
        return;
    }
    // The size comes from package data: within the texture limits before anything is allocated for it.
    if (width < 1 || height < 1 || width > Texture2D::kMaxTextureEdge || height > Texture2D::kMaxTextureEdge)
    {
        ErrorStringObject("Failed to push Substance texture input", GetInstanceID());
        return;
    }
    int32_t keptWidth, keptHeight;
    std::memcpy(&keptWidth, slot.kitRecord + kRequestWidth, 4);
    std::memcpy(&keptHeight, slot.kitRecord + kRequestHeight, 4);
    if (slot.image == nullptr || keptWidth != width || keptHeight != height || slot.kitRecord[kRequestFormat] != pixelFormat)
    {
        std::memcpy(slot.kitRecord, asked, sizeof slot.kitRecord);
        substancekit::InputImageRecord descriptor;
        std::memcpy(&descriptor, slot.kitRecord, sizeof descriptor);
        descriptor.width = static_cast<uint16_t>(width);
        descriptor.height = static_cast<uint16_t>(height);
        descriptor.pixelFormat = pixelFormat;
        descriptor.channelOrder = 0;
        descriptor.mipCount = asked[kRequestMipCount];
        if (slot.image == nullptr)
            slot.image = std::make_unique<Image>();
        slot.image->SetImageSize(width, height, format->format, true);
        slot.FreeWidened();
        if (format->widenedComponents != 0)
        {
            const uint64_t bytes = uint64_t(width) * uint64_t(height) * 2 * uint64_t(format->widenedComponents);
            slot.widened = static_cast<uint16_t*>(MallocWithLabel(static_cast<size_t>(bytes), 16, kMemSubstance, 0, __FILE__, __LINE__));
            if (slot.widened == nullptr)
            {
                ErrorStringObject("Could not allocate memory for textureInput.buffer (ApplyTextureInput)", GetInstanceID());
                return;
            }
        }
        descriptor.pixels = slot.widened != nullptr ? static_cast<const void*>(slot.widened) : slot.image->GetImageData();
        std::memcpy(slot.kitRecord, &descriptor, sizeof descriptor);
    }
    Image& image = *slot.image;
    if (slot.sourceTexture == nullptr)
        image.ClearImage(ColorRGBAfToColorRGBA32(ColorRGBAf(0, 0, 0, 0)), 3);
    else if (slot.sourceTexture->ReadImageInto(image, 0))
        image.FlipImageY();
    else
    {
        ErrorStringObject("Incorrect ProceduralMaterial input", GetInstanceID());
        ErrorStringObject(slot.sourceTexture->GetRawImageData() != nullptr
                              ? "ProceduralMaterial: Texture input is compressed in undecompressable format, you should "
                                "switch it to RAW, then reimport the material"
                              : "ProceduralMaterial: Unexpected error (Texture input is not in RAM), try a reimport",
                          slot.sourceTexture->GetInstanceID());
        image.ClearImage(ColorRGBAfToColorRGBA32(ColorRGBAf(1, 0, 0, 1)), 3);
    }
    if (slot.widened != nullptr)
    {
        const size_t count = size_t(width) * size_t(height) * size_t(format->widenedComponents);
        const uint8_t* bytes = image.GetImageData();
        for (size_t i = 0; i < count && bytes != nullptr; ++i)
            slot.widened[i] = static_cast<uint16_t>(bytes[i] * 257);
    }
}

void ProceduralMaterial::FreeTextureInputs()
{
    for (TextureInputSlot& slot : m_TextureInputs)
        slot.image.reset();
}
