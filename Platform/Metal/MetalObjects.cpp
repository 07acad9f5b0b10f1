#include <algorithm>
#include "Platform/Metal/MetalObjects.h"
#include "Platform/Metal/MetalShaderTranslate.h"

#include <cstring>
#include <unordered_set>

#include "Platform/Metal/MetalGpu.h"

namespace metal
{
namespace
{
// Half floats of the GPU's 8-bit values: exact for k / 255 to half precision, no denormals needed.
uint16_t HalfOfUnit(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 0x3C00;
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    const int exponent = int(bits >> 23 & 0xFF) - 127 + 15;
    if (exponent <= 0)
        return 0;
    const uint32_t mantissa = (bits & 0x7FFFFF) + 0x1000; // rounded to 10 bits
    return uint16_t((uint32_t(exponent) << 10) + (mantissa >> 13));
}

float UnitOfHalf(uint16_t half)
{
    const uint32_t exponent = half >> 10 & 0x1F, mantissa = half & 0x3FF;
    if ((half & 0x8000) != 0 || exponent == 0)
        return 0.0f;
    if (exponent == 31)
        return 1.0f;
    const uint32_t bits = (exponent - 15 + 127) << 23 | mantissa << 13;
    float value = 0;
    std::memcpy(&value, &bits, 4);
    return std::min(value, 1.0f);
}

bool IsBGRA(PixelFormat format) { return format == kPixelFormatBGRA8Unorm || format == kPixelFormatBGRA8Unorm_sRGB; }
} // namespace

bool IsColorPixelFormat(PixelFormat format)
{
    switch (format)
    {
    case kPixelFormatA8Unorm: case kPixelFormatR8Unorm: case kPixelFormatR8Unorm_sRGB: case kPixelFormatR16Unorm:
    case kPixelFormatR16Float: case kPixelFormatB5G6R5Unorm: case kPixelFormatA1BGR5Unorm: case kPixelFormatABGR4Unorm:
    case kPixelFormatR32Uint: case kPixelFormatR32Float: case kPixelFormatRG16Float: case kPixelFormatRGBA8Unorm:
    case kPixelFormatRGBA8Unorm_sRGB: case kPixelFormatBGRA8Unorm: case kPixelFormatBGRA8Unorm_sRGB:
    case kPixelFormatRGB10A2Unorm: case kPixelFormatRG11B10Float: case kPixelFormatRG32Uint:
    case kPixelFormatRG32Float: case kPixelFormatRGBA16Float: case kPixelFormatRGBA32Uint: case kPixelFormatRGBA32Float:
        return true;
    default:
        return false;
    }
}

uint32_t TransferBytesPerPixel(PixelFormat format)
{
    switch (format)
    {
    case kPixelFormatA8Unorm:
        return 1;
    case kPixelFormatRGBA8Unorm: case kPixelFormatRGBA8Unorm_sRGB: case kPixelFormatBGRA8Unorm:
    case kPixelFormatBGRA8Unorm_sRGB:
        return 4;
    case kPixelFormatRGBA16Float:
        return 8;
    default:
        return 0;
    }
}

void PackHalfPixel(const float rgba[4], uint8_t* out)
{
    for (int c = 0; c < 4; ++c)
    {
        const float value = std::clamp(rgba[c], 0.0f, 65504.0f);
        uint16_t half = 0;
        if (value >= 1.0f / 16384.0f) // smaller ones (and NaN) are 0
        {
            uint32_t bits = 0;
            std::memcpy(&bits, &value, 4);
            const uint32_t exponent = (bits >> 23 & 0xFF) - 127 + 15;
            const uint32_t rounded = (exponent << 10) + (((bits & 0x7FFFFF) + 0x1000) >> 13);
            half = uint16_t(std::min(rounded, 0x7BFFu));
        }
        std::memcpy(out + c * 2, &half, 2);
    }
}

// The GPU's RGBA8 pixel in the texture's own byte order, and back.
void PackTexturePixel(PixelFormat format, const uint8_t rgba[4], uint8_t* out)
{
    if (format == kPixelFormatRGBA16Float)
    {
        for (int c = 0; c < 4; ++c)
        {
            const uint16_t half = HalfOfUnit(rgba[c] / 255.0f);
            std::memcpy(out + c * 2, &half, 2);
        }
        return;
    }
    const bool bgra = IsBGRA(format);
    out[0] = bgra ? rgba[2] : rgba[0];
    out[1] = rgba[1];
    out[2] = bgra ? rgba[0] : rgba[2];
    out[3] = rgba[3];
}

void UnpackTexturePixel(PixelFormat format, const uint8_t* in, uint8_t rgba[4])
{
    if (format == kPixelFormatA8Unorm)
    {
        // An alpha texture samples as (0, 0, 0, a).
        rgba[0] = rgba[1] = rgba[2] = 0;
        rgba[3] = in[0];
        return;
    }
    if (format == kPixelFormatRGBA16Float)
    {
        for (int c = 0; c < 4; ++c)
        {
            uint16_t half = 0;
            std::memcpy(&half, in + c * 2, 2);
            rgba[c] = uint8_t(UnitOfHalf(half) * 255.0f + 0.5f);
        }
        return;
    }
    const bool bgra = IsBGRA(format);
    rgba[0] = bgra ? in[2] : in[0];
    rgba[1] = in[1];
    rgba[2] = bgra ? in[0] : in[2];
    rgba[3] = in[3];
}

TextureDescriptor TextureDescriptor::Texture2D(PixelFormat format, uint32_t width, uint32_t height, bool mipmapped)
{
    TextureDescriptor descriptor;
    descriptor.pixelFormat = format;
    descriptor.width = width;
    descriptor.height = height;
    if (mipmapped)
    {
        uint32_t levels = 1;
        for (uint32_t size = width > height ? width : height; size > 1; size /= 2)
            ++levels;
        descriptor.mipmapLevelCount = levels;
    }
    return descriptor;
}

void RenderCommandEncoder::SetVertexBuffer(const std::shared_ptr<Buffer>& buffer, size_t offset, uint32_t index)
{
    if (!m_Ended)
        m_Calls.push_back(EncodedRenderCall{EncodedRenderCall::kSetVertexBuffer, buffer, offset, index});
}

void RenderCommandEncoder::SetFragmentBuffer(const std::shared_ptr<Buffer>& buffer, size_t offset, uint32_t index)
{
    if (!m_Ended)
        m_Calls.push_back(EncodedRenderCall{EncodedRenderCall::kSetFragmentBuffer, buffer, offset, index});
}

void RenderCommandEncoder::SetVertexBufferOffset(size_t offset, uint32_t index)
{
    if (!m_Ended)
        m_Calls.push_back(EncodedRenderCall{EncodedRenderCall::kSetVertexBufferOffset, nullptr, offset, index});
}

void RenderCommandEncoder::SetFragmentBufferOffset(size_t offset, uint32_t index)
{
    if (!m_Ended)
        m_Calls.push_back(EncodedRenderCall{EncodedRenderCall::kSetFragmentBufferOffset, nullptr, offset, index});
}

namespace
{
// Every texture alive, so that a handle can be checked before it is used.
std::mutex& LiveTexturesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_set<const Texture*>& LiveTextures()
{
    static std::unordered_set<const Texture*> textures;
    return textures;
}
} // namespace

Texture::Texture(const TextureDescriptor& descriptor, std::shared_ptr<GpuQueue> gpu) : m_Descriptor(descriptor), m_Gpu(gpu)
{
    std::lock_guard<std::mutex> lock(LiveTexturesMutex());
    LiveTextures().insert(this);
}

std::shared_ptr<Texture> Texture::FromHandle(uintptr_t handle)
{
    std::lock_guard<std::mutex> lock(LiveTexturesMutex());
    const auto found = LiveTextures().find(reinterpret_cast<const Texture*>(handle));
    if (found == LiveTextures().end())
        return nullptr;
    // Listed: its destructor has not passed the erase below, so this object is whole; a texture whose last owner
    // is going answers null here.
    return const_cast<Texture*>(*found)->weak_from_this().lock();
}

Texture::~Texture()
{
    {
        std::lock_guard<std::mutex> lock(LiveTexturesMutex());
        LiveTextures().erase(this);
    }
    if (m_GpuName == 0)
        return;
    if (std::shared_ptr<GpuQueue> gpu = m_Gpu.lock())
        gpu->ForgetTextureName(m_GpuName);
}

bool Texture::ReplaceRegion(const Region& region, uint32_t level, const void* bytes, size_t bytesPerRow)
{
    return m_Descriptor.textureType == kTextureType2D && ReplaceRegion(region, level, 0, bytes, bytesPerRow);
}

bool Texture::ReplaceRegion(const Region& region, uint32_t level, uint32_t slice, const void* bytes, size_t bytesPerRow)
{
    const PixelFormat format = m_Descriptor.pixelFormat;
    const uint32_t pixelBytes = TransferBytesPerPixel(format);
    const TextureType type = m_Descriptor.textureType;
    const uint32_t slices = type == kTextureTypeCube ? 6u : type == kTextureType2D || type == kTextureType3D ? 1u : 0u;
    if (bytes == nullptr || slice >= slices || level >= std::max(m_Descriptor.mipmapLevelCount, 1u) || pixelBytes == 0)
        return false;
    const uint32_t width = std::max(m_Descriptor.width >> std::min(level, 31u), 1u);
    const uint32_t height = std::max(m_Descriptor.height >> std::min(level, 31u), 1u);
    const uint32_t depth = type == kTextureType3D ? std::max(m_Descriptor.depth >> std::min(level, 31u), 1u) : 1u;
    if (region.width == 0 || region.height == 0 || region.z >= depth || region.x > width || region.width > width - region.x ||
        region.y > height || region.height > height - region.y || bytesPerRow < size_t(region.width) * pixelBytes)
        return false;
    PendingUpload upload;
    upload.region = region;
    upload.level = level;
    upload.slice = slice;
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    const size_t outRowBytes = size_t(region.width) * 4;
    // The GPU's own order needs no per-pixel work: its rows are appended as they are, nothing cleared first.
    if (format == kPixelFormatRGBA8Unorm || format == kPixelFormatRGBA8Unorm_sRGB)
    {
        if (bytesPerRow == outRowBytes)
            upload.rgba.assign(source, source + outRowBytes * region.height);
        else
        {
            upload.rgba.reserve(outRowBytes * region.height);
            for (uint32_t row = 0; row < region.height; ++row)
                upload.rgba.insert(upload.rgba.end(), source + row * bytesPerRow, source + row * bytesPerRow + outRowBytes);
        }
    }
    else
    {
        upload.rgba.resize(outRowBytes * region.height);
        uint8_t* out = upload.rgba.data();
        for (uint32_t row = 0; row < region.height; ++row, out += outRowBytes)
        {
            const uint8_t* in = source + row * bytesPerRow;
            if (IsBGRA(format))
                for (size_t x = 0; x < outRowBytes; x += 4)
                {
                    out[x] = in[x + 2];
                    out[x + 1] = in[x + 1];
                    out[x + 2] = in[x];
                    out[x + 3] = in[x + 3];
                }
            else
                for (uint32_t x = 0; x < region.width; ++x)
                    UnpackTexturePixel(format, in + size_t(x) * pixelBytes, out + size_t(x) * 4);
        }
    }
    std::lock_guard<std::mutex> lock(m_UploadMutex);
    m_PendingUploads.push_back(std::move(upload));
    return true;
}

std::vector<Texture::PendingUpload> Texture::TakePendingUploads()
{
    std::lock_guard<std::mutex> lock(m_UploadMutex);
    std::vector<PendingUpload> taken;
    taken.swap(m_PendingUploads);
    return taken;
}

void RenderCommandEncoder::SetFragmentTexture(const std::shared_ptr<Texture>& texture, uint32_t index)
{
    if (m_Ended)
        return;
    EncodedRenderCall call{EncodedRenderCall::kSetFragmentTexture, nullptr, 0, index};
    call.texture = texture;
    m_Calls.push_back(call);
}

void RenderCommandEncoder::SetFragmentSamplerState(const std::shared_ptr<SamplerState>& sampler, uint32_t index)
{
    if (m_Ended)
        return;
    EncodedRenderCall call{EncodedRenderCall::kSetFragmentSamplerState, nullptr, 0, index};
    call.sampler = sampler;
    m_Calls.push_back(call);
}

void RenderCommandEncoder::SetDepthStencilState(const std::shared_ptr<DepthStencilState>& state)
{
    if (!m_Ended)
        m_Calls.push_back(EncodedRenderCall{EncodedRenderCall::kSetDepthStencilState, nullptr, 0, 0, state});
}

void RenderCommandEncoder::SetRenderPipelineState(const std::shared_ptr<RenderPipelineState>& state)
{
    if (m_Ended)
        return;
    EncodedRenderCall call{EncodedRenderCall::kSetRenderPipelineState, nullptr, 0, 0};
    call.pipeline = state;
    m_Calls.push_back(call);
}

void RenderCommandEncoder::SetCullMode(uint32_t mode)
{
    if (!m_Ended)
        m_Calls.push_back(EncodedRenderCall{EncodedRenderCall::kSetCullMode, nullptr, 0, mode});
}

void RenderCommandEncoder::SetFrontFacingWinding(uint32_t winding)
{
    if (!m_Ended)
        m_Calls.push_back(EncodedRenderCall{EncodedRenderCall::kSetFrontFacingWinding, nullptr, 0, winding});
}

void RenderCommandEncoder::SetDepthBias(float depthBias, float slopeScale, float clamp)
{
    if (m_Ended)
        return;
    EncodedRenderCall call{EncodedRenderCall::kSetDepthBias, nullptr, 0, 0};
    call.depthBias = depthBias;
    call.slopeScale = slopeScale;
    call.clamp = clamp;
    m_Calls.push_back(call);
}

void RenderCommandEncoder::SetTriangleFillMode(uint32_t mode)
{
    if (!m_Ended)
        m_Calls.push_back(EncodedRenderCall{EncodedRenderCall::kSetTriangleFillMode, nullptr, 0, mode});
}

void RenderCommandEncoder::DrawPrimitives(uint32_t primitiveType, uint32_t vertexStart, uint32_t vertexCount)
{
    if (m_Ended)
        return;
    EncodedRenderCall call{EncodedRenderCall::kDrawPrimitives, nullptr, vertexStart, primitiveType};
    call.count = vertexCount;
    m_Calls.push_back(call);
}

void RenderCommandEncoder::DrawIndexedPrimitives(uint32_t primitiveType, uint32_t indexCount, uint32_t,
                                                 const std::shared_ptr<Buffer>& indexBuffer, size_t indexBufferOffset)
{
    if (m_Ended)
        return;
    EncodedRenderCall call{EncodedRenderCall::kDrawIndexedPrimitives, indexBuffer, indexBufferOffset, primitiveType};
    call.count = indexCount;
    m_Calls.push_back(call);
}

void RenderCommandEncoder::SetStencilReferenceValue(uint32_t value)
{
    if (!m_Ended)
        m_Calls.push_back(EncodedRenderCall{EncodedRenderCall::kSetStencilReferenceValue, nullptr, 0, value});
}

void RenderCommandEncoder::SetViewport(const Viewport& viewport)
{
    if (m_Ended)
        return;
    EncodedRenderCall call{EncodedRenderCall::kSetViewport, nullptr, 0, 0};
    call.viewport = viewport;
    m_Calls.push_back(call);
}

void RenderCommandEncoder::SetScissorRect(const ScissorRect& rect)
{
    if (m_Ended)
        return;
    EncodedRenderCall call{EncodedRenderCall::kSetScissorRect, nullptr, 0, 0};
    call.scissor = rect;
    m_Calls.push_back(call);
}

void BlitCommandEncoder::GenerateMipmapsForTexture(const std::shared_ptr<Texture>& texture)
{
    if (!m_Ended && texture)
        m_Mipmapped.push_back(texture);
}

bool BlitCommandEncoder::CopyFromTexture(const std::shared_ptr<Texture>& source, uint32_t sourceSlice,
                                         uint32_t sourceLevel, const Region& sourceRegion,
                                         const std::shared_ptr<Texture>& destination, uint32_t destinationSlice,
                                         uint32_t destinationLevel, uint32_t destinationX, uint32_t destinationY)
{
    auto inside = [](const Texture& texture, uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
        return width > 0 && height > 0 && x <= texture.GetWidth() && width <= texture.GetWidth() - x &&
               y <= texture.GetHeight() && height <= texture.GetHeight() - y;
    };
    // Copies are between 2D textures.
    auto flat = [](const Texture& texture) {
        return texture.GetDescriptor().textureType != kTextureTypeCube && texture.GetDescriptor().textureType != kTextureType3D;
    };
    // Depth goes only into depth, as Metal copies between equal pixel formats.
    auto depth = [](const Texture& texture) { return texture.GetPixelFormat() == kPixelFormatDepth32Float; };
    if (m_Ended || !source || !destination || !flat(*source) || !flat(*destination) || depth(*source) != depth(*destination) ||
        sourceSlice != 0 || sourceLevel != 0 || destinationSlice != 0 ||
        destinationLevel != 0 ||
        !inside(*source, sourceRegion.x, sourceRegion.y, sourceRegion.width, sourceRegion.height) ||
        !inside(*destination, destinationX, destinationY, sourceRegion.width, sourceRegion.height))
        return false;
    m_Copies.push_back(TextureCopy{source, destination, sourceRegion, destinationX, destinationY});
    return true;
}

void RenderCommandEncoder::EndEncoding()
{
    if (m_Ended)
        return;
    m_Calls.push_back(EncodedRenderCall{EncodedRenderCall::kEndEncoding, nullptr, 0, 0});
    m_Ended = true;
}

std::shared_ptr<RenderCommandEncoder> CommandBuffer::RenderCommandEncoderWithDescriptor(const RenderPassDescriptor& pass)
{
    if (m_Committed)
        return nullptr;
    std::shared_ptr<RenderCommandEncoder> encoder = std::make_shared<RenderCommandEncoder>(pass);
    EncodedCommand command{EncodedCommand::kRenderPass, nullptr};
    command.renderEncoder = encoder;
    m_Commands.push_back(command);
    return encoder;
}

std::shared_ptr<BlitCommandEncoder> CommandBuffer::MakeBlitCommandEncoder()
{
    if (m_Committed)
        return nullptr;
    std::shared_ptr<BlitCommandEncoder> encoder = std::make_shared<BlitCommandEncoder>();
    EncodedCommand command{EncodedCommand::kBlitPass, nullptr};
    command.blitEncoder = encoder;
    m_Commands.push_back(command);
    return encoder;
}

void CommandBuffer::PresentDrawable(const std::shared_ptr<Drawable>& drawable)
{
    if (!drawable)
        return;
    drawable->MarkPresented();
    m_Commands.push_back(EncodedCommand{EncodedCommand::kPresentDrawable, drawable});
}

void CommandBuffer::AddCompletedHandler(std::function<void(CommandBuffer&)> handler)
{
    m_Handlers.push_back(std::move(handler));
}

void CommandBuffer::Commit()
{
    if (m_Committed)
        return;
    m_Committed = true;
    m_Commands.push_back(EncodedCommand{EncodedCommand::kCommit, nullptr});
    if (std::shared_ptr<GpuQueue> gpu = m_Gpu.lock())
        m_Sequence = gpu->Submit(shared_from_this());
}

void CommandBuffer::FinishOnGpu()
{
    if (m_Completed.exchange(true))
        return;
    for (auto& handler : m_Handlers)
        handler(*this);
}

void CommandBuffer::Complete()
{
    if (!m_Committed || m_Completed)
        return;
    std::shared_ptr<GpuQueue> gpu = m_Gpu.lock();
    if (gpu && m_Sequence != 0)
        gpu->RunThrough(m_Sequence);
    else
        FinishOnGpu();
}

std::shared_ptr<RenderPipelineState> Device::NewRenderPipelineState(const RenderPipelineDescriptor& descriptor,
                                                                   Error* error)
{
    const char* reason = nullptr;
    if (!descriptor.vertexFunction || descriptor.vertexFunction->GetStage() != Function::kVertex)
        reason = "The vertex function is missing or is no vertex function.";
    else if (descriptor.fragmentFunction && descriptor.fragmentFunction->GetStage() != Function::kFragment)
        reason = "The fragment function is no fragment function.";
    if (reason != nullptr)
    {
        if (error != nullptr)
            *error = Error{"Render pipeline state could not be created", reason};
        return nullptr;
    }
    return std::make_shared<RenderPipelineState>(descriptor);
}

std::shared_ptr<Library> Device::NewLibraryWithSource(const std::string& source, Error* error)
{
    ++m_LibraryCompiles;
    std::vector<TranslatedFunction> translated;
    if (!TranslateMetalShader(source, translated, error))
        return nullptr;
    std::vector<std::shared_ptr<const TranslatedFunction>> functions;
    for (TranslatedFunction& function : translated)
    {
        std::string log;
        if (!m_Gpu->CompileCheck(function.glsl, function.stage == TranslatedFunction::kVertex, log))
        {
            if (error != nullptr)
                *error = Error{"Compilation failed", "function " + function.name + ": " + log};
            return nullptr;
        }
        functions.push_back(std::make_shared<const TranslatedFunction>(std::move(function)));
    }
    return std::make_shared<Library>(std::move(functions));
}

std::shared_ptr<Function> Library::NewFunctionWithName(const std::string& name) const
{
    for (const std::shared_ptr<const TranslatedFunction>& function : m_Functions)
        if (function->name == name)
        {
            auto made = std::make_shared<Function>(
                name, function->stage == TranslatedFunction::kVertex ? Function::kVertex : Function::kFragment);
            made->SetTranslation(function);
            return made;
        }
    return nullptr;
}

std::vector<std::string> Library::GetFunctionNames() const
{
    std::vector<std::string> names;
    for (const std::shared_ptr<const TranslatedFunction>& function : m_Functions)
        names.push_back(function->name);
    return names;
}

std::shared_ptr<CommandBuffer> CommandQueue::MakeCommandBuffer()
{
    // A long run makes a buffer per frame: only the latest are kept for inspection.
    if (m_Buffers.size() >= kKeptCommandBuffers)
        m_Buffers.erase(m_Buffers.begin());
    m_Buffers.push_back(std::make_shared<CommandBuffer>(m_Gpu));
    return m_Buffers.back();
}

Device::Device() : m_Gpu(std::make_shared<GpuQueue>()) {}

Device::~Device() = default;

void Device::SetGpuHold(bool hold) { m_Gpu->SetHold(hold); }

GpuCounters Device::GetGpuCounters() const { return m_Gpu->GetCounters(); }

std::shared_ptr<CommandQueue> Device::NewCommandQueue()
{
    ++m_QueuesMade;
    return std::make_shared<CommandQueue>(m_Gpu);
}

std::shared_ptr<Texture> Device::NewTexture(const TextureDescriptor& descriptor)
{
    if (descriptor.width == 0 || descriptor.height == 0)
        return nullptr;
    ++m_TexturesMade;
    return std::make_shared<Texture>(descriptor, m_Gpu);
}

std::shared_ptr<Buffer> Device::NewBuffer(size_t length, uint32_t)
{
    if (length == 0)
        return nullptr;
    ++m_BuffersMade;
    return std::make_shared<Buffer>(length);
}

std::shared_ptr<Buffer> Device::NewBufferWithBytes(const void* bytes, size_t length, uint32_t options)
{
    std::shared_ptr<Buffer> buffer = NewBuffer(length, options);
    if (buffer && bytes != nullptr)
        std::memcpy(buffer->GetContents(), bytes, length);
    return buffer;
}

std::shared_ptr<SamplerState> Device::NewSamplerState(const SamplerDescriptor& descriptor)
{
    return std::make_shared<SamplerState>(descriptor);
}

std::shared_ptr<DepthStencilState> Device::NewDepthStencilState(const DepthStencilDescriptor& descriptor)
{
    return std::make_shared<DepthStencilState>(descriptor);
}

std::shared_ptr<Device> CreateSystemDefaultDevice()
{
    // Kept to the very end: its GPU thread must not be joined while the process's statics go away.
    static std::shared_ptr<Device>* device = new std::shared_ptr<Device>(std::make_shared<Device>());
    return *device;
}
} // namespace metal
