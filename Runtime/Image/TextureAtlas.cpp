// Built with the texture classes (it fills Texture2D atlases), though it belongs to the image library's work.
#include "Runtime/Image/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Image/AtlasPackNode.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int kAtlasMaxShrinks = 100;

struct AtlasInput
{
    Texture2D* texture = nullptr;
    int width = 0, height = 0;
    AtlasPackNode* leaf = nullptr;
};

// A side above the maximum is halved, and again while the half is still above it (and the side above 9).
int AtlasHalvedSide(int side, int maxAtlasSize)
{
    if (side > maxAtlasSize && side > 4)
    {
        side /= 2;
        while (side > maxAtlasSize && side > 9)
            side /= 2;
    }
    return side;
}

int64_t AtlasIntegerSqrt(int64_t value)
{
    int64_t root = static_cast<int64_t>(std::sqrt(double(value)));
    while (root > 0 && root * root > value)
        --root;
    while ((root + 1) * (root + 1) <= value)
        ++root;
    return root;
}

int AtlasNextPowerOfTwo(int64_t value, int limit)
{
    int64_t edge = 1;
    while (edge < value && edge < limit)
        edge *= 2;
    return static_cast<int>(std::min<int64_t>(edge, limit));
}

bool AtlasDeviceSupports(TextureFormat format)
{
    return static_cast<unsigned>(format) < unsigned(kTexFormatCapsCount) && GetDeviceCapabilities().supportsTextureFormat[format];
}

void AtlasCopyBlocks(Texture2D& atlas, const AtlasInput& input)
{
    Texture2D& texture = *input.texture;
    const uint8_t* source = texture.GetRawImageData();
    if (source == nullptr)
    {
        LogToConsole("Could not read texture data for texture '%s'. Make sure that Read/Write access is enabled in the "
                     "texture importer advanced settings\n",
                     texture.GetName());
        return;
    }
    const TextureFormat sourceFormat = texture.GetTextureFormat(), atlasFormat = atlas.GetTextureFormat();
    const int blockBytes = atlasFormat == kTexFormatDXT1 ? 8 : 16;
    uint8_t* destination = atlas.GetRawImageData();
    int x = int(input.leaf->x), y = int(input.leaf->y);
    float leafWidth = input.leaf->width, leafHeight = input.leaf->height;
    int sourceWidth = texture.GetDataWidth(), sourceHeight = texture.GetDataHeight();
    int atlasWidth = atlas.GetDataWidth(), atlasHeight = atlas.GetDataHeight();
    const int levels = std::min(texture.CountDataMipLevels(), atlas.CountDataMipLevels());
    for (int level = 0; level < levels; ++level)
    {
        const int blocksAcross = std::max(atlasWidth / 4, 1), blockRows = std::max(atlasHeight / 4, 1);
        const int sourceBlocksAcross = (sourceWidth + 3) / 4, sourceBlockRows = (sourceHeight + 3) / 4;
        // The leaf lies inside the atlas; a source that would still reach past its level is not copied.
        if (x / 4 + sourceBlocksAcross > blocksAcross || y / 4 + sourceBlockRows > blockRows)
            break;
        uint8_t* target = destination + (size_t(y / 4) * size_t(blocksAcross) + size_t(x / 4)) * size_t(blockBytes);
        if (sourceFormat == atlasFormat)
            CopyCompressedBlocks(atlasFormat, source, sourceWidth, sourceHeight, target, atlasWidth,
                                 atlasHeight - (y / 4) * 4, false);
        else
            ExpandDXT1ToDXT5Blocks(source, sourceWidth, sourceHeight, target, atlasWidth);
        x /= 2, y /= 2;
        if (x % 4 != 0 || y % 4 != 0 || leafWidth < 8 || leafHeight < 8)
            break;
        leafWidth /= 2, leafHeight /= 2;
        source += ImageByteSize(sourceWidth, sourceHeight, sourceFormat);
        destination += ImageByteSize(atlasWidth, atlasHeight, atlasFormat);
        sourceWidth = std::max(sourceWidth / 2, 4), sourceHeight = std::max(sourceHeight / 2, 4);
        atlasWidth = std::max(atlasWidth / 2, 4), atlasHeight = std::max(atlasHeight / 2, 4);
    }
}

void AtlasCopyPixels(Texture2D& atlas, const AtlasInput& input, int padding)
{
    Texture2D& texture = *input.texture;
    // Pixels that cannot be extracted leave the area zero.
    if (texture.GetRawImageData() == nullptr)
        return;
    const int leafWidth = int(input.leaf->width) - padding, leafHeight = int(input.leaf->height) - padding;
    int cutWidth = std::min(leafWidth < 2 ? 1 : leafWidth, input.width);
    int cutHeight = std::min(leafHeight < 2 ? 1 : leafHeight, input.height);
    int packWidth = input.width, packHeight = input.height;
    const int x = int(input.leaf->x), y = int(input.leaf->y);
    const int levels = std::min(atlas.CountDataMipLevels(), texture.CountDataMipLevels());
    for (int level = 0; level < levels; ++level)
    {
        PixelImage atlasLevel;
        if (atlas.GetWritePixelImage(atlasLevel, 0, level))
        {
            const PixelImage target = atlasLevel.GetSubImage(x >> level, y >> level, cutWidth, cutHeight);
            PixelImage source;
            if (texture.GetWritePixelImage(source, 0, level))
            {
                const bool same = source.GetWidth() == target.GetWidth() && source.GetHeight() == target.GetHeight();
                PixelImage(target).BlitImage(source, same ? kBlitNoScale : kBlitBilinear);
            }
            else
            {
                Image extracted(packWidth, packHeight, kTexFormatRGBA32);
                if (!extracted.IsEmpty() && texture.ReadImageInto(extracted, 0))
                {
                    const bool same =
                        extracted.GetWidth() == target.GetWidth() && extracted.GetHeight() == target.GetHeight();
                    PixelImage(target).BlitImage(extracted, same ? kBlitNoScale : kBlitBilinear);
                }
            }
        }
        cutWidth = std::max(cutWidth / 2, 1), cutHeight = std::max(cutHeight / 2, 1);
        packWidth = std::max(packWidth / 2, 1), packHeight = std::max(packHeight / 2, 1);
    }
}
} // namespace

bool PackTexturesIntoAtlas(Texture2D& atlas, int maxAtlasSize, int uniqueCount, Texture2D* const* uniqueTextures,
                           Rectf* rects, int padding, unsigned initOptions)
{
    maxAtlasSize = std::max(maxAtlasSize, 8);
    std::vector<AtlasInput> inputs(size_t(std::max(uniqueCount, 0)));
    bool halved = false, allDXT1 = true, onlyDXT = true, anyDXT5 = false, allFour = true;
    int withMips = 0;
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        AtlasInput& input = inputs[i];
        input.texture = uniqueTextures[i];
        const int width = input.texture->GetDataWidth(), height = input.texture->GetDataHeight();
        input.width = AtlasHalvedSide(width, maxAtlasSize);
        input.height = AtlasHalvedSide(height, maxAtlasSize);
        halved = halved || input.width != width || input.height != height;
        const TextureFormat format = input.texture->GetTextureFormat();
        allDXT1 = allDXT1 && format == kTexFormatDXT1;
        onlyDXT = onlyDXT && (format == kTexFormatDXT1 || format == kTexFormatDXT5);
        anyDXT5 = anyDXT5 || format == kTexFormatDXT5;
        allFour = allFour && (format == kTexFormatARGB4444 || format == kTexFormatRGBA4444);
        withMips += input.texture->HasMipMap() ? 1 : 0;
    }
    int blockMode = allDXT1 ? 1 : (onlyDXT && anyDXT5 ? 2 : 0);
    if (halved || (withMips != 0 && size_t(withMips) != inputs.size()))
        blockMode = 0;
    const bool mipMapped = withMips != 0;

    std::vector<size_t> order(inputs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto area = [&](size_t i) { return int64_t(inputs[i].width) * int64_t(inputs[i].height); };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return area(a) > area(b); });

    int64_t totalArea = 0;
    for (size_t i = 0; i < inputs.size(); ++i)
        totalArea += area(i);
    int width = AtlasNextPowerOfTwo(AtlasIntegerSqrt(totalArea), maxAtlasSize);
    int height = AtlasNextPowerOfTwo(totalArea / width, maxAtlasSize);

    AtlasPackNode root;
    int shrinks = 0;
    for (;;)
    {
        root.Reset();
        root.x = root.y = 0.0f;
        root.width = float(width), root.height = float(height);
        bool placed = true;
        for (size_t i : order)
        {
            inputs[i].leaf = root.Insert(blockMode != 0, inputs[i].width, inputs[i].height, padding);
            if (inputs[i].leaf == nullptr)
            {
                placed = false;
                break;
            }
        }
        if (placed)
            break;
        if (width >= maxAtlasSize && height >= maxAtlasSize)
        {
            for (AtlasInput& input : inputs)
                if (input.width > 4 && input.height > 4)
                    input.width = input.width * 3 / 4, input.height = input.height * 3 / 4;
            blockMode = 0;
            if (++shrinks >= kAtlasMaxShrinks)
                return false;
        }
        // Growth stops at the maximum even when it is no power of two.
        else if (width >= maxAtlasSize)
            height = std::min(height * 2, maxAtlasSize);
        else if (height >= maxAtlasSize)
            width = std::min(width * 2, maxAtlasSize);
        else if (width < height)
            width = std::min(width * 2, maxAtlasSize);
        else
            height = std::min(height * 2, maxAtlasSize);
    }

    const float w = float(width), h = float(height);
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        const float x = inputs[i].leaf->x, y = inputs[i].leaf->y;
        rects[i] = Rectf(x / w, y / h, (x + float(inputs[i].width)) / w - x / w, (y + float(inputs[i].height)) / h - y / h);
    }

    TextureFormat format = kTexFormatARGB32;
    if (blockMode == 1)
        format = kTexFormatDXT1;
    else if (blockMode == 2)
        format = kTexFormatDXT5;
    else if (allFour && AtlasDeviceSupports(kTexFormatARGB4444))
        format = kTexFormatARGB4444;
    else if (allFour && AtlasDeviceSupports(kTexFormatRGBA4444))
        format = kTexFormatRGBA4444;
    const unsigned options = (mipMapped ? unsigned(Texture2D::kMipMapOption) : 0u) | initOptions;
    if (!atlas.InitTexture(width, height, format, options) || atlas.GetRawImageData() == nullptr)
        return false;
    std::memset(atlas.GetRawImageData(), 0, size_t(atlas.GetCompleteImageSize()) * size_t(atlas.GetImageCount()));

    for (size_t i : order)
    {
        if (blockMode != 0)
            AtlasCopyBlocks(atlas, inputs[i]);
        else
            AtlasCopyPixels(atlas, inputs[i], padding);
    }
    return true;
}

bool PackTextureAtlas(Texture2D* atlas, int maxAtlasSize, int count, Texture2D* const* textures, Rectf* outRects,
                      int padding, bool apply, bool makeNonReadable)
{
    if (atlas == nullptr)
        return false;
    maxAtlasSize = std::min(maxAtlasSize, GetDeviceCapabilities().maxTextureSize);
    std::vector<Texture2D*> unique;
    std::vector<int> slotIndex(size_t(std::max(count, 0)), -1);
    for (int i = 0; i < count; ++i)
    {
        if (textures[i] == nullptr)
        {
            outRects[i] = Rectf(0, 0, 0, 0);
            continue;
        }
        const auto found = std::find(unique.begin(), unique.end(), textures[i]);
        slotIndex[size_t(i)] = static_cast<int>(found - unique.begin());
        if (found == unique.end())
            unique.push_back(textures[i]);
    }
    if (!unique.empty())
    {
        std::vector<Rectf> rects(unique.size());
        if (!PackTexturesIntoAtlas(*atlas, maxAtlasSize, static_cast<int>(unique.size()), unique.data(), rects.data(),
                                   padding, apply ? 0u : unsigned(Texture2D::kKeepPreviousDataOption)))
            return false;
        for (int i = 0; i < count; ++i)
            if (slotIndex[size_t(i)] >= 0)
                outRects[i] = rects[size_t(slotIndex[size_t(i)])];
    }
    if (apply)
    {
        if (!IsCompressedTextureFormat(atlas->GetTextureFormat()))
            atlas->RegenerateMipLevels();
        if (makeNonReadable)
        {
            atlas->SetIsReadable(false);
            atlas->SetUnreadableByScript(false);
        }
        atlas->FinishLoad(0);
    }
    return true;
}
