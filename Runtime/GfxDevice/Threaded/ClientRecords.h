#pragma once
// What the threaded device client hands out in place of the real device's objects. Each record keeps one field
// the worker (or the client's direct path) fills with the real object; the engine only ever holds the records.
#include <cstdint>

#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"

// A description copy followed by the real state (null until made).
struct ClientBlendState : DeviceBlendState
{
    const DeviceBlendState* real = nullptr;
};
struct ClientDepthState : DeviceDepthState
{
    const DeviceDepthState* real = nullptr;
};
struct ClientStencilState : DeviceStencilState
{
    const DeviceStencilState* real = nullptr;
};
struct ClientRasterState : DeviceRasterState
{
    const DeviceRasterState* real = nullptr;
};

// The stage descriptions stay the pass's (the real devices keep the same pointer): they are opaque here.
struct ClientCombinerHandle
{
    TextureCombinersHandle real;
    const CombinerStageDescription* stages = nullptr;
    int stageCount = 0;
};

struct ClientRenderSurface
{
    int width = 0, height = 0;
    bool backBuffer = false;
    RenderSurfaceHandle real = nullptr;
    int depthFormat = 0;
};

// Wraps the real device's skinning object: getters and setters go to it at once; the destination buffer stays
// in the wrapper (the engine's buffer, whose real buffer is passed on when skinning runs).
class ClientGPUSkinningInfo : public GPUSkinningInfo
{
public:
    explicit ClientGPUSkinningInfo(GPUSkinningInfo* real) : m_Real(real) {}
    GPUSkinningInfo* GetReal() const { return m_Real; }

    uint32_t GetVertexCount() const override { return m_Real->GetVertexCount(); }
    uint32_t GetChannelMap() const override { return m_Real->GetChannelMap(); }
    int GetStride() const override { return m_Real->GetStride(); }
    VBO* GetDestination() const override { return m_Destination; }
    int GetBonesPerVertex() const override { return m_Real->GetBonesPerVertex(); }
    void SetVertexCount(uint32_t count) override { m_Real->SetVertexCount(count); }
    void SetChannelMap(uint32_t channels) override { m_Real->SetChannelMap(channels); }
    void SetStride(int stride) override { m_Real->SetStride(stride); }
    void SetDestination(VBO* destination) override { m_Destination = destination; }
    void SetBonesPerVertex(int bones) override { m_Real->SetBonesPerVertex(bones); }
    // These go through the device operations instead.
    void SetSourceData(const void*, const void*, bool) override {}
    void SetBones(int, const float*) override {}
    void Skin(bool) override {}

private:
    GPUSkinningInfo* m_Real;
    VBO* m_Destination = nullptr;
};

// A compute constant buffer: the real buffer and the size asked for.
struct ClientComputeBuffer
{
    ComputeBufferHandle real = nullptr;
    uint32_t size = 0;
};
