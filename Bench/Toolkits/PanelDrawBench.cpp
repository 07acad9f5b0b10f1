// A panel of N sprites from one atlas drawn by the UI toolkit against one bare draw of the same quads. The
// toolkit's frame: the panel's update and late update (with one sprite recoloured every frame, so the panel
// batches its widgets again and uploads the draw call's mesh, or with nothing changed), the camera's cull and
// render on the OpenGL ES 2.0 device over llvmpipe, and a finish. The floor: a clear, the same N textured,
// vertex-coloured, blended quads of the same sizes through one raw program in one buffer (refilled every frame
// when the toolkit's is), one draw, and a finish. The counter is the device's draw calls of the toolkit's frame.
#include <benchmark/benchmark.h>
#include <GLES2/gl2.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Bench/BareQuadProgram.h"
#include "Bench/BenchMain.h"
#include "Bench/Toolkits/OrthoBenchScreen.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;

constexpr int kPanelScreen = 640;
constexpr int kPanelSpriteSide = 24;  // pixels, one unit a pixel
constexpr int kPanelSpriteStep = 20;  // neighbours overlap by 4 pixels: blending matters

struct PanelScene
{
    std::unique_ptr<GfxDeviceGLES20> device;
    Ref<PexaPanel> panel;
    std::vector<Ref<PexaSprite>> sprites;
    int drawCalls = 0;
};

std::string PanelShaderText()
{
    std::ifstream in(std::string(ORVEL_PEXA_SHADER_DIR) + "/PexaPlainColored.shader");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The grid position of sprite i of count, centred on the screen.
void GridPlace(int i, int count, float& x, float& y)
{
    int columns = 1;
    while (columns * columns < count)
        ++columns;
    const float half = static_cast<float>((columns - 1) * kPanelSpriteStep) / 2.0f;
    x = static_cast<float>((i % columns) * kPanelSpriteStep) - half;
    y = static_cast<float>((i / columns) * kPanelSpriteStep) - half;
}

pexabench::Engine& PanelEngine()
{
    static pexabench::Engine engine("panel-draw-bench");
    return engine;
}

// The device, shader, camera and atlas once for the program; a panel of count sprites made for each count (a
// negative count keeps the panel there is).
PanelScene* Scene(int count)
{
    static PanelScene& scene = *new PanelScene();  // kept to the end of the program, as the engine is
    static Ref<PexaAtlas> atlas;
    static int madeCount = 0;
    pexabench::Engine& engine = PanelEngine();
    if (scene.device == nullptr)
    {
        if (!pexabench::StartOrthoScreen(scene.device, kPanelScreen, PanelShaderText(), "Pexa/Plain Colored"))
            return nullptr;

        Ref<System::String> plainName = System::String::New("Pexa/Plain Colored");
        Ref<Script::Shader> plain = Script::Shader::Find(plainName);
        if (plain == nullptr)
            return nullptr;
        // A 16 x 16 white atlas with one sprite over all of it.
        Ref<Script::Texture2D> texture = managed::New<Script::Texture2D>(16, 16);
        Ref<managed::Array<Script::Color>> texels = managed::Array<Script::Color>::New(16 * 16);
        for (int32_t i = 0; i < 16 * 16; ++i)
            (*texels)[i] = Script::Color(1, 1, 1, 1);
        texture->SetPixels(texels);
        texture->Apply();
        Ref<Script::GameObject> atlasObject = managed::New<Script::GameObject>(System::String::New("Atlas"));
        atlas = atlasObject->AddComponent<PexaAtlas>();
        Ref<PexaAtlasSprite> cell = managed::New<PexaAtlasSprite>();
        cell->name = System::String::New("cell");
        cell->SetRect(0, 0, 16, 16);
        atlas->spriteList->Add(cell);
        atlas->material = managed::New<Script::Material>(plain.Get());
        atlas->material->set_mainTexture(texture.Get());
    }
    if (madeCount == count || count < 0)
        return &scene;
    if (scene.panel != nullptr)
    {
        Ref<Script::GameObject> old = scene.panel->get_gameObject();
        Script::Object::DestroyImmediate(old.Get());
        scene.sprites.clear();
        engine.Frame();
    }
    Ref<Script::GameObject> panelObject = managed::New<Script::GameObject>(System::String::New("Panel"));
    scene.panel = panelObject->AddComponent<PexaPanel>();
    Ref<Script::Transform> parent = panelObject->get_transform();
    Ref<System::String> cellName = System::String::New("cell");
    for (int i = 0; i < count; ++i)
    {
        Ref<Script::GameObject> go = managed::New<Script::GameObject>(System::String::New("Sprite"));
        Ref<Script::Transform> t = go->get_transform();
        t->set_parent(parent.Get());
        float x = 0.0f, y = 0.0f;
        GridPlace(i, count, x, y);
        t->set_localPosition(Script::Vector3(x, y, 0.0f));
        Ref<PexaSprite> sprite = go->AddComponent<PexaSprite>();
        sprite->set_atlas(atlas.Get());
        sprite->set_spriteName(cellName.Get());
        sprite->SetDimensions(kPanelSpriteSide, kPanelSpriteSide);
        sprite->set_color(Script::Color(1.0f, static_cast<float>(i % 7) / 7.0f, 0.5f, 0.8f));
        scene.sprites.push_back(sprite);
    }
    engine.Frame();
    engine.Frame();
    Renderer::UpdatePendingRenderers();
    scene.device->ResetFrameStats();
    GetRenderManager().RenderCameras();
    scene.drawCalls = scene.device->GetLiveStats().drawCalls;
    // The first sprite's centre shows its colour over the clear (red full, blue between), or nothing was drawn.
    float x = 0.0f, y = 0.0f;
    GridPlace(0, count, x, y);
    uint8_t rgba[4] = {};
    if (!scene.device->ReadPixelsRGBA(static_cast<int>(x) + kPanelScreen / 2, static_cast<int>(y) + kPanelScreen / 2, 1, 1,
                                      rgba) ||
        rgba[0] < 150)
        scene.drawCalls = 0;
    madeCount = count;
    return &scene;
}

void PanelFrame(PanelScene& scene, bool change, int frame)
{
    if (change)
    {
        Ref<PexaSprite> sprite = scene.sprites[static_cast<size_t>(frame) % scene.sprites.size()];
        sprite->set_color(Script::Color(static_cast<float>(frame % 5) / 5.0f, 1.0f, 0.5f, 0.8f));
    }
    PanelEngine().Frame();
    Renderer::UpdatePendingRenderers();
    GetRenderManager().RenderCameras();
    scene.device->WaitForGpuIdle();
}
} // namespace

static void BM_PanelDrawnByTheToolkit(benchmark::State& state)
{
    PanelScene* scene = Scene(static_cast<int>(state.range(0)));
    if (scene == nullptr || scene->drawCalls == 0)
    {
        state.SkipWithError("no OpenGL ES device, or the panel drew nothing");
        return;
    }
    const bool change = state.range(1) != 0;
    int frame = 0;
    for (auto _ : state)
        PanelFrame(*scene, change, ++frame);
    state.counters["draws"] = scene->drawCalls;
}
BENCHMARK(BM_PanelDrawnByTheToolkit)
    ->ArgNames({"widgets", "changed"})
    ->Args({100, 0})->Args({100, 1})->Args({1000, 0})->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

struct FloorVertex
{
    float x, y, u, v;
    uint8_t rgba[4];
};

static void BM_PanelQuadsOneBareDraw(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PanelScene* scene = Scene(-1);  // the device's context, which the floor draws on after the toolkit's frames
    if (scene == nullptr)
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    std::string log;
    const unsigned program = bench::LinkBareQuadProgram(log);
    if (program == 0)
    {
        state.SkipWithError(log.c_str());
        return;
    }
    std::vector<FloorVertex> quads;
    std::vector<uint16_t> indices;
    const float toClip = 2.0f / kPanelScreen;
    const float half = kPanelSpriteSide / 2.0f;
    for (int i = 0; i < count; ++i)
    {
        float x = 0.0f, y = 0.0f;
        GridPlace(i, count, x, y);
        const uint8_t shade = static_cast<uint8_t>(255 * (i % 7) / 7);
        const float l = (x - half) * toClip, r = (x + half) * toClip, b = (y - half) * toClip, t = (y + half) * toClip;
        const FloorVertex corners[4] = {{l, b, 0, 0, {255, shade, 128, 204}},
                                        {l, t, 0, 1, {255, shade, 128, 204}},
                                        {r, t, 1, 1, {255, shade, 128, 204}},
                                        {r, b, 1, 0, {255, shade, 128, 204}}};
        quads.insert(quads.end(), corners, corners + 4);
        const uint16_t first = static_cast<uint16_t>(i * 4);
        for (uint16_t corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(first + corner));
    }
    std::vector<uint8_t> pixels(16 * 16 * 4, 255);
    GLuint texture = 0, buffers[2] = {};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    const GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(quads.size() * sizeof(FloorVertex));
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, quads.data(), GL_DYNAMIC_DRAW);
    glUseProgram(program);
    glViewport(0, 0, kPanelScreen, kPanelScreen);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(FloorVertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FloorVertex), reinterpret_cast<const void*>(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FloorVertex), reinterpret_cast<const void*>(16));
    for (GLuint attribute = 0; attribute < 3; ++attribute)
        glEnableVertexAttribArray(attribute);
    const bool refill = state.range(1) != 0;
    for (auto _ : state)
    {
        glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (refill)
            glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, quads.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
    for (GLuint attribute = 0; attribute < 3; ++attribute)
        glDisableVertexAttribArray(attribute);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    glUseProgram(0);
    // The device's cached state no longer matches the context: every floor runs after the toolkit's frames.
    state.counters["draws"] = 1;
}
BENCHMARK(BM_PanelQuadsOneBareDraw)
    ->ArgNames({"widgets", "changed"})
    ->Args({100, 0})->Args({100, 1})->Args({1000, 0})->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

ORVEL_BENCHMARK_MAIN();
