#pragma once
// The Metal layer's GPU objects: device, buffers, command queues and command buffers, textures made from
// descriptors, render and blit encoders, and the layer that hands out one drawable per frame. Objects keep
// what was asked of them and command buffers record what was encoded, so tests can check it; committed
// buffers also run on the device's GPU thread (MetalGpu.h). Objects are reference counted (shared pointers
// stand for retain and release).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Host/HostView.h"
#include "Platform/Metal/MetalRenderPass.h"
#include "Platform/Metal/MetalStateObjects.h"

namespace metal
{
enum PixelFormat : uint32_t
{
    kPixelFormatInvalid = 0,
    kPixelFormatA8Unorm = 1,
    kPixelFormatR8Unorm = 10,
    kPixelFormatR8Unorm_sRGB = 11,
    kPixelFormatR16Unorm = 20,
    kPixelFormatR16Float = 25,
    kPixelFormatB5G6R5Unorm = 40,
    kPixelFormatA1BGR5Unorm = 41,
    kPixelFormatABGR4Unorm = 42,
    kPixelFormatR32Uint = 53,
    kPixelFormatR32Float = 55,
    kPixelFormatRG16Float = 65,
    kPixelFormatRGBA8Unorm = 70,
    kPixelFormatRGBA8Unorm_sRGB = 71,
    kPixelFormatBGRA8Unorm = 80,
    kPixelFormatBGRA8Unorm_sRGB = 81,
    kPixelFormatRGB10A2Unorm = 90,
    kPixelFormatRG11B10Float = 92,
    kPixelFormatRG32Uint = 103,
    kPixelFormatRG32Float = 105,
    kPixelFormatRGBA16Float = 115,
    kPixelFormatRGBA32Uint = 123,
    kPixelFormatRGBA32Float = 125,
    kPixelFormatDepth32Float = 252,
    kPixelFormatStencil8 = 253,
};

// Colour formats the layer makes textures of: kept as RGBA8 on the GPU, RGBA16Float as half floats where the GPU
// renders into them.
bool IsColorPixelFormat(PixelFormat format);
// The byte orders the layer reads and writes: A8 (1 byte), RGBA8 and BGRA8 with their sRGB forms (4) and
// RGBA16Float (8, half floats); 0 for the others.
uint32_t TransferBytesPerPixel(PixelFormat format);

enum TextureType : uint32_t
{
    kTextureType2D = 2,
    kTextureType2DMultisample = 4,
    kTextureTypeCube = 5,
    kTextureType3D = 7,
};

struct TextureDescriptor
{
    TextureType textureType = kTextureType2D;
    uint32_t width = 1;
    uint32_t height = 1;
    uint32_t depth = 1;
    PixelFormat pixelFormat = kPixelFormatBGRA8Unorm;
    uint32_t arrayLength = 1;
    uint32_t mipmapLevelCount = 1;
    uint32_t sampleCount = 1;

    static TextureDescriptor Texture2D(PixelFormat format, uint32_t width, uint32_t height, bool mipmapped);
};

class GpuQueue;
struct GpuCounters;

// One image deep: z is the depth slice of a 3D texture (0 for the others).
struct Region
{
    uint32_t x = 0, y = 0, width = 0, height = 0;
    uint32_t z = 0;
};

// Shared from this: a native texture the host hands over as a raw pointer is retained through it.
class Texture : public std::enable_shared_from_this<Texture>
{
public:
    explicit Texture(const TextureDescriptor& descriptor, std::shared_ptr<GpuQueue> gpu = nullptr);
    ~Texture();
    // The texture a native handle (the texture's address) names, retained; null for an address that is no live
    // texture owned by a shared pointer. Handles come from outside the layer, so they are checked, never trusted.
    static std::shared_ptr<Texture> FromHandle(uintptr_t handle);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    const TextureDescriptor& GetDescriptor() const { return m_Descriptor; }
    uint32_t GetWidth() const { return m_Descriptor.width; }
    uint32_t GetHeight() const { return m_Descriptor.height; }
    uint32_t GetSampleCount() const { return m_Descriptor.sampleCount; }
    PixelFormat GetPixelFormat() const { return m_Descriptor.pixelFormat; }
    const std::string& GetLabel() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

    // Rows from the top, in the texture's byte order (BGRA8, RGBA8 or RGBA16Float, level 0 for now), after
    // every command buffer committed before. False for another format, a region outside the level, too small
    // a row pitch, or a texture no GPU renders.
    bool GetBytes(void* out, size_t bytesPerRow, const Region& region, uint32_t level) const;
    // The same from one face (slice 0 to 5) of a cube texture; slice 0 of the others.
    bool GetBytes(void* out, size_t bytesPerRow, const Region& region, uint32_t level, uint32_t slice) const;
    // Writes rows from the top into a 2D texture's level (A8, RGBA8, BGRA8 or RGBA16Float bytes in its own
    // order); the GPU takes them before it next uses the texture. False for another format or type, a region
    // outside the level or too small a row pitch.
    bool ReplaceRegion(const Region& region, uint32_t level, const void* bytes, size_t bytesPerRow);
    // The same into one face (slice 0 to 5) of a cube texture, or (slice 0) into the region's depth slice of a
    // 3D texture's level.
    bool ReplaceRegion(const Region& region, uint32_t level, uint32_t slice, const void* bytes, size_t bytesPerRow);

    // GPU thread only: the uploads written since the GPU last took them, as RGBA8 rows.
    struct PendingUpload
    {
        Region region;
        uint32_t level = 0;
        uint32_t slice = 0; // the face of a cube texture
        std::vector<uint8_t> rgba;
    };
    std::vector<PendingUpload> TakePendingUploads();

    // GPU thread only: the OpenGL ES texture behind this one (0 until first used).
    uint32_t GetGpuName() const { return m_GpuName; }
    void SetGpuName(uint32_t name) { m_GpuName = name; }

private:
    TextureDescriptor m_Descriptor;
    std::weak_ptr<GpuQueue> m_Gpu;
    std::string m_Label;
    uint32_t m_GpuName = 0;
    std::mutex m_UploadMutex;
    std::vector<PendingUpload> m_PendingUploads;
};

// A buffer in memory the CPU and the GPU share: `contents` is writable at once.
class Buffer
{
public:
    explicit Buffer(size_t length) : m_Bytes(length, 0) {}
    size_t GetLength() const { return m_Bytes.size(); }
    uint8_t* GetContents() { return m_Bytes.data(); }
    const uint8_t* GetContents() const { return m_Bytes.data(); }
    const std::string& GetLabel() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

private:
    std::vector<uint8_t> m_Bytes;
    std::string m_Label;
};

class Drawable
{
public:
    explicit Drawable(std::shared_ptr<Texture> texture) : m_Texture(std::move(texture)) {}
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    bool WasPresented() const { return m_Presented; }
    void MarkPresented() { m_Presented = true; }

private:
    std::shared_ptr<Texture> m_Texture;
    bool m_Presented = false;
};

class RenderCommandEncoder;
class BlitCommandEncoder;

// What a command buffer recorded, in order.
struct EncodedCommand
{
    enum Kind
    {
        kPresentDrawable,
        kCommit,
        kRenderPass,
        kBlitPass,
    };
    Kind kind;
    std::shared_ptr<Drawable> drawable; // for kPresentDrawable
    std::shared_ptr<RenderCommandEncoder> renderEncoder = {};
    std::shared_ptr<BlitCommandEncoder> blitEncoder = {};
};

// What a render encoder recorded, in order: buffer bindings carry the buffer, its offset and the index.
struct EncodedRenderCall
{
    enum Kind
    {
        kSetVertexBuffer,
        kSetFragmentBuffer,
        kSetVertexBufferOffset,
        kSetFragmentBufferOffset,
        kSetDepthStencilState,
        kSetStencilReferenceValue,
        kSetViewport,
        kSetScissorRect,
        kSetRenderPipelineState,
        kSetCullMode,
        kSetFrontFacingWinding,
        kSetDepthBias,
        kSetTriangleFillMode,
        kDrawPrimitives,
        kDrawIndexedPrimitives,
        kEndEncoding,
        kSetFragmentTexture,
        kSetFragmentSamplerState,
    };
    Kind kind;
    std::shared_ptr<Buffer> buffer;
    size_t offset = 0;
    uint32_t index = 0; // the buffer index, stencil reference, cull mode, winding, fill mode or primitive type
    std::shared_ptr<DepthStencilState> depthStencil = {};
    std::shared_ptr<RenderPipelineState> pipeline = {};
    // Draws: first vertex or index byte offset (offset above), vertex or index count; depth bias values.
    uint32_t count = 0;
    float depthBias = 0, slopeScale = 0, clamp = 0;
    Viewport viewport = {};
    ScissorRect scissor = {};
    std::shared_ptr<Texture> texture = {};
    std::shared_ptr<SamplerState> sampler = {};
};

class RenderCommandEncoder
{
public:
    RenderCommandEncoder() = default;
    explicit RenderCommandEncoder(const RenderPassDescriptor& pass) : m_Pass(pass) {}
    const RenderPassDescriptor& GetPassDescriptor() const { return m_Pass; }
    void SetViewport(const Viewport& viewport);
    void SetScissorRect(const ScissorRect& rect);
    void SetVertexBuffer(const std::shared_ptr<Buffer>& buffer, size_t offset, uint32_t index);
    void SetFragmentBuffer(const std::shared_ptr<Buffer>& buffer, size_t offset, uint32_t index);
    void SetVertexBufferOffset(size_t offset, uint32_t index);
    void SetFragmentBufferOffset(size_t offset, uint32_t index);
    void SetDepthStencilState(const std::shared_ptr<DepthStencilState>& state);
    void SetStencilReferenceValue(uint32_t value);
    void SetRenderPipelineState(const std::shared_ptr<RenderPipelineState>& state);
    void SetCullMode(uint32_t mode);
    void SetFrontFacingWinding(uint32_t winding);
    void SetDepthBias(float depthBias, float slopeScale, float clamp);
    void SetTriangleFillMode(uint32_t mode);
    void SetFragmentTexture(const std::shared_ptr<Texture>& texture, uint32_t index);
    void SetFragmentSamplerState(const std::shared_ptr<SamplerState>& sampler, uint32_t index);
    void DrawPrimitives(uint32_t primitiveType, uint32_t vertexStart, uint32_t vertexCount);
    // 16-bit indices (index type 0) from indexBuffer at indexBufferOffset.
    void DrawIndexedPrimitives(uint32_t primitiveType, uint32_t indexCount, uint32_t indexType,
                               const std::shared_ptr<Buffer>& indexBuffer, size_t indexBufferOffset);
    void EndEncoding();
    bool IsEnded() const { return m_Ended; }
    const std::vector<EncodedRenderCall>& GetCalls() const { return m_Calls; }

private:
    RenderPassDescriptor m_Pass;
    std::vector<EncodedRenderCall> m_Calls;
    bool m_Ended = false;
};

// A copy between two textures' level-0 images (slice 0), origins in rows from the top.
struct TextureCopy
{
    std::shared_ptr<Texture> source, destination;
    Region sourceRegion;
    uint32_t destinationX = 0, destinationY = 0;
};

// A blit pass: mip chains made from level 0, and copies between textures.
class BlitCommandEncoder
{
public:
    void GenerateMipmapsForTexture(const std::shared_ptr<Texture>& texture);
    // Slice 0 and level 0 only; false (nothing recorded) for another slice or level, a missing texture or a
    // region outside either texture.
    bool CopyFromTexture(const std::shared_ptr<Texture>& source, uint32_t sourceSlice, uint32_t sourceLevel,
                         const Region& sourceRegion, const std::shared_ptr<Texture>& destination,
                         uint32_t destinationSlice, uint32_t destinationLevel, uint32_t destinationX,
                         uint32_t destinationY);
    const std::vector<TextureCopy>& GetCopies() const { return m_Copies; }
    void EndEncoding() { m_Ended = true; }
    bool IsEnded() const { return m_Ended; }
    const std::vector<std::shared_ptr<Texture>>& GetMipmapsGenerated() const { return m_Mipmapped; }

private:
    std::vector<std::shared_ptr<Texture>> m_Mipmapped;
    std::vector<TextureCopy> m_Copies;
    bool m_Ended = false;
};

class CommandBuffer : public std::enable_shared_from_this<CommandBuffer>
{
public:
    CommandBuffer() = default;
    explicit CommandBuffer(std::weak_ptr<GpuQueue> gpu) : m_Gpu(std::move(gpu)) {}
    // Encoders are recorded in the order they were made; one is encoded at a time.
    std::shared_ptr<RenderCommandEncoder> RenderCommandEncoderWithDescriptor(const RenderPassDescriptor& pass);
    std::shared_ptr<BlitCommandEncoder> MakeBlitCommandEncoder();
    void PresentDrawable(const std::shared_ptr<Drawable>& drawable);
    // Runs when the GPU has finished the buffer (Complete), on the thread that completes it.
    void AddCompletedHandler(std::function<void(CommandBuffer&)> handler);
    // Queues the buffer on its device's GPU (a buffer made without a queue only records).
    void Commit();
    bool IsCommitted() const { return m_Committed; }
    // Releases the buffer (and those committed before it) to a held GPU and waits until it ran; without a
    // GPU the handlers run here. Handlers run once, in the order they were added.
    void Complete();
    bool IsCompleted() const { return m_Completed.load(); }
    const std::vector<EncodedCommand>& GetCommands() const { return m_Commands; }

    // The GPU ran the buffer (its thread): the handlers run.
    void FinishOnGpu();

private:
    std::weak_ptr<GpuQueue> m_Gpu;
    std::vector<EncodedCommand> m_Commands;
    std::vector<std::function<void(CommandBuffer&)>> m_Handlers;
    uint64_t m_Sequence = 0;
    bool m_Committed = false;
    std::atomic<bool> m_Completed{false};
};

class CommandQueue
{
public:
    CommandQueue() = default;
    explicit CommandQueue(std::weak_ptr<GpuQueue> gpu) : m_Gpu(std::move(gpu)) {}
    static const size_t kKeptCommandBuffers = 16;
    std::shared_ptr<CommandBuffer> MakeCommandBuffer();
    // The latest buffers the queue made (at most kKeptCommandBuffers), oldest first.
    const std::vector<std::shared_ptr<CommandBuffer>>& GetCommandBuffers() const { return m_Buffers; }

private:
    std::weak_ptr<GpuQueue> m_Gpu;
    std::vector<std::shared_ptr<CommandBuffer>> m_Buffers;
};

// The functions of a shader text, translated for the GPU thread.
class Library
{
public:
    explicit Library(std::vector<std::shared_ptr<const TranslatedFunction>> functions) : m_Functions(std::move(functions)) {}
    // Null for a name that is no vertex or fragment function of the text.
    std::shared_ptr<Function> NewFunctionWithName(const std::string& name) const;
    std::vector<std::string> GetFunctionNames() const;

private:
    std::vector<std::shared_ptr<const TranslatedFunction>> m_Functions;
};

class Device
{
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    // Committed buffers wait until released while held (the default, so tests choose when the GPU runs).
    void SetGpuHold(bool hold);
    GpuCounters GetGpuCounters() const;
    // What the engine reports as the renderer.
    const char* GetName() const { return "Orvel Metal layer on OpenGL ES"; }
    const std::shared_ptr<GpuQueue>& GetGpu() const { return m_Gpu; }
    std::shared_ptr<CommandQueue> NewCommandQueue();
    std::shared_ptr<Texture> NewTexture(const TextureDescriptor& descriptor);
    // Null for a zero length; no resource option changes where the memory lives here.
    std::shared_ptr<Buffer> NewBuffer(size_t length, uint32_t options);
    std::shared_ptr<Buffer> NewBufferWithBytes(const void* bytes, size_t length, uint32_t options);
    std::shared_ptr<DepthStencilState> NewDepthStencilState(const DepthStencilDescriptor& descriptor);
    std::shared_ptr<SamplerState> NewSamplerState(const SamplerDescriptor& descriptor);
    // Null with the error filled for text outside the layer's subset or that the GPU's compiler refuses.
    std::shared_ptr<Library> NewLibraryWithSource(const std::string& source, Error* error);
    // Null with the error filled when a function is missing or of the wrong stage.
    std::shared_ptr<RenderPipelineState> NewRenderPipelineState(const RenderPipelineDescriptor& descriptor,
                                                                Error* error);
    int GetTexturesMade() const { return m_TexturesMade; }
    int GetQueuesMade() const { return m_QueuesMade; }
    int GetBuffersMade() const { return m_BuffersMade; }
    // Texts given to NewLibraryWithSource, compiled or not.
    int GetLibraryCompiles() const { return m_LibraryCompiles; }

private:
    std::shared_ptr<GpuQueue> m_Gpu;
    int m_BuffersMade = 0;
    int m_LibraryCompiles = 0;
    int m_TexturesMade = 0;
    int m_QueuesMade = 0;
};

// The layer of a Metal view ("CAMetalLayer"): its drawables are textures of the drawable size and pixel
// format. Headless, this is the seam where a window would take the presented drawables.
class MetalLayer : public host::HostLayer
{
public:
    static host::HostClass* StaticClass();
    MetalLayer() : host::HostLayer(StaticClass()) {}

    void SetPresentsWithTransaction(bool value) { m_PresentsWithTransaction = value; }
    bool GetPresentsWithTransaction() const { return m_PresentsWithTransaction; }
    void SetDrawsAsynchronously(bool value) { m_DrawsAsynchronously = value; }
    bool GetDrawsAsynchronously() const { return m_DrawsAsynchronously; }
    void SetBackgroundColor(float r, float g, float b, float a);
    const float* GetBackgroundColor() const { return m_Background; }
    void SetDevice(std::shared_ptr<Device> device) { m_Device = std::move(device); }
    const std::shared_ptr<Device>& GetDevice() const { return m_Device; }
    void SetPixelFormat(PixelFormat format) { m_PixelFormat = format; }
    PixelFormat GetPixelFormat() const { return m_PixelFormat; }
    void SetFramebufferOnly(bool value) { m_FramebufferOnly = value; }
    bool GetFramebufferOnly() const { return m_FramebufferOnly; }
    void SetDrawableSize(uint32_t width, uint32_t height) { m_DrawableWidth = width; m_DrawableHeight = height; }
    uint32_t GetDrawableWidth() const { return m_DrawableWidth; }
    uint32_t GetDrawableHeight() const { return m_DrawableHeight; }

    // The next drawable, or null when none is free (tests withhold them with SetDrawablesAvailable).
    std::shared_ptr<Drawable> NextDrawable();
    void SetDrawablesAvailable(bool available) { m_DrawablesAvailable = available; }
    int GetDrawablesHandedOut() const { return m_DrawablesHandedOut; }

private:
    std::shared_ptr<Device> m_Device;
    PixelFormat m_PixelFormat = kPixelFormatBGRA8Unorm;
    float m_Background[4] = {0, 0, 0, 0};
    uint32_t m_DrawableWidth = 0;
    uint32_t m_DrawableHeight = 0;
    int m_DrawablesHandedOut = 0;
    bool m_PresentsWithTransaction = true;
    bool m_DrawsAsynchronously = false;
    bool m_FramebufferOnly = true;
    bool m_DrawablesAvailable = true;
};

// Registers "CAMetalLayer" with the QuartzCore framework and "MTLTextureDescriptor" with the Metal
// framework, so that both are found by name; call once before looking them up.
void RegisterMetalClasses();
// The process's default device (made on first call).
std::shared_ptr<Device> CreateSystemDefaultDevice();
} // namespace metal
