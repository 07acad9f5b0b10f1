#include <algorithm>
#include "Platform/Metal/MetalObjects.h"
#include "Platform/Metal/MetalShaderTranslate.h"

#include <cstring>

#include "Platform/Metal/MetalGpu.h"

namespace metal
{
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

Texture::~Texture()
{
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
    const uint32_t pixelBytes = format == kPixelFormatA8Unorm ? 1u : 4u;
    const uint32_t slices = m_Descriptor.textureType == kTextureTypeCube ? 6u : m_Descriptor.textureType == kTextureType2D ? 1u : 0u;
    if (bytes == nullptr || slice >= slices || level >= std::max(m_Descriptor.mipmapLevelCount, 1u) ||
        (format != kPixelFormatA8Unorm && format != kPixelFormatRGBA8Unorm && format != kPixelFormatBGRA8Unorm))
        return false;
    const uint32_t width = std::max(m_Descriptor.width >> std::min(level, 31u), 1u);
    const uint32_t height = std::max(m_Descriptor.height >> std::min(level, 31u), 1u);
    if (region.width == 0 || region.height == 0 || region.x > width || region.width > width - region.x ||
        region.y > height || region.height > height - region.y || bytesPerRow < size_t(region.width) * pixelBytes)
        return false;
    PendingUpload upload;
    upload.region = region;
    upload.level = level;
    upload.slice = slice;
    upload.rgba.resize(size_t(region.width) * region.height * 4);
    const uint8_t* source = static_cast<const uint8_t*>(bytes);
    uint8_t* out = upload.rgba.data();
    for (uint32_t row = 0; row < region.height; ++row)
        for (uint32_t x = 0; x < region.width; ++x, out += 4)
        {
            const uint8_t* p = source + row * bytesPerRow + size_t(x) * pixelBytes;
            // The GPU keeps every colour format as RGBA8; an alpha texture samples as (0, 0, 0, a).
            if (format == kPixelFormatA8Unorm)
                out[0] = out[1] = out[2] = 0, out[3] = p[0];
            else if (format == kPixelFormatBGRA8Unorm)
                out[0] = p[2], out[1] = p[1], out[2] = p[0], out[3] = p[3];
            else
                std::memcpy(out, p, 4);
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
