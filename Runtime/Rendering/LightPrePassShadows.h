#pragma once
// Shadows in the pre-pass. The main directional light's map is rendered for the pre-pass receivers and looked up
// once per pixel from the camera's depth, so that the light's passes (and the entries drawn forward after) read one
// screen-size texture of how lit each pixel is. Spot and point lights read their own maps from each pixel's
// position.

class CameraRenderQueues;
class GfxDevice;
class RenderTexture;
struct VisibleLight;

// The collected shadows of the light (a pool texture of the camera's size the caller keeps for the frame), bound as
// "_ShadowMapTexture" with the screen-space shadow keywords on; none, with the no-shadow keywords, when the light
// casts no shadow on the receivers (bounds min x, y, z, max x, y, z; empty when min > max) or nothing could be
// drawn. The device's matrices are kept; the render target is left to the caller.
RenderTexture* CollectPrePassMainShadows(CameraRenderQueues& queues, const VisibleLight& light,
                                         const float receiverBounds[6]);

// The shadow map of a spot or point light for the pre-pass receivers (bounds as above), bound as the light's
// passes read it with its shadow keywords on; none, with the no-shadow keywords, when the light casts no shadow on
// them. The caller gives the map back to the pool once the light is drawn; the render target is left to it.
RenderTexture* RenderPrePassLightShadowMap(CameraRenderQueues& queues, const VisibleLight& light,
                                           const float receiverBounds[6]);

// One quad over the whole target at depth z under a unit-square orthographic projection, each corner's texture
// coordinate its place on screen.
void DrawPrePassScreenQuad(GfxDevice& device, float z);
