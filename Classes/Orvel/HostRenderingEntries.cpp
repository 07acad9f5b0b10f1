#include "Classes/Orvel/HostRenderingEntries.h"

#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/RenderingState.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/Memory/MemoryMacros.h"

#include <utility>

namespace
{
HostStandInState& StandIn()
{
    static HostStandInState state;
    return state;
}

HostStandInSurface* MakeOrRefill(OrvelRenderSurface existing)
{
    if (existing != nullptr)
        return static_cast<HostStandInSurface*>(existing);
    ++StandIn().liveSurfaces;
    return ORVEL_NEW(HostStandInSurface, kMemGfxDevice)();
}

void DestroyStandInSurface(OrvelRenderSurface surface)
{
    if (surface == nullptr)
        return;
    HostStandInState& state = StandIn();
    --state.liveSurfaces;
    for (OrvelRenderSurface* slot : {&state.backBufferColor, &state.backBufferDepth, &state.renderTargetColor, &state.renderTargetDepth})
        if (*slot == surface)
            *slot = nullptr;
    ORVEL_DELETE(static_cast<HostStandInSurface*>(surface), kMemGfxDevice);
}

OrvelRenderSurface CreateSurfaceGLES(bool color, int api, OrvelRenderSurface existing, uint32_t texture, uint32_t renderbuffer,
                                     int width, int height, bool use32Bit, int samples, bool backBuffer)
{
    HostStandInSurface* s = MakeOrRefill(existing);
    const uint32_t framebuffer = s->framebuffer;
    *s = HostStandInSurface{};
    s->color = color;
    s->api = api;
    s->texture = texture;
    s->renderbuffer = renderbuffer;
    s->framebuffer = framebuffer;
    s->width = width;
    s->height = height;
    s->use32Bit = use32Bit;
    s->samples = samples;
    s->backBuffer = backBuffer;
    return s;
}

GLuint CompileShader(const GLFunctions& gl, GLenum type, const char* source)
{
    const GLuint shader = gl.glCreateShader(type);
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    return shader;
}

// OpenGL ES 2.0 has no framebuffer blit: the target is drawn as a textured quad over the back buffer.
void DrawTargetQuad(const GLFunctions& gl, uint32_t targetTexture, uint32_t framebuffer, int systemWidth, int systemHeight)
{
    static const char* const kVertex = "attribute vec2 p; varying vec2 uv;"
                                       "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }";
    static const char* const kFragment = "precision mediump float; varying vec2 uv; uniform sampler2D t;"
                                         "void main() { gl_FragColor = texture2D(t, uv); }";
    static const GLfloat kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    const GLuint vertex = CompileShader(gl, GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = CompileShader(gl, GL_FRAGMENT_SHADER, kFragment);
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, vertex);
    gl.glAttachShader(program, fragment);
    gl.glBindAttribLocation(program, 0, "p");
    gl.glLinkProgram(program);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glViewport(0, 0, systemWidth, systemHeight);
    gl.glUseProgram(program);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, targetTexture);
    gl.glUniform1i(gl.glGetUniformLocation(program, "t"), 0);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.glDisableVertexAttribArray(0);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glUseProgram(0);
    gl.glDeleteProgram(program);
    gl.glDeleteShader(vertex);
    gl.glDeleteShader(fragment);
}

// Copies the target texture onto the back buffer's framebuffer, stretched to the system size.
void BlitLowerResStandIn(uint32_t targetTexture, int targetWidth, int targetHeight, int systemWidth, int systemHeight)
{
    HostStandInState& state = StandIn();
    ++state.blits;
    if (const auto* back = static_cast<const HostStandInSurface*>(state.backBufferColor))
        BlitTextureOntoFramebuffer(targetTexture, back->framebuffer, targetWidth, targetHeight, systemWidth, systemHeight);
}

void InstallStandIns(OrvelHostEntries& e)
{
    e.HostCreateColorSurfaceGLES = [](int api, OrvelRenderSurface existing, uint32_t texture, uint32_t renderbuffer, int w,
                                      int h, bool use32, int samples, bool back) {
        return CreateSurfaceGLES(true, api, existing, texture, renderbuffer, w, h, use32, samples, back);
    };
    e.HostCreateDepthSurfaceGLES = [](int api, OrvelRenderSurface existing, uint32_t texture, uint32_t renderbuffer, int w,
                                      int h, bool use32, int samples, bool back) {
        return CreateSurfaceGLES(false, api, existing, texture, renderbuffer, w, h, use32, samples, back);
    };
    e.HostDestroyColorSurfaceGLES = [](int, OrvelRenderSurface s) { DestroyStandInSurface(s); };
    e.HostDestroyDepthSurfaceGLES = [](int, OrvelRenderSurface s) { DestroyStandInSurface(s); };
    e.HostBindSurfaceFramebufferGLES = [](int, OrvelRenderSurface color, OrvelRenderSurface depth, uint32_t framebuffer) {
        for (OrvelRenderSurface s : {color, depth})
            if (s != nullptr)
                static_cast<HostStandInSurface*>(s)->framebuffer = framebuffer;
    };
    e.HostSetBackBufferGLES = [](int, OrvelRenderSurface color, OrvelRenderSurface depth) {
        StandIn().backBufferColor = color;
        StandIn().backBufferDepth = depth;
    };
    e.HostBlitLowerResGLES = BlitLowerResStandIn;
    e.HostIsScreenshotPending = [] { return StandIn().screenshotPending; };
    e.HostCaptureScreenshot = [] {
        StandIn().screenshotPending = false;
        ++StandIn().screenshots;
    };

    auto metalSurface = [](bool color, OrvelRenderSurface existing, const std::shared_ptr<metal::Texture>& texture,
                           const std::shared_ptr<metal::Texture>& second, const HostMetalSurfaceDesc& desc) {
        HostStandInSurface* s = MakeOrRefill(existing);
        *s = HostStandInSurface{};
        s->color = color;
        s->api = apiMetal;
        s->metalTexture = texture;
        s->metalSecond = second;
        s->width = desc.width;
        s->height = desc.height;
        s->samples = desc.samples;
        s->backBuffer = desc.backBuffer;
        return static_cast<OrvelRenderSurface>(s);
    };
    e.HostCreateColorSurfaceMetal = [metalSurface](OrvelRenderSurface existing, const std::shared_ptr<metal::Texture>& t,
                                                   const std::shared_ptr<metal::Texture>& second, const HostMetalSurfaceDesc& d) {
        return metalSurface(true, existing, t, second, d);
    };
    e.HostCreateDepthSurfaceMetal = [metalSurface](OrvelRenderSurface existing, const std::shared_ptr<metal::Texture>& t,
                                                   const std::shared_ptr<metal::Texture>& second, const HostMetalSurfaceDesc& d) {
        return metalSurface(false, existing, t, second, d);
    };
    e.HostCreateBackBufferSurfaceMetal = [metalSurface](OrvelRenderSurface existing, bool color, const HostMetalSurfaceDesc& d) {
        return metalSurface(color, existing, nullptr, nullptr, d);
    };
    e.HostDestroySurfaceMetal = DestroyStandInSurface;
    e.HostSetBackBufferMetal = [](OrvelRenderSurface color, OrvelRenderSurface depth) {
        StandIn().backBufferColor = color;
        StandIn().backBufferDepth = depth;
    };
    e.HostSetRenderTargetMetal = [](OrvelRenderSurface color, OrvelRenderSurface depth) {
        StandIn().renderTargetColor = color;
        StandIn().renderTargetDepth = depth;
    };
    e.HostStartFrameMetal = [](OrvelRenderSurface color, OrvelRenderSurface depth, uint32_t frame) {
        HostStandInState& state = StandIn();
        state.metalFramesStarted.push_back(frame);
        state.backBufferColor = color;
        state.backBufferDepth = depth;
        if (!state.metalQueue)
            state.metalQueue = std::make_shared<metal::CommandQueue>();
        state.metalFrameBuffer = state.metalQueue->MakeCommandBuffer();
    };
    e.HostCurrentCommandBufferMetal = [] { return StandIn().metalFrameBuffer; };
    e.HostEndFrameMetal = [] { return std::exchange(StandIn().metalFrameBuffer, nullptr); };
    e.HostFrameCompletedMetal = [](uint32_t frame) { StandIn().metalFramesCompleted.push_back(frame); };
    e.HostBlitLowerResMetal = [](const std::shared_ptr<metal::Texture>&, int, int, int, int) { ++StandIn().blits; };

    e.HostReleaseDisplaySurfaces = [](OrvelRenderSurface color, OrvelRenderSurface depth) {
        StandIn().releasedDisplaySurfaces.push_back(color);
        StandIn().releasedDisplaySurfaces.push_back(depth);
    };
    e.HostUpdateDisplayList = [](DisplayManager& manager) {
        HostStandInState& state = StandIn();
        ++state.displayListUpdates;
        state.displayList.clear();
        for (const auto& screen : host::GetHostScreens())
            if (manager.displayAvailable(screen.get()))
                state.displayList.push_back(screen.get());
    };
    e.HostRequestResolution = [](unsigned w, unsigned h) {
        StandIn().requestedResolutions.emplace_back(w, h);
        StandIn().renderingWidth = static_cast<int>(w);
        StandIn().renderingHeight = static_cast<int>(h);
    };

    e.HostSetSurfaceSize = [](unsigned w, unsigned h, int orientation) {
        StandIn().surfaceWidth = static_cast<int>(w);
        StandIn().surfaceHeight = static_cast<int>(h);
        StandIn().contentOrientation = orientation;
    };
    e.HostGetRenderingSize = [](int& w, int& h) {
        const HostStandInState& s = StandIn();
        w = s.renderingWidth > 0 ? s.renderingWidth : s.surfaceWidth;
        h = s.renderingHeight > 0 ? s.renderingHeight : s.surfaceHeight;
    };
    e.HostGetSurfaceSize = [](int& w, int& h) {
        w = StandIn().surfaceWidth;
        h = StandIn().surfaceHeight;
    };
    e.HostSetBackBufferSurfaces = [](OrvelRenderSurface color, OrvelRenderSurface depth) {
        StandIn().backBufferColor = color;
        StandIn().backBufferDepth = depth;
    };
    e.HostIsOrientationEnabled = [](unsigned bit) { return (StandIn().enabledOrientations & bit) != 0; };
    e.HostGetRequestedOrientation = [] { return StandIn().requestedOrientation; };
    e.HostUse32BitDisplayBuffer = [] { return StandIn().use32BitDisplayBuffer; };
    e.HostUse24BitDepthBuffer = [] { return StandIn().use24BitDepthBuffer; };
    e.HostUseOSAutorotation = [] { return StandIn().useOSAutorotation; };
    e.HostIsPaused = [] { return StandIn().paused; };
    e.HostQualityAntiAliasing = [](int defaultSamples) {
        const int value = StandIn().antiAliasing < 0 ? defaultSamples : StandIn().antiAliasing;
        return value < 0 ? 0 : (value > 4 ? 4 : value);
    };
    e.HostFinishRendering = [] { ++StandIn().finishRenderingCalls; };
    e.RepaintFrameNormal = [] { ++StandIn().framesRendered; };
}

OrvelHostEntries& Entries()
{
    static OrvelHostEntries entries = [] {
        OrvelHostEntries e;
        InstallStandIns(e);
        return e;
    }();
    return entries;
}
} // namespace

void BlitTextureOntoFramebuffer(uint32_t texture, uint32_t framebuffer, int textureWidth, int textureHeight, int width,
                                int height)
{
    const GLFunctions& gl = GetGL();
    if (GLContext::GetCurrent() == nullptr)
        return;
    if (gl.glBlitFramebuffer == nullptr)
    {
        DrawTargetQuad(gl, texture, framebuffer, width, height);
        return;
    }
    GLuint readFramebuffer = 0;
    gl.glGenFramebuffers(1, &readFramebuffer);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl.glBlitFramebuffer(0, 0, textureWidth, textureHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glDeleteFramebuffers(1, &readFramebuffer);
}

OrvelHostEntries& GetHostEntries() { return Entries(); }

OrvelHostEntries MakeHostStandInEntries()
{
    OrvelHostEntries entries;
    InstallStandIns(entries);
    return entries;
}
HostStandInState& GetHostStandIn() { return StandIn(); }

void ResetHostEntries()
{
    InstallStandIns(Entries());
    const int live = StandIn().liveSurfaces;
    StandIn() = HostStandInState{};
    StandIn().liveSurfaces = live;
}
