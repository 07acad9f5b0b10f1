// Material property changes and pass set-up on the OpenGL ES 2.0 device (llvmpipe): SetFloat of a property a
// render state reads (the main state key is recomputed and its states prepared), of a property no state reads
// (no key work), and a bare PropertySheet::SetFloat; then SetPass per draw, alternating two materials that
// differ in colour and culling, against the bare OpenGL ES calls of the same changes.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <memory>
#include <string>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Support/GLTestProgram.h"

using Orvel::Material;

namespace
{
const int kDraws = 1000;

const char* const kShaderText = R"(Shader "Bench/Material" {
    Properties {
        _Color ("Colour", Color) = (1, 1, 1, 1)
        _Cull ("Cull", Float) = 2
        _Other ("Other", Float) = 0
    }
    SubShader { Pass { Cull [_Cull] Color [_Color] } }
})";

struct Fixture
{
    std::unique_ptr<GfxDeviceGLES20> device;
    Shader* shader = nullptr;
    Material* materials[2] = {nullptr, nullptr};
    int cull = -1, other = -1, color = -1;
    std::string error;

    Fixture()
    {
        device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64));
        if (device == nullptr)
        {
            error = "no OpenGL ES context";
            return;
        }
        static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        device->SetProjectionMatrix(identity);
        device->SetViewMatrix(identity);
        device->SetViewport(0, 0, 64, 64);
        SetGfxDevice(device.get());
        StartEngineForTests();
        cull = Vitrail::FastPropertyName("_Cull").index;
        other = Vitrail::FastPropertyName("_Other").index;
        color = Vitrail::FastPropertyName("_Color").index;
        shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        if (!shader->SetScriptAndReparse(kShaderText))
        {
            error = "the benchmark shader did not parse";
            return;
        }
        for (int i = 0; i < 2; ++i)
        {
            materials[i] = Material::CreateMaterial(shader, 0);
            materials[i]->SetColor(color, i == 0 ? ColorRGBAf(1, 0, 0, 1) : ColorRGBAf(0, 1, 0, 1));
            materials[i]->SetFloat(cull, i == 0 ? 2.0F : 0.0F);
        }
    }
    ~Fixture()
    {
        if (device == nullptr)
            return;
        StopEngineForTests();
        SetGfxDevice(nullptr);
    }
    bool Usable(benchmark::State& state) const
    {
        if (error.empty())
            return true;
        state.SkipWithError(error.c_str());
        return false;
    }
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_MaterialSetFloat_StateRead(benchmark::State& state)
{
    Fixture& f = GetFixture();
    if (!f.Usable(state))
        return;
    int i = 0;
    for (auto _ : state)
        f.materials[0]->SetFloat(f.cull, (++i & 1) != 0 ? 1.0F : 2.0F);
}
BENCHMARK(BM_MaterialSetFloat_StateRead);

void BM_MaterialSetFloat_Other(benchmark::State& state)
{
    Fixture& f = GetFixture();
    if (!f.Usable(state))
        return;
    int i = 0;
    for (auto _ : state)
        f.materials[0]->SetFloat(f.other, float(++i & 7));
}
BENCHMARK(BM_MaterialSetFloat_Other);

void BM_PropertySheetSetFloat(benchmark::State& state)
{
    Fixture& f = GetFixture();
    if (!f.Usable(state))
        return;
    Vitrail::PropertySheet* sheet = f.materials[0]->GetPropertySheet();
    int i = 0;
    for (auto _ : state)
        sheet->SetFloat(f.other, float(++i & 7));
}
BENCHMARK(BM_PropertySheetSetFloat);

void BM_MaterialSetPass(benchmark::State& state)
{
    Fixture& f = GetFixture();
    if (!f.Usable(state))
        return;
    f.materials[0]->SetFloat(f.cull, 2.0F);
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
            benchmark::DoNotOptimize(f.materials[i & 1]->SetPass(0, 0));
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_MaterialSetPass);

// What the device does when the two materials alternate: bind the program, set the colour, switch culling.
void BM_MaterialSetPass_BareGL(benchmark::State& state)
{
    Fixture& f = GetFixture();
    if (!f.Usable(state))
        return;
    std::string log;
    const unsigned program = LinkTestProgram(
        "attribute vec4 _glesVertex; uniform highp mat4 glstate_matrix_mvp;"
        " void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }",
        "uniform lowp vec4 _Color; void main() { gl_FragColor = _Color; }", log, {"_glesVertex"});
    if (program == 0)
    {
        state.SkipWithError(log.c_str());
        return;
    }
    const GLint location = glGetUniformLocation(program, "_Color");
    const float colors[2][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            const int k = i & 1;
            glUseProgram(program);
            glUniform4fv(location, 1, colors[k]);
            if (k == 0)
            {
                glCullFace(GL_BACK);
                glEnable(GL_CULL_FACE);
            }
            else
                glDisable(GL_CULL_FACE);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
    glDeleteProgram(program);
    f.device->ResetCachedState();
}
BENCHMARK(BM_MaterialSetPass_BareGL);
} // namespace

ORVEL_BENCHMARK_MAIN();
