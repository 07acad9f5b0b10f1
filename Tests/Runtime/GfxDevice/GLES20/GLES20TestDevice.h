#pragma once
// An OpenGL ES 2.0 device on an off-screen 32 x 32 surface, with identity transforms, for the device tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES20/CapsGLES20.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

// Identity transforms and a viewport over the whole size x size target.
inline void SetIdentityTransforms(GfxDevice& device, int size)
{
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetViewport(0, 0, size, size);
}

// An OpenGL ES 2.0 device on a size x size off-screen surface with identity transforms; null without a context.
inline GfxDeviceGLES20* CreateIdentityDeviceGLES20(int size)
{
    GfxDeviceGLES20* device = nullptr;
    {
        LogCapture quiet; // the driver query prints the extension list
        device = GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, size, size);
    }
    if (device != nullptr)
        SetIdentityTransforms(*device, size);
    return device;
}

class GLES20DeviceTest : public ::testing::Test
{
protected:
    enum { kSize = 32 };

    void SetUp() override
    {
        m_Device.reset(CreateIdentityDeviceGLES20(kSize));
        if (m_Device == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
    }
    void TearDown() override
    {
        m_Device.reset();
        SetGLCallCounting(false);
    }

    GfxDeviceGLES20& Device() { return *m_Device; }

    // The pixel at (x, y), bottom-up, as 0xRRGGBBAA.
    uint32_t Pixel(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
    }
    uint8_t Channel(int x, int y, int channel) { return uint8_t(Pixel(x, y) >> (24 - 8 * channel)); }

    void ClearTo(float r, float g, float b, float a)
    {
        const float color[4] = {r, g, b, a};
        m_Device->Clear(kClearColor | kClearDepth | kClearStencil, color, 1.0f, 0);
    }

    // A full-target quad as immediate quads at depth z.
    void FullQuad(float z = 0)
    {
        m_Device->ImmBegin(2);
        for (const float* corner : {kCorners[0], kCorners[1], kCorners[2], kCorners[3]})
            m_Device->ImmAddVertex(corner[0], corner[1], z);
        m_Device->ImmEnd();
    }

    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::unique_ptr<GfxDeviceGLES20> m_Device;
};

// Counts OpenGL ES calls for a scope.
class CountGLCalls
{
public:
    CountGLCalls()
    {
        SetGLCallCounting(true);
        ResetGLCallCounts();
    }
    ~CountGLCalls() { SetGLCallCounting(false); }
    uint64_t operator[](const char* name) const { return GetGLCallCount(name); }
    uint64_t Sum(std::initializer_list<const char*> names) const
    {
        uint64_t total = 0;
        for (const char* name : names)
            total += GetGLCallCount(name);
        return total;
    }
};

// Packed two-argument combiner word (sources: 0 previous, 1 texture; operation 0 replace, 1 modulate).
inline int32_t CombinerWord(int operation, int source0, int source1)
{
    return int32_t(1u << 24 | uint32_t(source0) << 16 | uint32_t(operation) << 8 | uint32_t(source1));
}

// Pseudo-random bytes of a seed: block data whose decoded pixels vary.
inline std::vector<uint8_t> SeededBytes(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = uint8_t(seed >> 24);
    }
    return bytes;
}
