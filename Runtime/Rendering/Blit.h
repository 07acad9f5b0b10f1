#pragma once
// The full-screen copy primitive: one quad drawn with a material (by default the hidden copy material) from a
// source texture into a render texture or the back buffer, with the device's matrices left as they were.
#include <cstdint>

typedef void* RenderSurfaceHandle;
namespace Orvel
{
class Material;
}
class RenderTexture;
class Texture;

// What the image-filter chain shares with blits inside a filter: a filter drawing into its destination can
// depth-test against its source's depth.
struct BlitSharingState
{
    bool insideImageFilter;
    RenderTexture* passSource;
    RenderTexture* passDestination;
};
BlitSharingState& GetBlitSharingState();

namespace Graphics
{
// Every pass of the copy material; destination none is the back buffer.
void Blit(Texture* source, RenderTexture* destination);
}

// Pass -1 draws every pass. With setTarget (or while a multisampled texture is active) the destination is
// bound first.
void BlitWithMaterial(Texture* source, RenderTexture* destination, Orvel::Material* material, int pass,
                      bool setTarget);
void SetBlitRenderTarget(RenderTexture* texture, uint32_t flags);
// The colour and depth surfaces a blit into the texture draws on (the back buffer's for none).
void GetBlitSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth);
// Made once from "Hidden/BlitCopy"; none while that shader cannot be found.
Orvel::Material* GetBlitCopyMaterial();
