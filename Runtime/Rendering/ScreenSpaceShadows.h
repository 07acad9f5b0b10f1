#pragma once
// Directional shadows collected on screen, where the device does so: the receivers' shadow-collector passes write
// how lit each visible surface is into a texture of the camera's size, which the receivers then read at their
// pixel; a soft light's collected shadows are blurred.
#include "Runtime/Math/Matrix4x4.h"

class RenderTexture;
struct ForwardContext;
struct ShadowCascadeData;
struct VisibleLight;

// Draws the collector passes of the queue's receivers in shadow range with the light's map and split state;
// the map goes back to the pool on every way out. The result (none when nothing could be drawn) is a pool
// texture the caller releases. The receiver parameters of the map are bound by the caller.
RenderTexture* CollectScreenSpaceShadows(ForwardContext& context, RenderTexture* shadowMap, const VisibleLight& light,
                                         const Matrix4x4f matrices[4], const ShadowCascadeData& cascades,
                                         bool softShadows);

// How far the blur reaches: the light's softness scaled by the window's size against 640 x 480, 1 to 2 times.
float ScreenShadowBlurScale(float softness, float windowWidth, float windowHeight);

// A new pool texture of the camera's size holding the collected shadows blurred over a disc of eight offsets; the
// collected texture goes back to the pool. Without the blur shader the collected texture is kept as it is.
RenderTexture* BlurScreenSpaceShadows(RenderTexture* collected, float farPlane, float softness, float softnessFade);
