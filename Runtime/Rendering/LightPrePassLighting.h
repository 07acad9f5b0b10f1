#pragma once
// The lighting step of the pre-pass: every visible pixel light drawn as a shape (screen quad, sphere or pyramid)
// into the light buffer, limited by the base pass's stencil marks.
#include "Runtime/Rendering/LightPrePass.h"

struct PrePassLightingInput
{
    CameraRenderQueues& queues;
    const VisibleLightList& lights;
    // The depth (with the stencil marks) the light buffer is drawn against.
    void* depthSurface;
    RenderTexture* depthTexture;
    RenderTexture* normalsBuffer;
    const LayerStencilTable& table;
    const float* receiverBounds;
    const float* fade;
};

// Draws the lights into a light buffer made when the first light draws (a 16 x 16 one without light when none
// does) and hands it out; returns the main light's collected shadows, kept by the queues for the frame (none when
// it casts no shadow).
RenderTexture* RenderPrePassLighting(const PrePassLightingInput& input, RenderTexture*& lightBuffer);
