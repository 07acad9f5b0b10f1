#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include "Runtime/Utilities/Log.h"

void GfxDeviceStats::SetScreenParams(int width, int height, int back, int front, int depth, int sampleCount)
{
    screenWidth = width;
    screenHeight = height;
    if (back >= 0)
        backBytes = back;
    if (front >= 0)
        frontBytes = front;
    if (depth >= 0)
        depthBytes = depth;
    if (sampleCount >= 0)
        samples = sampleCount;
    int64_t multi = samples > 1 ? samples : 1;
    screenBytes = int64_t(width) * int64_t(height) * (int64_t(frontBytes) + multi * (int64_t(backBytes) + depthBytes));
}

void GfxDeviceStats::ResetCounters()
{
    renderTargetChanges = drawCalls = triangles = secondTriangles = vertices = 0;
    batches = batchedDrawCalls = batchedTriangles = batchedVertices = 0;
    uploadCount = uploadBytes = 0;
    shadowCasters = 0;
    for (int& counter : furtherCounters)
        counter = 0;
    drawTime = 0;
}

void GfxDeviceStats::CopyCountersFrom(const GfxDeviceStats& other)
{
    renderTargetChanges = other.renderTargetChanges;
    drawCalls = other.drawCalls;
    triangles = other.triangles;
    secondTriangles = other.secondTriangles;
    vertices = other.vertices;
    batches = other.batches;
    batchedDrawCalls = other.batchedDrawCalls;
    batchedTriangles = other.batchedTriangles;
    batchedVertices = other.batchedVertices;
    uploadCount = other.uploadCount;
    uploadBytes = other.uploadBytes;
    shadowCasters = other.shadowCasters;
    for (int i = 0; i < 4; ++i)
        furtherCounters[i] = other.furtherCounters[i];
    frameTime = other.frameTime;
    secondFrameTime = other.secondFrameTime;
    drawTime = other.drawTime;
}

void GfxDeviceStats::AddDraw(int primitives, int vertexCount)
{
    drawCalls += 1;
    triangles += primitives;
    secondTriangles += primitives;
    vertices += vertexCount;
}

void GfxDeviceStats::ChangeTextureBytes(int64_t delta)
{
    textureBytes = delta < -textureBytes ? 0 : textureBytes + delta;
}

void GfxDeviceStats::ChangeRenderTextureBytes(int64_t delta)
{
    if (delta < -renderTextureBytes)
    {
        ErrorString("Render-texture memory released that was never counted");
        renderTextureBytes = 0;
        return;
    }
    renderTextureBytes += delta;
}
