#pragma once
// The Metal layer's GPU: committed command buffers run in commit order on a thread of their own with its own
// OpenGL ES context, so what was encoded becomes pixels. While held, committed buffers wait in the queue
// until released (the GPU lags deterministically in tests); completion handlers run on the GPU thread after
// their buffer ran.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GLContext;

namespace metal
{
enum PixelFormat : uint32_t;
enum TextureType : uint32_t;
struct TextureCopy;
class CommandBuffer;
class RenderCommandEncoder;
class RenderPipelineState;
class SamplerState;
struct TranslatedFunction;
class Texture;
struct RenderPassDescriptor;

// The OpenGL ES target a texture of the type is made and bound as.
uint32_t GLTargetOf(TextureType type);

struct GpuCounters
{
    uint64_t committed = 0;
    uint64_t completed = 0;
    uint64_t drawablesPresented = 0;
};

class GpuQueue
{
public:
    GpuQueue() = default;
    // Buffers still held are dropped unrun.
    ~GpuQueue();
    GpuQueue(const GpuQueue&) = delete;
    GpuQueue& operator=(const GpuQueue&) = delete;

    // Answers the buffer's place in the queue.
    uint64_t Submit(std::shared_ptr<CommandBuffer> buffer);
    void SetHold(bool hold);
    bool GetHold() const;
    // Lets everything up to sequence run, held or not, and waits until it has.
    void RunThrough(uint64_t sequence);
    // Runs task on the GPU thread after every buffer committed before (released for it); waits for it.
    void RunOnGpu(std::function<void()> task);
    GpuCounters GetCounters() const;
    // A texture's OpenGL ES name to delete on the GPU thread.
    void ForgetTextureName(uint32_t name);
    // False once the GPU thread could make no OpenGL ES context (buffers then complete unrun).
    bool IsRendering() const { return !m_Broken.load(); }
    // GPU thread only: the texture's OpenGL ES name with its pending rows taken (0 for none).
    uint32_t NameWithUploads(Texture& texture) { return TextureName(texture); }
    // GPU thread only: whether the texture is kept in half floats (RGBA16Float 2D and cube textures, where the
    // context renders into floats), so light above 1 adds up unclamped; every other colour texture is RGBA8.
    bool KeepsHalfFloats(const Texture& texture) const;
    // Compiles a translated stage on the GPU thread; false with the compiler's log. True unchecked when the
    // GPU does not render.
    bool CompileCheck(const std::string& glsl, bool vertex, std::string& log);

private:
    struct Item
    {
        uint64_t sequence = 0;
        std::shared_ptr<CommandBuffer> buffer;
        std::function<void()> task;
    };
    void StartLocked();
    void Loop();
    void Execute(Item& item);
    void ExecuteRenderPass(const RenderCommandEncoder& encoder);
    // The encoder's calls, drawn into the bound framebuffer (MetalGpuDraws.cpp).
    void ReplayCalls(const RenderCommandEncoder& encoder, uint32_t width, uint32_t height, bool hasDepth, bool hasStencil);
    bool LinkProgram(RenderPipelineState& pipeline);
    // Binds the function's textures at their units with their samplers' settings; false when one is missing.
    bool BindTextures(const TranslatedFunction& function, const std::shared_ptr<Texture>* textures,
                      const std::shared_ptr<SamplerState>* samplers);
    uint32_t TextureName(Texture& texture);
    // Takes the texture's pending rows into its OpenGL ES texture.
    void UploadPending(Texture& texture);
    // A blit pass's copy of one level-0 rectangle into another texture.
    void CopyTexture(const TextureCopy& copy);
    void DeleteForgottenTextures();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<Item> m_Items;
    std::vector<uint32_t> m_ForgottenTextures;
    uint64_t m_NextSequence = 0;
    uint64_t m_ReleasedThrough = 0;
    uint64_t m_CompletedThrough = 0;
    bool m_Hold = true;
    bool m_Stop = false;
    std::thread m_Thread;
    GpuCounters m_Counters;
    std::atomic<bool> m_Broken{false};
    // GPU thread only.
    std::unique_ptr<GLContext> m_Context;
    uint32_t m_Framebuffers[2] = {0, 0};
    bool m_FloatColor = false; // the context renders into float colour buffers
    uint32_t m_VertexArray = 0;
    uint32_t m_StreamBuffers[32] = {}; // one per vertex buffer index; the last for indices
};

// A pixel of the GPU's RGBA8 image in a texture's byte order (4- and 8-byte transfer formats), and a texture's
// pixel as the GPU keeps it.
void PackTexturePixel(PixelFormat format, const uint8_t rgba[4], uint8_t* out);
// A half-float texture's pixel (RGBA16Float bytes) of the GPU's float values, kept above 1.
void PackHalfPixel(const float rgba[4], uint8_t* out);
void UnpackTexturePixel(PixelFormat format, const uint8_t* in, uint8_t rgba[4]);

// Poison written by DontCare load and store actions, so a missing clear, load or store shows in pixels.
static const uint8_t kPoisonRGBA[4] = {255, 0, 255, 255};
} // namespace metal
