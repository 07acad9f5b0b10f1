#pragma once
// The query's depth buffer: the occluders' nearest depth per pixel over the camera's view, in the caller's
// kDepthBufferSize bytes (the camera's matrix in the header, then the pixels). Occluders only darken pixels they
// cover completely, at the farthest depth they take inside the pixel, so a box test never hides what is seen.
#include "Platform/Occlusion/OcclusionData.h"

namespace occlusion
{
class DepthBuffer
{
public:
    // Starts an empty buffer (nothing hidden) for the camera.
    DepthBuffer(void* storage, const float worldToClip[16]);
    // A buffer filled earlier.
    static DepthBuffer Existing(const void* storage);

    void DrawOccluder(const Box& box, const float eye[3]);
    bool BoxVisible(const float min[3], const float max[3]) const;

private:
    DepthBuffer() = default;
    void DrawFace(const float corners[4][3]);

    float m_Matrix[16] = {};
    float* m_Pixels = nullptr;
};
} // namespace occlusion
