#pragma once
// The Metal device's program constants: blocks bump-allocated in a ring of four shared buffers, one region per
// program stage. A buffer is written again only once the GPU has finished the last frame that used it;
// otherwise a fresh buffer takes its ring slot (the old one lives on in the command buffers that hold it).
#include <atomic>
#include <cstdint>
#include <memory>

namespace metal
{
class Buffer;
class Device;
class RenderCommandEncoder;
} // namespace metal

class MetalConstantBuffers
{
public:
    static const int kBufferSize = 0x80000;
    static const int kRingSize = 4;
    static const int kSlotCount = 6;
    static const int kBlockAlignment = 64;

    explicit MetalConstantBuffers(metal::Device& device) : m_Device(device) {}
    MetalConstantBuffers(const MetalConstantBuffers&) = delete;
    MetalConstantBuffers& operator=(const MetalConstantBuffers&) = delete;

    void BeginFrame(int frame);
    // May come from the thread that completes command buffers.
    void SetCompletedFrame(int frame) { m_CompletedFrame.store(frame, std::memory_order_release); }
    void StartBlock();
    void ReserveSlot(int slot, int bytes);
    // False when the block can never fit one buffer: it is dropped (size 0), and the caller skips the draw.
    bool FinishLayout();
    void Bind(int stage, metal::RenderCommandEncoder& encoder) const;
    void CopyForward();
    void ReleaseAll();

    // Where a stage writes its constants in the current block; null without a buffer.
    uint8_t* SlotAddress(int slot) const;
    int GetBlockOffset() const { return m_BlockOffset; }
    int GetBlockSize() const { return m_BlockSize; }
    int GetSlotOffset(int slot) const { return slot >= 0 && slot < kSlotCount ? m_SlotOffsets[slot] : 0; }
    int GetBufferIndex() const { return m_BufferIndex; }
    const std::shared_ptr<metal::Buffer>& GetCurrentBuffer() const { return m_Buffers[m_BufferIndex]; }
    int GetFrame() const { return m_Frame; }
    int GetCompletedFrame() const { return m_CompletedFrame.load(std::memory_order_acquire); }

private:
    void NextBuffer();
    void ClearLayout();

    metal::Device& m_Device;
    int m_BlockOffset = 0;
    int m_SlotOffsets[kSlotCount] = {};
    int m_BlockSize = 0;
    std::shared_ptr<metal::Buffer> m_Buffers[kRingSize];
    uint8_t* m_Contents = nullptr;
    int m_BufferIndex = 0;
    int m_Frame = 0;
    std::atomic<int> m_CompletedFrame{0};
    int m_BufferFrames[kRingSize] = {};
};
