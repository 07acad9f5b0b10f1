// The full-screen copy on llvmpipe (OpenGL ES 3.0 device): Graphics::Blit of a 1024 x 1024 render texture into
// another through the engine's copy material, against a bare glBlitFramebuffer between two framebuffers of the
// same size (the driver's own copy, the floor). Each iteration finishes the driver.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Rendering/Blit.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
constexpr int kBlitSide = 1024;

// The engine's copy shader under its name, as the built-in resources give it to the player.
bool ProvideBlitCopyShader()
{
    std::ifstream in(std::string(ORVEL_SOURCE_DIR) + "/Tools/ShaderSources/BlitCopy.shader");
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().empty())
        return false;
    auto* mapper = static_cast<ScriptMapper*>(
        Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    mapper->AddShader(shader, "Hidden/BlitCopy");
    shader->SetScriptAndReparse(text.str());
    SetGlobalManager(kScriptMapper, mapper);
    return GetBlitCopyMaterial() != nullptr;
}

RenderTexture* MakeTarget()
{
    auto* texture = static_cast<RenderTexture*>(
        Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->SetWidth(kBlitSide);
    texture->SetHeight(kBlitSide);
    texture->SetDepthFormat(0);
    texture->Create();
    return texture;
}

void BM_GraphicsBlit1024(benchmark::State& state)
{
    StartEngineForTests();
    std::unique_ptr<GfxDeviceGLES30> device(GfxDeviceGLES30::Create(64, 64));
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    SetGfxDevice(device.get());
    if (!ProvideBlitCopyShader())
    {
        state.SkipWithError("the copy shader did not load");
        SetGfxDevice(nullptr);
        return;
    }
    RenderTexture* source = MakeTarget();
    RenderTexture* destination = MakeTarget();
    for (auto _ : state)
    {
        Graphics::Blit(source, destination);
        GetGL().glFinish();
    }
    RenderTexture::SetActive(nullptr);
    DeleteObjectImmediately(source);
    DeleteObjectImmediately(destination);
    SetGfxDevice(nullptr);
}

// Two colour textures of the same size, each a framebuffer's attachment, in the device's context.
void BM_BareFramebufferBlit1024(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES30> device(GfxDeviceGLES30::Create(64, 64));
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    const GLFunctions& gl = GetGL();
    GLuint textures[2] = {}, framebuffers[2] = {};
    gl.glGenTextures(2, textures);
    gl.glGenFramebuffers(2, framebuffers);
    for (int i = 0; i < 2; ++i)
    {
        gl.glBindTexture(GL_TEXTURE_2D, textures[i]);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kBlitSide, kBlitSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[i]);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[i], 0);
    }
    for (auto _ : state)
    {
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
        gl.glBlitFramebuffer(0, 0, kBlitSide, kBlitSide, 0, 0, kBlitSide, kBlitSide, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.glFinish();
    }
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glDeleteFramebuffers(2, framebuffers);
    gl.glDeleteTextures(2, textures);
}
} // namespace

BENCHMARK(BM_GraphicsBlit1024)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BareFramebufferBlit1024)->Unit(benchmark::kMicrosecond)->UseRealTime();

ORVEL_BENCHMARK_MAIN();
