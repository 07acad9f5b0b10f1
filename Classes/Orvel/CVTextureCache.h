#pragma once
// The video texture cache: camera and video frames become textures of the rendering API. This platform has
// no memory shared between frames and the GPU, so a frame is uploaded into an ordinary OpenGL ES texture
// (RGBA, converted from the frame's BGRA rows); the texture holds the frame's top row at t = 0, so it reads
// as flipped. Textures released are deleted at the next flush. Needs the rendering context current. With the
// Metal renderer a frame becomes a BGRA8 texture of the Metal device, its handle the texture's address.
#include <cstdint>

namespace host
{
struct HostPixelBuffer;
}

struct VideoTextureCache;
struct VideoTexture;

bool HostVideoTextureCacheSupported();
// Null without an OpenGL ES context.
VideoTextureCache* MakeVideoTextureCache();
// Deletes the cache's textures that were released.
void FlushVideoTextureCache(VideoTextureCache* cache);
// Deletes every texture and the cache.
void ReleaseVideoTextureCache(VideoTextureCache* cache);
// A texture of the frame; null when the cache or the image is null or the size disagrees with the frame.
VideoTexture* VideoTextureFromImage(VideoTextureCache* cache, const host::HostPixelBuffer* image, int width, int height);
// The texture goes back to its cache (deleted at the next flush).
void ReleaseVideoTexture(VideoTexture* texture);
// The OpenGL ES texture name, or the Metal texture's handle; 0 for none.
uintptr_t TextureFromVideoTexture(const VideoTexture* texture);
bool IsVideoTextureFlipped(const VideoTexture* texture);
