// The layer of a Metal view and the class registrations: the only part of the Metal layer that needs the host.
#include "Platform/Metal/MetalObjects.h"

namespace metal
{
host::HostClass* MetalLayer::StaticClass()
{
    static host::HostClass* const cls = host::RegisterHostClass("CAMetalLayer", host::HostLayerClass());
    return cls;
}

void MetalLayer::SetBackgroundColor(float r, float g, float b, float a)
{
    m_Background[0] = r;
    m_Background[1] = g;
    m_Background[2] = b;
    m_Background[3] = a;
}

std::shared_ptr<Drawable> MetalLayer::NextDrawable()
{
    if (!m_DrawablesAvailable || m_DrawableWidth == 0 || m_DrawableHeight == 0)
        return nullptr;
    TextureDescriptor descriptor = TextureDescriptor::Texture2D(m_PixelFormat, m_DrawableWidth, m_DrawableHeight, false);
    ++m_DrawablesHandedOut;
    return std::make_shared<Drawable>(std::make_shared<Texture>(descriptor, m_Device ? m_Device->GetGpu() : nullptr));
}

void RegisterMetalClasses()
{
    host::HostClass* layerClass = MetalLayer::StaticClass();
    host::RegisterHostLayerClass(layerClass, [](host::HostClass*) -> std::shared_ptr<host::HostLayer> {
        return std::make_shared<MetalLayer>();
    });
    host::RegisterHostFramework(host::kQuartzCoreFrameworkPath).AddClass(layerClass);
    // The descriptor classes the engine's device looks up by name.
    static const char* const kDescriptorClasses[] = {
        "MTLDepthStencilDescriptor", "MTLStencilDescriptor", "MTLRenderPipelineDescriptor",
        "MTLRenderPipelineColorAttachmentDescriptor", "MTLRenderPassDescriptor", "MTLRenderPassAttachmentDescriptor",
        "MTLRenderPassColorAttachmentDescriptor", "MTLRenderPassDepthAttachmentDescriptor",
        "MTLRenderPassStencilAttachmentDescriptor", "MTLSamplerDescriptor", "MTLVertexDescriptor",
        "MTLVertexAttributeDescriptor", "MTLVertexBufferLayoutDescriptor", "MTLTextureDescriptor"};
    host::HostBundle& framework = host::RegisterHostFramework(host::kMetalFrameworkPath);
    for (const char* name : kDescriptorClasses)
        if (framework.ClassNamed(name) == nullptr)
            framework.AddClass(host::RegisterHostClass(name, nullptr));
}

} // namespace metal
