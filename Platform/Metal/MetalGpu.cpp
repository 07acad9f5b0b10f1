#include "Platform/Metal/MetalGpu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/Metal/MetalObjects.h"

namespace metal
{
namespace
{
uint32_t LevelSize(uint32_t size, uint32_t level) { return std::max(size >> std::min(level, 31u), 1u); }

// Unclamped in float buffers.
void ClearAttachment(const GLFunctions& gl, const float rgba[4]) { gl.glClearBufferfv(GL_COLOR, 0, rgba); }

// Unused where the layer renders without GL (the fuzz targets' build).
[[maybe_unused]] bool HasExtension(const std::string& extensions, const char* name)
{
    const size_t length = std::strlen(name);
    for (size_t at = extensions.find(name); at != std::string::npos; at = extensions.find(name, at + 1))
        if ((at == 0 || extensions[at - 1] == ' ') && (at + length == extensions.size() || extensions[at + length] == ' '))
            return true;
    return false;
}

void Poison(const GLFunctions& gl)
{
    const float poison[4] = {kPoisonRGBA[0] / 255.0f, kPoisonRGBA[1] / 255.0f, kPoisonRGBA[2] / 255.0f,
                             kPoisonRGBA[3] / 255.0f};
    ClearAttachment(gl, poison);
}

// A cube texture is rendered into one face at a time: the attachment's slice picks it.
GLenum FaceTarget(const Texture& texture, uint32_t slice)
{
    if (texture.GetDescriptor().textureType != kTextureTypeCube)
        return GL_TEXTURE_2D;
    return GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::min(slice, 5u));
}

GLenum AttachmentTarget(const RenderPassAttachmentDescriptor& attachment)
{
    return FaceTarget(*attachment.texture, attachment.slice);
}
} // namespace

uint32_t GLTargetOf(TextureType type)
{
    return type == kTextureTypeCube ? GL_TEXTURE_CUBE_MAP : type == kTextureType3D ? GL_TEXTURE_3D : GL_TEXTURE_2D;
}

GpuQueue::~GpuQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
        m_Items.clear();
    }
    m_Changed.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
}

void GpuQueue::StartLocked()
{
    if (!m_Thread.joinable())
        m_Thread = std::thread([this] { Loop(); });
}

uint64_t GpuQueue::Submit(std::shared_ptr<CommandBuffer> buffer)
{
    uint64_t sequence = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        sequence = ++m_NextSequence;
        m_Items.push_back(Item{sequence, std::move(buffer), nullptr});
        ++m_Counters.committed;
        StartLocked();
    }
    m_Changed.notify_all();
    return sequence;
}

void GpuQueue::SetHold(bool hold)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Hold = hold;
    }
    m_Changed.notify_all();
}

bool GpuQueue::GetHold() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Hold;
}

void GpuQueue::RunThrough(uint64_t sequence)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_ReleasedThrough = std::max(m_ReleasedThrough, sequence);
    StartLocked();
    m_Changed.notify_all();
    m_Changed.wait(lock, [&] { return m_CompletedThrough >= sequence || m_Stop; });
}

void GpuQueue::RunOnGpu(std::function<void()> task)
{
    uint64_t sequence = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        sequence = ++m_NextSequence;
        m_Items.push_back(Item{sequence, nullptr, std::move(task)});
    }
    RunThrough(sequence);
}

GpuCounters GpuQueue::GetCounters() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Counters;
}

void GpuQueue::ForgetTextureName(uint32_t name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ForgottenTextures.push_back(name);
}

void GpuQueue::Loop()
{
#ifdef ORVEL_METAL_GPU_WITHOUT_GL
    // The thread-sanitizer copy: the driver's own threads are not instrumented, so only the queue runs.
    m_Broken = true;
#else
    GLContextSettings settings;
    settings.api = kGLContextES3;
    settings.fallBackToES2 = false;
    std::string error;
    m_Context = GLContext::Create(settings, &error);
    if (!m_Context || !m_Context->MakeCurrent(nullptr))
    {
        std::fprintf(stderr, "Metal: no OpenGL ES 3.0 context to render on (%s); command buffers complete unrun\n",
                     error.c_str());
        m_Broken = true;
    }
    else
    {
        GetGL().glGenFramebuffers(2, m_Framebuffers);
        m_FloatColor = HasExtension(m_Context->GetExtensions(), "GL_EXT_color_buffer_float");
        GetGL().glGenVertexArrays(1, &m_VertexArray);
        GetGL().glGenBuffers(32, m_StreamBuffers);
    }
#endif

    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [&] {
            return m_Stop || (!m_Items.empty() && (!m_Hold || m_Items.front().sequence <= m_ReleasedThrough));
        });
        if (m_Stop)
            break;
        Item item = std::move(m_Items.front());
        m_Items.pop_front();
        lock.unlock();
        Execute(item);
        item = Item();
        lock.lock();
        m_Changed.notify_all();
    }
    lock.unlock();
    if (m_Context)
    {
        DeleteForgottenTextures();
        if (!m_Broken)
        {
            GetGL().glDeleteFramebuffers(2, m_Framebuffers);
            GetGL().glDeleteBuffers(32, m_StreamBuffers);
            GetGL().glDeleteVertexArrays(1, &m_VertexArray);
        }
        m_Context.reset();
    }
    GLContext::ReleaseThread();
}

void GpuQueue::DeleteForgottenTextures()
{
    std::vector<uint32_t> names;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        names.swap(m_ForgottenTextures);
    }
    if (!names.empty() && !m_Broken)
        GetGL().glDeleteTextures(GLsizei(names.size()), names.data());
}

uint32_t GpuQueue::TextureName(Texture& texture)
{
    // Depth and stencil textures are one depth-stencil image each on OpenGL ES.
    const bool depth = texture.GetPixelFormat() == kPixelFormatDepth32Float || texture.GetPixelFormat() == kPixelFormatStencil8;
    if (m_Broken || (!IsColorPixelFormat(texture.GetPixelFormat()) && !depth))
        return texture.GetGpuName();
    const GLFunctions& gl = GetGL();
    if (texture.GetGpuName() != 0)
    {
        UploadPending(texture);
        return texture.GetGpuName();
    }
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    const TextureDescriptor& descriptor = texture.GetDescriptor();
    const GLenum target = GLTargetOf(descriptor.textureType);
    gl.glBindTexture(target, name);
    if (target == GL_TEXTURE_3D)
        gl.glTexStorage3D(target, GLsizei(std::max(descriptor.mipmapLevelCount, 1u)), GL_RGBA8, GLsizei(descriptor.width),
                          GLsizei(descriptor.height), GLsizei(std::max(descriptor.depth, 1u)));
    else
        gl.glTexStorage2D(target, GLsizei(std::max(descriptor.mipmapLevelCount, 1u)),
                          depth ? GL_DEPTH32F_STENCIL8 : KeepsHalfFloats(texture) ? GL_RGBA16F : GL_RGBA8,
                          GLsizei(descriptor.width), GLsizei(descriptor.height));
    gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    texture.SetGpuName(name);
    UploadPending(texture);
    return name;
}

bool GpuQueue::KeepsHalfFloats(const Texture& texture) const
{
    return m_FloatColor && texture.GetPixelFormat() == kPixelFormatRGBA16Float &&
           texture.GetDescriptor().textureType != kTextureType3D;
}

void GpuQueue::UploadPending(Texture& texture)
{
    std::vector<Texture::PendingUpload> uploads = texture.TakePendingUploads();
    if (uploads.empty())
        return;
    const GLFunctions& gl = GetGL();
    const GLenum target = GLTargetOf(texture.GetDescriptor().textureType);
    const bool cube = target == GL_TEXTURE_CUBE_MAP;
    gl.glBindTexture(target, texture.GetGpuName());
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A half-float texture takes its rows as floats (OpenGL ES takes no bytes into one).
    const bool floats = KeepsHalfFloats(texture);
    std::vector<float> values;
    for (Texture::PendingUpload& upload : uploads)
    {
        const void* pixels = upload.rgba.data();
        GLenum type = GL_UNSIGNED_BYTE;
        if (floats)
        {
            values.resize(upload.rgba.size());
            for (size_t i = 0; i < values.size(); ++i)
                values[i] = float(upload.rgba[i]) / 255.0f;
            pixels = values.data();
            type = GL_FLOAT;
        }
        if (target == GL_TEXTURE_3D)
            gl.glTexSubImage3D(target, GLint(upload.level), GLint(upload.region.x), GLint(upload.region.y),
                               GLint(upload.region.z), GLsizei(upload.region.width), GLsizei(upload.region.height), 1,
                               GL_RGBA, type, pixels);
        else
            gl.glTexSubImage2D(cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + upload.slice) : GL_TEXTURE_2D, GLint(upload.level), GLint(upload.region.x), GLint(upload.region.y),
                           GLsizei(upload.region.width), GLsizei(upload.region.height), GL_RGBA, type, pixels);
    }
}

void GpuQueue::ExecuteRenderPass(const RenderCommandEncoder& encoder)
{
    const RenderPassDescriptor& pass = encoder.GetPassDescriptor();
    const GLFunctions& gl = GetGL();
    // Loads, one attachment at a time.
    GLsizei width = 0, height = 0;
    uint32_t names[RenderPassDescriptor::kMaxColorAttachments] = {};
    for (int i = 0; i < RenderPassDescriptor::kMaxColorAttachments; ++i)
    {
        const std::optional<RenderPassColorAttachmentDescriptor>& attachment = pass.colorAttachments[i];
        if (!attachment || !attachment->texture || (names[i] = TextureName(*attachment->texture)) == 0)
            continue;
        // The single-attachment framebuffer: nothing else attached limits or receives the clear.
        gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffers[1]);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, AttachmentTarget(*attachment), names[i], GLint(attachment->level));
        width = GLsizei(LevelSize(attachment->texture->GetWidth(), attachment->level));
        height = GLsizei(LevelSize(attachment->texture->GetHeight(), attachment->level));
        gl.glViewport(0, 0, width, height);
        gl.glDisable(GL_SCISSOR_TEST);
        gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (attachment->loadAction == kLoadActionClear)
        {
            const float rgba[4] = {float(attachment->clearColor[0]), float(attachment->clearColor[1]),
                                   float(attachment->clearColor[2]), float(attachment->clearColor[3])};
            ClearAttachment(gl, rgba);
        }
        else if (attachment->loadAction == kLoadActionDontCare)
            Poison(gl);
    }
    // The draws, into every attachment at once.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffers[0]);
    GLenum drawBuffers[RenderPassDescriptor::kMaxColorAttachments] = {};
    for (int i = 0; i < RenderPassDescriptor::kMaxColorAttachments; ++i)
    {
        const std::optional<RenderPassColorAttachmentDescriptor>& attachment = pass.colorAttachments[i];
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i),
                                  names[i] != 0 ? AttachmentTarget(*attachment) : GLenum(GL_TEXTURE_2D), names[i],
                                  names[i] != 0 ? GLint(attachment->level) : 0);
        drawBuffers[i] = names[i] != 0 ? GLenum(GL_COLOR_ATTACHMENT0 + i) : GLenum(GL_NONE);
    }
    gl.glDrawBuffers(RenderPassDescriptor::kMaxColorAttachments, drawBuffers);
    // The depth attachment's image, or the stencil attachment's without one; a pass with both keeps its stencil
    // in the depth attachment's image (the host's surfaces always pair them).
    const RenderPassAttachmentDescriptor* depthStencil =
        pass.depthAttachment && pass.depthAttachment->texture       ? static_cast<const RenderPassAttachmentDescriptor*>(&*pass.depthAttachment)
        : pass.stencilAttachment && pass.stencilAttachment->texture ? static_cast<const RenderPassAttachmentDescriptor*>(&*pass.stencilAttachment)
                                                                    : nullptr;
    const uint32_t depthName = depthStencil != nullptr ? TextureName(*depthStencil->texture) : 0;
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT,
                              depthName != 0 ? AttachmentTarget(*depthStencil) : GLenum(GL_TEXTURE_2D), depthName, 0);
    const bool hasDepth = depthName != 0 && pass.depthAttachment && pass.depthAttachment->texture;
    const bool hasStencil = depthName != 0 && pass.stencilAttachment && pass.stencilAttachment->texture;
    if (depthName != 0)
    {
        if (width == 0)
        {
            width = GLsizei(depthStencil->texture->GetWidth());
            height = GLsizei(depthStencil->texture->GetHeight());
        }
        gl.glDisable(GL_SCISSOR_TEST);
        // Neither cleared nor loaded: depth starts at the near plane and stencil at a poison value, so a missing
        // clear shows.
        if (hasDepth && pass.depthAttachment->loadAction != kLoadActionLoad)
        {
            gl.glDepthMask(GL_TRUE);
            gl.glClearDepthf(pass.depthAttachment->loadAction == kLoadActionClear ? float(pass.depthAttachment->clearDepth) : 0.0f);
            gl.glClear(GL_DEPTH_BUFFER_BIT);
        }
        if (hasStencil && pass.stencilAttachment->loadAction != kLoadActionLoad)
        {
            gl.glStencilMask(0xFFu);
            gl.glClearStencil(pass.stencilAttachment->loadAction == kLoadActionClear ? GLint(pass.stencilAttachment->clearStencil & 0xFFu) : 0xA5);
            gl.glClear(GL_STENCIL_BUFFER_BIT);
        }
    }
    if (width > 0 && gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        ReplayCalls(encoder, uint32_t(width), uint32_t(height), hasDepth, hasStencil);
    // Stores.
    for (int i = 0; i < RenderPassDescriptor::kMaxColorAttachments; ++i)
    {
        const std::optional<RenderPassColorAttachmentDescriptor>& attachment = pass.colorAttachments[i];
        if (names[i] == 0)
            continue;
        gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffers[1]);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, AttachmentTarget(*attachment), names[i], GLint(attachment->level));
        const GLsizei w = GLsizei(LevelSize(attachment->texture->GetWidth(), attachment->level));
        const GLsizei h = GLsizei(LevelSize(attachment->texture->GetHeight(), attachment->level));
        gl.glViewport(0, 0, w, h);
        gl.glDisable(GL_SCISSOR_TEST);
        gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (attachment->storeAction == kStoreActionDontCare)
            Poison(gl);
        else if (attachment->storeAction == kStoreActionMultisampleResolve && attachment->resolveTexture)
        {
            const uint32_t resolve = TextureName(*attachment->resolveTexture);
            if (resolve == 0)
                continue;
            gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffers[1]);
            gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Framebuffers[0]);
            gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolve, 0);
            const GLenum first = GL_COLOR_ATTACHMENT0;
            gl.glDrawBuffers(1, &first);
            gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
            for (int other = 1; other < RenderPassDescriptor::kMaxColorAttachments; ++other)
                gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + other), GL_TEXTURE_2D, 0, 0);
            gl.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GpuQueue::CopyTexture(const TextureCopy& copy)
{
    const uint32_t from = TextureName(*copy.source), to = TextureName(*copy.destination);
    if (from == 0 || to == 0)
        return;
    const GLFunctions& gl = GetGL();
    // A depth texture's image is attached as depth and only its depth moves (its stencil is Metal's own texture).
    const bool depth = copy.source->GetPixelFormat() == kPixelFormatDepth32Float;
    const GLenum attachment = depth ? GLenum(GL_DEPTH_STENCIL_ATTACHMENT) : GLenum(GL_COLOR_ATTACHMENT0);
    // Both images keep Metal's row 0 as their first row: the rectangle moves as it is.
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffers[1]);
    gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, depth ? 0 : from, 0);
    gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth ? from : 0, 0);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Framebuffers[0]);
    for (int other = 0; other < RenderPassDescriptor::kMaxColorAttachments; ++other)
        gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + other), GL_TEXTURE_2D, 0, 0);
    gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, GL_TEXTURE_2D, to, 0);
    const GLenum first = depth ? GLenum(GL_NONE) : GLenum(GL_COLOR_ATTACHMENT0);
    gl.glDrawBuffers(1, &first);
    gl.glDisable(GL_SCISSOR_TEST);
    const Region& r = copy.sourceRegion;
    gl.glBlitFramebuffer(GLint(r.x), GLint(r.y), GLint(r.x + r.width), GLint(r.y + r.height), GLint(copy.destinationX),
                         GLint(copy.destinationY), GLint(copy.destinationX + r.width), GLint(copy.destinationY + r.height),
                         depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The single-attachment framebuffer keeps no depth: its clears and reads see their colour image alone.
    gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GpuQueue::Execute(Item& item)
{
    DeleteForgottenTextures();
    if (item.task)
    {
        item.task();
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_CompletedThrough = item.sequence;
        return;
    }
    uint64_t presented = 0;
    for (const EncodedCommand& command : item.buffer->GetCommands())
    {
        if (command.kind == EncodedCommand::kPresentDrawable)
            ++presented;
        if (m_Broken)
            continue;
        if (command.kind == EncodedCommand::kRenderPass && command.renderEncoder)
            ExecuteRenderPass(*command.renderEncoder);
        else if (command.kind == EncodedCommand::kBlitPass && command.blitEncoder)
        {
            for (const TextureCopy& copy : command.blitEncoder->GetCopies())
                CopyTexture(copy);
            for (const std::shared_ptr<Texture>& texture : command.blitEncoder->GetMipmapsGenerated())
                if (const uint32_t name = TextureName(*texture))
                {
                    const GLenum target = GLTargetOf(texture->GetDescriptor().textureType);
                    GetGL().glBindTexture(target, name);
                    GetGL().glGenerateMipmap(target);
                }
        }
    }
    if (!m_Broken)
        GetGL().glFlush();
    item.buffer->FinishOnGpu();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CompletedThrough = item.sequence;
    ++m_Counters.completed;
    m_Counters.drawablesPresented += presented;
}

bool GpuQueue::CompileCheck(const std::string& glsl, bool vertex, std::string& log)
{
    bool compiled = true;
    RunOnGpu([&] {
        if (m_Broken)
            return;
        const GLFunctions& gl = GetGL();
        const GLuint shader = gl.glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
        const char* text = glsl.c_str();
        gl.glShaderSource(shader, 1, &text, nullptr);
        gl.glCompileShader(shader);
        GLint status = 0;
        gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
        if (status == 0)
        {
            char info[2048] = {};
            gl.glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
            log = info;
            compiled = false;
        }
        gl.glDeleteShader(shader);
    });
    return compiled;
}

bool Texture::GetBytes(void* out, size_t bytesPerRow, const Region& region, uint32_t level) const
{
    return GetBytes(out, bytesPerRow, region, level, 0);
}

bool Texture::GetBytes(void* out, size_t bytesPerRow, const Region& region, uint32_t level, uint32_t slice) const
{
    std::shared_ptr<GpuQueue> gpu = m_Gpu.lock();
    const PixelFormat format = m_Descriptor.pixelFormat;
    const uint32_t pixelBytes = TransferBytesPerPixel(format);
    const uint32_t slices = m_Descriptor.textureType == kTextureTypeCube ? 6u : 1u;
    if (!gpu || out == nullptr || pixelBytes < 4 || slice >= slices ||
        m_Descriptor.textureType == kTextureType3D || level != 0 || region.width == 0 || region.height == 0 ||
        region.x > m_Descriptor.width || region.width > m_Descriptor.width - region.x ||
        region.y > m_Descriptor.height || region.height > m_Descriptor.height - region.y ||
        bytesPerRow < size_t(region.width) * pixelBytes)
        return false;
    bool read = false;
    gpu->RunOnGpu([&] {
        // Rows written and not yet taken by a draw are read too.
        if (!gpu->IsRendering() || gpu->NameWithUploads(const_cast<Texture&>(*this)) == 0)
            return;
        const GLFunctions& gl = GetGL();
        GLuint framebuffer = 0;
        gl.glGenFramebuffers(1, &framebuffer);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, FaceTarget(*this, slice), m_GpuName, 0);
        const bool floats = gpu->KeepsHalfFloats(*this);
        const size_t components = size_t(region.width) * region.height * 4;
        std::vector<uint8_t> rgba(floats ? 0 : components);
        std::vector<float> values(floats ? components : 0);
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Row 0 of the texture is the first row the GPU stores: rows come back top first.
        gl.glReadPixels(GLint(region.x), GLint(region.y), GLsizei(region.width), GLsizei(region.height), GL_RGBA,
                        floats ? GLenum(GL_FLOAT) : GLenum(GL_UNSIGNED_BYTE), floats ? static_cast<void*>(values.data()) : rgba.data());
        gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.glDeleteFramebuffers(1, &framebuffer);
        if (floats)
        {
            for (uint32_t row = 0; row < region.height; ++row)
                for (uint32_t x = 0; x < region.width; ++x)
                    PackHalfPixel(values.data() + (size_t(row) * region.width + x) * 4,
                                  static_cast<uint8_t*>(out) + row * bytesPerRow + x * 8);
            read = true;
            return;
        }
        for (uint32_t row = 0; row < region.height; ++row)
        {
            uint8_t* to = static_cast<uint8_t*>(out) + row * bytesPerRow;
            const uint8_t* from = rgba.data() + size_t(row) * region.width * 4;
            for (uint32_t x = 0; x < region.width; ++x, to += pixelBytes, from += 4)
                PackTexturePixel(format, from, to);
        }
        read = true;
    });
    return read;
}
} // namespace metal
