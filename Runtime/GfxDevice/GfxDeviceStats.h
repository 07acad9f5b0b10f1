#pragma once
// Per-frame drawing figures of the device and the screen's byte sizes.
#include <chrono>
#include <cstdint>

// The host clock in its own ticks, for the draw time: the processor's time-stamp counter where there is one (a
// read costs a third of a system clock read, and a draw reads it twice), the steady clock's ticks elsewhere.
inline uint64_t DrawClockTicks()
{
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_ia32_rdtsc();
#else
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

class GfxDeviceStats
{
public:
    GfxDeviceStats() = default;
    virtual void SetScreenParams(int width, int height, int backBytes, int frontBytes, int depthBytes, int samples);
    virtual ~GfxDeviceStats() {}

    void ResetCounters();
    // Copies the counters and frame times (not the screen figures) from another record.
    void CopyCountersFrom(const GfxDeviceStats& other);
    void AddDraw(int primitives, int vertices);
    // Render-texture creation adds its bytes, release subtracts them; the count never goes below 0 (logged).
    void ChangeRenderTextureBytes(int64_t delta);
    // Texture uploads add the bytes they place on the device, deletion subtracts them (never below 0).
    void ChangeTextureBytes(int64_t delta);

    int renderTargetChanges = 0;
    int drawCalls = 0, triangles = 0, secondTriangles = 0, vertices = 0;
    int batches = 0, batchedDrawCalls = 0, batchedTriangles = 0, batchedVertices = 0;
    int uploadCount = 0, uploadBytes = 0, furtherCounters[4] = {};
    // Caster parts sorted into shadow maps this frame.
    int shadowCasters = 0;
    int screenWidth = 64, screenHeight = 64;
    int frontBytes = 4, backBytes = 4, depthBytes = 4, samples = 0;
    int64_t screenBytes = 0xc000;
    int64_t renderTextureBytes = 0;
    int64_t textureBytes = 0;
    double frameStartTime = 0;
    float frameTime = 0, secondFrameTime = 0;
    // The draw calls' own time since the counters were reset, in host clock ticks (DrawClockTicks).
    uint64_t drawTime = 0;
    bool timing = false;
};
