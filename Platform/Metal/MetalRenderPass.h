#pragma once
// The Metal layer's render pass descriptors: what each attachment renders into, how its contents start
// (load action) and what is kept at the pass end (store action).
#include <cstdint>
#include <memory>
#include <optional>

namespace metal
{
class Texture;

enum LoadAction : uint32_t
{
    kLoadActionDontCare = 0,
    kLoadActionLoad = 1,
    kLoadActionClear = 2,
};

enum StoreAction : uint32_t
{
    kStoreActionDontCare = 0,
    kStoreActionStore = 1,
    kStoreActionMultisampleResolve = 2,
};

struct RenderPassAttachmentDescriptor
{
    std::shared_ptr<Texture> texture;
    uint32_t level = 0;
    uint32_t slice = 0;
    LoadAction loadAction = kLoadActionDontCare;
    StoreAction storeAction = kStoreActionDontCare;
    std::shared_ptr<Texture> resolveTexture;
};

struct RenderPassColorAttachmentDescriptor : RenderPassAttachmentDescriptor
{
    double clearColor[4] = {0, 0, 0, 1};
};

struct RenderPassDepthAttachmentDescriptor : RenderPassAttachmentDescriptor
{
    double clearDepth = 1.0;
};

struct RenderPassStencilAttachmentDescriptor : RenderPassAttachmentDescriptor
{
    uint32_t clearStencil = 0;
};

struct RenderPassDescriptor
{
    static const int kMaxColorAttachments = 4;
    std::optional<RenderPassColorAttachmentDescriptor> colorAttachments[kMaxColorAttachments];
    std::optional<RenderPassDepthAttachmentDescriptor> depthAttachment;
    std::optional<RenderPassStencilAttachmentDescriptor> stencilAttachment;
};

struct Viewport
{
    double originX, originY, width, height, znear, zfar;
};

struct ScissorRect
{
    uint32_t x, y, width, height;
};
} // namespace metal
