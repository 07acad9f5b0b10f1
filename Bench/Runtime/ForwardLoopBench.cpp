// A camera's render queues and forward loop against their floors: DrawCameraQueues building and sorting the
// queues of 5,000 visible renderers (no device, so nothing is drawn) against std::sort of 5,000 64-bit keys; and
// 1,000 quads drawn through the forward loop (and through the vertex-lit loop) on llvmpipe against a bare
// glDrawElements loop over the same quads
// (published draw-stress runs put llvmpipe near 4,096 draws in a 60 Hz frame); and 1,000 textured quads (four
// materials, each with its own texture) through the forward loop against the bare loop binding each texture
// once and drawing its quads, as the sorted queue does.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/StaticPositionMesh.h"
#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Support/GLTestProgram.h"

using namespace Orvel;

namespace
{
constexpr int kQueuedRenderers = 5000;
constexpr int kDrawnQuads = 1000;
constexpr int kTargetSize = 256;

const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// A quad of 0.2 around the origin.
const float kQuadCorners[4][3] = {{-0.1f, -0.1f, 0}, {0.1f, -0.1f, 0}, {0.1f, 0.1f, 0}, {-0.1f, 0.1f, 0}};

// A quad with texture coordinates: position (3 floats) and UV (2 floats) per corner.
const float kTexturedCorners[4][5] = {
    {-0.1f, -0.1f, 0, 0, 0}, {0.1f, -0.1f, 0, 1, 0}, {0.1f, 0.1f, 0, 1, 1}, {-0.1f, 0.1f, 0, 0, 1}};

VBO* s_QuadBuffer = nullptr;

// A renderer drawing one quad from a shared static buffer: one glDrawElements per draw. Its kind is never
// batched, so every draw takes the forward loop's full per-draw path.
class BenchQuadRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(BenchQuadRenderer, Renderer, 235)
    DECLARE_OBJECT_SERIALIZE()
public:
    BenchQuadRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(kRendererLine, label, mode) {}
    void Render(int, const VertexChannelBinding& binding) override
    {
        if (s_QuadBuffer != nullptr)
            s_QuadBuffer->DrawRange(binding, 0, 6, kPrimitiveTriangles, 0, 4);
    }
    void UpdateLocalAABB() override { m_TransformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.1f, 0.1f, 0)); }
};

template <class TransferFunction>
void BenchQuadRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void RegisterBenchQuadRenderer() { REGISTER_CLASS_CALLBACKS(BenchQuadRenderer, nullptr, nullptr, nullptr); }

template <class T>
T* Create(int32_t classID = T::kClassID)
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

GameObject* NewObject()
{
    GameObject* gameObject = Create<GameObject>();
    gameObject->AttachComponent(*Create<Transform>());
    gameObject->SetActive(true);
    return gameObject;
}

Material* ColorMaterial(const char* shaderText, float r, float g, float b, float a)
{
    Material* material = Create<Material>();
    Shader* shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader,
                                                                        kCreateObjectDefault));
    shader->SetScriptAndReparse(shaderText);
    material->SetShader(shader);
    material->SetColor(Vitrail::FastPropertyName("_Color").index, ColorRGBAf(r, g, b, a));
    return material;
}

const char kOpaqueShader[] = "Shader \"Bench/Opaque\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) }\n"
                             "SubShader { Tags { \"Queue\"=\"Geometry\" } Pass { Cull Off Color [_Color] } } }";
const char kTexturedShader[] = "Shader \"Bench/Textured\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                               "SubShader { Tags { \"Queue\"=\"Geometry\" } Pass { Cull Off "
                               "SetTexture [_MainTex] { combine texture } } } }";
const char kBlendedShader[] =
    "Shader \"Bench/Blended\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) }\n"
    "SubShader { Tags { \"Queue\"=\"Transparent\" } Pass { Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha "
    "Color [_Color] } } }";

// The engine (started once), the OpenGL ES 2.0 device on llvmpipe (shaders parse for the device that runs
// them), a camera at the origin looking along +z, the materials and the shared quad buffer; one per benchmark,
// gone with it (the device before the driver's and the program's statics).
class Stage
{
public:
    Stage()
    {
        static const bool started = (StartEngineForTests(&RegisterBenchQuadRenderer), true);
        (void)started;
        device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kTargetSize, kTargetSize));
        if (device == nullptr)
            return;
        SetGfxDevice(device.get());
        GetRenderManager().SetWindowRect(Rectf(0, 0, kTargetSize, kTargetSize));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kTargetSize, kTargetSize});
        GameObject* cameraObject = Keep(NewObject());
        camera = Create<Camera>();
        cameraObject->AttachComponent(*camera);
        camera->SetClearFlags(kCameraClearSolidColor);
        // Opaque materials in a few colours and two blended ones, as a scene of many small renderers has.
        for (int i = 0; i < 6; ++i)
            materials.push_back(ColorMaterial(kOpaqueShader, float(i) / 6, 0.5f, 1 - float(i) / 6, 1));
        materials.push_back(ColorMaterial(kBlendedShader, 0, 1, 0, 0.5f));
        materials.push_back(ColorMaterial(kBlendedShader, 1, 0, 1, 0.5f));
        // Textured materials: one 2 x 2 texture of its own colour each.
        for (int i = 0; i < 4; ++i)
        {
            Texture2D* texture = static_cast<Texture2D*>(
                Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
            texture->InitTexture(2, 2, kTexFormatRGBA32);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    texture->SetPixel(0, x, y, ColorRGBAf(float(i) / 4, 1 - float(i) / 4, 0.5f, 1));
            texture->Apply(false, false);
            textures.push_back(texture);
            Material* material = ColorMaterial(kTexturedShader, 1, 1, 1, 1);
            material->SetTexture(Vitrail::FastPropertyName("_MainTex").index, texture);
            texturedMaterials.push_back(material);
        }
        VertexBufferData textured;
        textured.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        textured.channels[kShaderChannelTexCoord0] = {0, 12, 0, 2};
        textured.streams[0] = {(1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0), 0, 20};
        textured.vertexCount = 4;
        textured.data = reinterpret_cast<const uint8_t*>(kTexturedCorners);
        textured.dataSize = sizeof(kTexturedCorners);
        texturedBuffer = device->NewVertexBuffer();
        texturedBuffer->SetStreamMode(0, VBO::kStreamModeStatic);
        texturedBuffer->SetVertexData(textured);
        texturedBuffer->SetIndexData({kQuadIndices, 6});
        s_QuadBuffer = NewStaticPositionMesh(*device, kQuadCorners, 4, kQuadIndices, 6);
    }
    ~Stage()
    {
        for (GameObject* gameObject : m_Objects)
            DestroyObjectFully(gameObject, false);
        for (Material* material : texturedMaterials)
        {
            Shader* shader = material->GetShader();
            DeleteObjectImmediately(material);
            DeleteObjectImmediately(shader);
        }
        for (Texture2D* texture : textures)
            DeleteObjectImmediately(texture);
        for (Material* material : materials)
        {
            Shader* shader = material->GetShader();
            DeleteObjectImmediately(material);
            DeleteObjectImmediately(shader);
        }
        if (device != nullptr)
        {
            device->DeleteVertexBuffer(s_QuadBuffer);
            device->DeleteVertexBuffer(texturedBuffer);
            s_QuadBuffer = nullptr;
            SetGfxDevice(nullptr);
        }
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // count renderers with their visible records, spread over the view at depths 5 to 50 (all at 10 when
    // opaqueOnly); materials picked at random (opaque only when opaqueOnly). False, the benchmark skipped,
    // without a device.
    bool Fill(benchmark::State& state, CullingOutput& output, int count, bool opaqueOnly)
    {
        return Fill(state, output, count, opaqueOnly, materials, opaqueOnly ? 2 : 0);
    }
    // The same with materials picked from a list, the last 'skipped' of them never.
    bool Fill(benchmark::State& state, CullingOutput& output, int count, bool opaqueOnly,
              const std::vector<Material*>& pool, int skipped)
    {
        if (device == nullptr)
        {
            state.SkipWithError("no OpenGL ES context");
            return false;
        }
        std::mt19937 random(17);
        std::uniform_int_distribution<int> pick(0, int(pool.size()) - 1 - skipped);
        std::uniform_real_distribution<float> depth(5, 50);
        output.cullingDone = true;
        output.visibleRenderers.ResizeUninitialized(size_t(count));
        const int columns = 40;
        for (int i = 0; i < count; ++i)
        {
            GameObject* gameObject = Keep(NewObject());
            BenchQuadRenderer* renderer = Create<BenchQuadRenderer>();
            gameObject->AttachComponent(*renderer);
            renderer->SetMaterial(pool[size_t(pick(random))], 0);
            const float z = opaqueOnly ? 10.0f : depth(random);
            // A grid over about the middle of the 60-degree view at that depth.
            const Vector3f position((float(i % columns) / columns - 0.5f) * z,
                                    (float(i / columns % 25) / 25 - 0.5f) * z, z);
            VisibleRenderer& visible = output.visibleRenderers[size_t(i)];
            visible = VisibleRenderer{};
            visible.worldMatrix.SetTranslate(position);
            visible.worldAABB = AABB(position, Vector3f(0.1f, 0.1f, 0));
            visible.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.1f, 0.1f, 0));
            visible.invScale = 1;
            visible.renderer = renderer;
            visible.lodFade = kNoLODFade;
        }
        return true;
    }

    std::unique_ptr<GfxDeviceGLES20> device;
    Camera* camera = nullptr;
    std::vector<Material*> materials;
    std::vector<Material*> texturedMaterials;
    std::vector<Texture2D*> textures;
    VBO* texturedBuffer = nullptr;

private:
    GameObject* Keep(GameObject* gameObject)
    {
        m_Objects.push_back(gameObject);
        return gameObject;
    }
    std::vector<GameObject*> m_Objects;
};

void BM_DrawCameraQueues5000Renderers(benchmark::State& state)
{
    Stage stage;
    CullingOutput output;
    if (!stage.Fill(state, output, kQueuedRenderers, false))
        return;
    CameraRenderQueues& queues = stage.camera->GetRenderQueues();
    // Without a device the loop builds and sorts everything and draws nothing.
    SetGfxDevice(nullptr);
    for (auto _ : state)
    {
        DrawCameraQueues(queues, kRenderPathForward, output, true);
        benchmark::DoNotOptimize(queues.GetOpaqueQueue().Data());
    }
    SetGfxDevice(stage.device.get());
    state.SetItemsProcessed(state.iterations() * kQueuedRenderers);
    state.counters["opaque"] = double(queues.GetOpaqueQueue().Size());
    state.counters["transparent"] = double(queues.GetTransparentQueue().Size());
}
BENCHMARK(BM_DrawCameraQueues5000Renderers)->Unit(benchmark::kMicrosecond);

// The floor: std::sort of as many plain 64-bit keys.
void BM_SortPlain5000Keys(benchmark::State& state)
{
    std::mt19937_64 random(17);
    std::vector<uint64_t> keys(kQueuedRenderers), sorted;
    for (uint64_t& key : keys)
        key = random();
    for (auto _ : state)
    {
        sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kQueuedRenderers);
}
BENCHMARK(BM_SortPlain5000Keys)->Unit(benchmark::kMicrosecond);

// The quads through the loop of the path, one draw call per quad as in the floor (which makes two OpenGL ES
// calls a quad).
void DrawQuadsThroughPath(benchmark::State& state, int path)
{
    Stage stage;
    CullingOutput output;
    if (!stage.Fill(state, output, kDrawnQuads, true))
        return;
    Camera::SetupRender(stage.camera, Camera::kRenderSetViewport);
    CameraRenderQueues& queues = stage.camera->GetRenderQueues();
    for (auto _ : state)
    {
        DrawCameraQueues(queues, path, output, true);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDrawnQuads);
    stage.device->GetLiveStats().ResetCounters();
    SetGLCallCounting(true);
    ResetGLCallCounts();
    DrawCameraQueues(queues, path, output, true);
    uint64_t calls = 0;
    for (size_t i = 0; i < kGLFunctionCount; ++i)
    {
        const uint64_t count = GetGLCallCount(GetGLFunctionName(i));
        if (count != 0 && getenv("ORVEL_FORWARD_BENCH_LIST_CALLS") != nullptr)
            fprintf(stderr, "%s %llu\n", GetGLFunctionName(i), static_cast<unsigned long long>(count));
        calls += count;
    }
    SetGLCallCounting(false);
    state.counters["draws"] = stage.device->GetLiveStats().drawCalls;
    state.counters["gl_calls_per_draw"] = double(calls) / double(kDrawnQuads);
}

void BM_ForwardLoop1000Quads(benchmark::State& state) { DrawQuadsThroughPath(state, kRenderPathForward); }
BENCHMARK(BM_ForwardLoop1000Quads)->Unit(benchmark::kMicrosecond);

// The vertex-lit loop's pass keys, sort and per-object set-up over the same quads, against the same floor.
void BM_VertexLitLoop1000Quads(benchmark::State& state) { DrawQuadsThroughPath(state, kRenderPathVertex); }
BENCHMARK(BM_VertexLitLoop1000Quads)->Unit(benchmark::kMicrosecond);


// The floor: the same quads from the same kind of buffers, one glDrawElements each with its offset, under one
// program and one state.
void BM_BareDrawElements1000Quads(benchmark::State& state)
{
    Stage stage;
    CullingOutput none;
    if (!stage.Fill(state, none, 0, true))
        return;
    std::string log;
    const GLuint program = LinkTestProgram(
        "attribute vec4 p; uniform vec4 offset; void main() { gl_Position = vec4(p.xy * 0.2 + offset.xy, 0.5, 1.0); }",
        "precision mediump float; uniform vec4 color; void main() { gl_FragColor = color; }", log, {"p"});
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kQuadCorners), kQuadCorners, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kQuadIndices), kQuadIndices, GL_STATIC_DRAW);
    glUseProgram(program);
    const GLint offset = glGetUniformLocation(program, "offset");
    glUniform4f(glGetUniformLocation(program, "color"), 1, 0.5f, 0, 1);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int q = 0; q < kDrawnQuads; ++q)
        {
            glUniform4f(offset, float(q % 40) / 20 - 1, float(q / 40) / 12.5f - 1, 0, 0);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    glDisableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    glUseProgram(0);
    glDeleteProgram(program);
    state.SetItemsProcessed(state.iterations() * kDrawnQuads);
}
BENCHMARK(BM_BareDrawElements1000Quads)->Unit(benchmark::kMicrosecond);

void BM_ForwardLoop1000TexturedQuads(benchmark::State& state)
{
    Stage stage;
    CullingOutput output;
    if (!stage.Fill(state, output, kDrawnQuads, true, stage.texturedMaterials, 0))
        return;
    VBO* plain = s_QuadBuffer;
    s_QuadBuffer = stage.texturedBuffer;
    Camera::SetupRender(stage.camera, Camera::kRenderSetViewport);
    CameraRenderQueues& queues = stage.camera->GetRenderQueues();
    for (auto _ : state)
    {
        DrawCameraQueues(queues, kRenderPathForward, output, true);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDrawnQuads);
    stage.device->GetLiveStats().ResetCounters();
    DrawCameraQueues(queues, kRenderPathForward, output, true);
    state.counters["draws"] = stage.device->GetLiveStats().drawCalls;
    s_QuadBuffer = plain;
}
BENCHMARK(BM_ForwardLoop1000TexturedQuads)->Unit(benchmark::kMicrosecond);

// The floor: the same textured quads from the same kind of buffer under one textured program, each of the four
// textures bound once and its quads drawn one glDrawElements each with its offset.
void BM_BareDrawElements1000TexturedQuads(benchmark::State& state)
{
    Stage stage;
    CullingOutput none;
    if (!stage.Fill(state, none, 0, true))
        return;
    std::string log;
    const GLuint program = LinkTestProgram(
        "attribute vec4 p; attribute vec2 uv; varying vec2 t; uniform vec4 offset;"
        "void main() { t = uv; gl_Position = vec4(p.xy * 0.2 + offset.xy, 0.5, 1.0); }",
        "precision mediump float; varying vec2 t; uniform sampler2D tex; void main() { gl_FragColor = texture2D(tex, t); }",
        log, {"p", "uv"});
    GLuint buffers[2], textures[4];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kTexturedCorners), kTexturedCorners, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kQuadIndices), kQuadIndices, GL_STATIC_DRAW);
    glGenTextures(4, textures);
    for (int i = 0; i < 4; ++i)
    {
        const uint8_t r = uint8_t(64 * i), g = uint8_t(255 - 64 * i);
        const uint8_t texels[16] = {r, g, 128, 255, r, g, 128, 255, r, g, 128, 255, r, g, 128, 255};
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glUseProgram(program);
    const GLint offset = glGetUniformLocation(program, "offset");
    glUniform1i(glGetUniformLocation(program, "tex"), 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int t = 0; t < 4; ++t)
        {
            glBindTexture(GL_TEXTURE_2D, textures[t]);
            for (int q = t; q < kDrawnQuads; q += 4)
            {
                glUniform4f(offset, float(q % 40) / 20 - 1, float(q / 40) / 12.5f - 1, 0, 0);
                glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
            }
        }
        glFinish();
    }
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(4, textures);
    glDeleteBuffers(2, buffers);
    glUseProgram(0);
    glDeleteProgram(program);
    state.SetItemsProcessed(state.iterations() * kDrawnQuads);
}
BENCHMARK(BM_BareDrawElements1000TexturedQuads)->Unit(benchmark::kMicrosecond);
} // namespace

IMPLEMENT_OBJECT_CLASS(BenchQuadRenderer)
IMPLEMENT_OBJECT_SERIALIZE(BenchQuadRenderer)

ORVEL_BENCHMARK_MAIN();
