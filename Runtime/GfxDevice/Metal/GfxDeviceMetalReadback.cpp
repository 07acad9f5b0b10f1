// The Metal device's read-backs: a surface's rectangle after the frame so far ran on the GPU (the only places
// the CPU waits for it), into the caller's bytes or image, and grabs of colour surface 0 into a render texture.
#include <cstring>
#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalSurfaceFormats.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/ImageRef.h"
#include "Runtime/Image/PixelFormatDescriptor.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Log.h"

namespace metalreadback
{
// Whether the rectangle lies inside a size (64-bit sums).
bool Inside(int x, int y, int width, int height, int64_t areaWidth, int64_t areaHeight)
{
    return x >= 0 && y >= 0 && width > 0 && height > 0 && int64_t(x) + width <= areaWidth &&
           int64_t(y) + height <= areaHeight;
}

const std::shared_ptr<metal::Texture>& SourceOf(const MetalRenderSurface& surface)
{
    return surface.secondTexture ? surface.secondTexture : surface.texture;
}

// Rows of one format converted into another through the image blitter; flip: the last row first.
void Convert(const uint8_t* from, int fromFormat, int width, int height, bool flip, const PixelImage& into)
{
    const int fromRowBytes = width * GetPixelFormatDescriptor(TextureFormat(fromFormat)).GetBytesPerPixel();
    ImageRef source(width, height, fromRowBytes, GetPixelFormatDescriptor(TextureFormat(fromFormat)),
                    const_cast<uint8_t*>(from));
    std::vector<uint8_t> flipped;
    if (flip)
    {
        flipped.resize(size_t(fromRowBytes) * size_t(height));
        for (int row = 0; row < height; ++row)
            std::memcpy(flipped.data() + size_t(row) * size_t(fromRowBytes), from + size_t(height - 1 - row) * size_t(fromRowBytes),
                        size_t(fromRowBytes));
        source.pixels = flipped.data();
    }
    BlitImageRef(into.GetImageRef(), source, kBlitNoScale);
}
} // namespace metalreadback

void GfxDeviceMetal::ResumeAfterReadBack(const MetalRenderTargetSet& targets)
{
    EnsureCommandBuffer();
    m_Passes.SetRenderTargets(targets);
    ResetCachedState();
}

bool GfxDeviceMetal::ReadSurfaceRect(const MetalRenderSurface& surface, int x, int y, int width, int height,
                                     std::vector<uint8_t>& bytes, int& format)
{
    const std::shared_ptr<metal::Texture> texture = metalreadback::SourceOf(surface);
    if (!texture || !metalreadback::Inside(x, y, width, height, texture->GetWidth(), texture->GetHeight()))
        return false;
    // The targets' contents must survive the pass end: stored, and loaded by the next pass.
    const MetalRenderTargetSet& targets = m_Passes.GetTargets();
    for (MetalRenderSurface* bound : {targets.colors[0], targets.depth})
        if (bound != nullptr)
            bound->loadAction = bound->storeAction = 0;
    // A cube surface is read from the face the targets render into.
    const uint32_t face = texture->GetDescriptor().textureType == metal::kTextureTypeCube ? uint32_t(targets.face) : 0u;
    m_Passes.EndRenderPass();
    if (std::shared_ptr<metal::CommandBuffer> buffer = TakeCommandBuffer())
        buffer->Commit();
    format = MetalReadBackFormat(texture->GetPixelFormat());
    const size_t rowBytes = size_t(width) * size_t(GetPixelFormatDescriptor(TextureFormat(format)).GetBytesPerPixel());
    bytes.resize(rowBytes * size_t(height));
    // The engine counts rows from the bottom, Metal from the top.
    const int top = int(texture->GetHeight()) - y - height;
    return texture->GetBytes(bytes.data(), rowBytes, metal::Region{uint32_t(x), uint32_t(top), uint32_t(width), uint32_t(height)}, 0, face);
}

bool GfxDeviceMetal::ReadColorSurfaceInto(const PixelImage& into, int left, int bottom, int width, int height)
{
    const MetalRenderTargetSet targets = m_Passes.GetTargets();
    if (targets.colors[0] == nullptr)
        return false;
    std::vector<uint8_t> bytes;
    int format = 0;
    const bool read = ReadSurfaceRect(*targets.colors[0], left, bottom, width, height, bytes, format);
    if (!bytes.empty())
        ResumeAfterReadBack(targets);
    if (read)
        metalreadback::Convert(bytes.data(), format, width, height, true, into);
    return read;
}

bool GfxDeviceMetal::ReadPixelsRGBA(int left, int bottom, int width, int height, uint8_t* out)
{
    return out != nullptr && width > 0 &&
           ReadColorSurfaceInto(PixelImage(width, height, width * 4, kTexFormatRGBA32, out), left, bottom, width, height);
}

bool GfxDeviceMetal::ReadPixelsIntoImage(PixelImage& image, int left, int bottom, int width, int height, int destX,
                                         int destY)
{
    if (image.IsEmpty())
        return false;
    if (!metalreadback::Inside(destX, destY, width, height, image.GetWidth(), image.GetHeight()))
    {
        ErrorString("Reading pixels: the rectangle does not fit the image");
        return false;
    }
    if (!ReadColorSurfaceInto(image.GetSubImage(destX, destY, width, height), left, bottom, width, height))
    {
        ErrorString("Reading pixels: the rectangle lies outside the target");
        return false;
    }
    return true;
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle, int x, int y,
                                           int width, int height)
{
    const MetalRenderSurface* destination = static_cast<const MetalRenderSurface*>(colorHandle);
    const MetalRenderTargetSet targets = m_Passes.GetTargets();
    if (m_Passes.GetPassState() != MetalRenderPasses::kPassOpen || destination == nullptr || targets.colors[0] == nullptr)
        return;
    const std::shared_ptr<metal::Texture> source = metalreadback::SourceOf(*targets.colors[0]);
    const std::shared_ptr<metal::Texture>& into = destination->texture;
    if (!source || !into || !metalreadback::Inside(x, y, width, height, source->GetWidth(), source->GetHeight()) ||
        !metalreadback::Inside(0, 0, width, height, into->GetWidth(), into->GetHeight()))
    {
        LogErrorToConsole("Metal: grab of %d x %d at (%d, %d) lies outside the target or the render texture\n", width,
                          height, x, y);
        return;
    }
    if (source->GetPixelFormat() == into->GetPixelFormat())
    {
        for (MetalRenderSurface* bound : {targets.colors[0], targets.depth})
            if (bound != nullptr)
                bound->loadAction = bound->storeAction = 0;
        m_Passes.EndRenderPass();
        // The rows counted from the bottom, as the other path reads them; the image keeps its row order.
        const uint32_t top = source->GetHeight() - uint32_t(y) - uint32_t(height);
        if (const std::shared_ptr<metal::CommandBuffer>& buffer = m_Passes.GetCommandBuffer())
            if (std::shared_ptr<metal::BlitCommandEncoder> blit = buffer->MakeBlitCommandEncoder())
            {
                blit->CopyFromTexture(source, 0, 0, metal::Region{uint32_t(x), top, uint32_t(width), uint32_t(height)},
                                      into, 0, 0, 0, 0);
                blit->EndEncoding();
            }
        m_Passes.SetRenderTargets(targets);
        ResetCachedState();
        return;
    }
    std::vector<uint8_t> bytes;
    int format = 0;
    const bool read = ReadSurfaceRect(*targets.colors[0], x, y, width, height, bytes, format);
    ResumeAfterReadBack(targets);
    // Converted into the destination's own byte order: bytes of another format would be misread.
    const int intoFormat = MetalReadBackFormat(into->GetPixelFormat());
    const int pixelBytes = GetPixelFormatDescriptor(TextureFormat(intoFormat)).GetBytesPerPixel();
    std::vector<uint8_t> converted(size_t(width) * size_t(height) * size_t(pixelBytes));
    if (read)
        metalreadback::Convert(bytes.data(), format, width, height, false,
                               PixelImage(width, height, width * pixelBytes, TextureFormat(intoFormat), converted.data()));
    if (!read || !into->ReplaceRegion(metal::Region{0, 0, uint32_t(width), uint32_t(height)}, 0, converted.data(),
                                      size_t(width) * size_t(pixelBytes)))
        LogErrorToConsole("Metal: grab into a texture of pixel format %u is not done on this device\n",
                          uint32_t(into->GetPixelFormat()));
}
