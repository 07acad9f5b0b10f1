// A pooled 256 x 256 render texture borrowed, activated, cleared and handed back on the OpenGL ES 2.0 device
// over llvmpipe, beside the bare OpenGL ES calls that make, bind, clear and delete a texture and framebuffer of
// the same size each time (what rendering without the pool would cost). Both finish the clear, so the ratio of
// the two is what to read.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <GLES2/gl2.h>

#include <memory>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
const int kTempPoolEdge = 256;

// The engine's classes (registered once for the program) and the OpenGL ES 2.0 device for one benchmark; the
// pool's render textures and the device go when it ends.
struct TempPoolScene
{
    std::unique_ptr<GfxDeviceGLES20> device;

    bool Make()
    {
        static bool classesStarted = false;
        if (!classesStarted)
        {
            classesStarted = true;
            RunInitializeCallbacks();
            RegisterAllClasses();
            InitializeAllClasses();
            CallInitializeClassCallbacks();
            CallPostInitializeClassCallbacks();
        }
        device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64));
        if (device == nullptr)
            return false;
        SetGfxDevice(device.get());
        Vitrail::InitializeShaderSystem();
        return true;
    }
    ~TempPoolScene()
    {
        if (device == nullptr)
            return;
        RenderTexture::SetActive(nullptr);
        GetTempRenderTexturePool().DestroyAll();
        Vitrail::CleanupShaderSystem();
        SetGfxDevice(nullptr);
    }
};

void BM_TempPool_GetActivateRelease(benchmark::State& state)
{
    TempPoolScene scene;
    if (!scene.Make())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    const int64_t createdBefore = pool.GetCreationCount();
    for (auto _ : state)
    {
        RenderTexture* texture = pool.GetTempBuffer(kTempPoolEdge, kTempPoolEdge, kDepthFormatNone, kRTFormatARGB32,
                                                    0, TempRenderTexturePool::kReadWriteLinear, 1);
        if (texture == nullptr || !RenderTexture::SetActive(texture))
        {
            state.SkipWithError("the pool lent no render texture");
            break;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        RenderTexture::SetActive(nullptr);
        pool.ReleaseTempBuffer(texture);
    }
    // One render texture made for the whole run: every later cycle reuses it.
    state.counters["created"] = benchmark::Counter(double(pool.GetCreationCount() - createdBefore));
}
BENCHMARK(BM_TempPool_GetActivateRelease);

void BM_TempPool_BareCreateDelete(benchmark::State& state)
{
    TempPoolScene scene; // for the context only
    if (!scene.Make())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    for (auto _ : state)
    {
        GLuint texture = 0, framebuffer = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTempPoolEdge, kTempPoolEdge, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glViewport(0, 0, kTempPoolEdge, kTempPoolEdge);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
    }
}
BENCHMARK(BM_TempPool_BareCreateDelete);
} // namespace

ORVEL_BENCHMARK_MAIN()
