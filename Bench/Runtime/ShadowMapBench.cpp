// A directional light's 2048 x 2048 shadow map of 500 cubes on llvmpipe (OpenGL ES 3.0): RenderShadowMap with
// its caster cull and collection, split fit, sort and caster passes, against the floor, a bare depth-only GL
// sequence drawing the same cube 500 times with the same light matrices into a framebuffer of the same size and
// depth format. Both end with glFinish, so the rasterising is in the figure.
#include <GLES3/gl3.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Runtime/SceneBenchObjects.h"
#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/ShadowMaps.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/BuiltinTextureSlots.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Tests/Support/CubeFaces.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Support/GLTestProgram.h"

using namespace Orvel;

namespace
{
// A 512-pixel camera asks the sun for 2048 pixels (the next power of two above 3.8 x its edge).
constexpr int kTargetSize = 512;
constexpr int kCubesX = 25, kCubesY = 20;
constexpr float kCubeHalf = 0.3f;

using scenebench::Create;
using scenebench::NewObject;
using scenebench::ReadText;

// The cube as the mesh holds it, and its positions and 16-bit indices for the floor's buffers.
void MakeCube(Mesh& mesh, std::vector<Vector3f>& positions, std::vector<uint16_t>& indices)
{
    std::vector<Vector3f> normals;
    std::vector<uint32_t> triangles;
    AppendCubeFaces(kCubeHalf, positions, normals, triangles);
    indices.assign(triangles.begin(), triangles.end());
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    mesh.SetNormals(normals.data(), uint32_t(normals.size()));
    mesh.SetTriangles(triangles.data(), uint32_t(triangles.size()), 0);
}

// The engine, the OpenGL ES 3.0 device, a camera at the origin looking along +z, 500 "Diffuse" cubes in a
// 25 x 20 wall before it and a hard-shadowed sun turned 30 degrees down and 45 across; the camera's cull done
// once. One per process (the device before the driver's statics).
class Stage
{
public:
    Stage()
    {
        StartEngineForTests(nullptr);
        device.reset(GfxDeviceGLES30::Create(kTargetSize, kTargetSize));
        if (device == nullptr)
            return;
        SetGfxDevice(device.get());
        GetRenderManager().SetWindowRect(Rectf(0, 0, kTargetSize, kTargetSize));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kTargetSize, kTargetSize});
        InitializeBuiltinTextureSlots();
        settings = Create<RenderSettings>();
        SetGlobalManager(kRenderSettings, settings);
        quality = Create<QualitySettings>();
        for (QualitySetting& level : quality->GetLevels())
        {
            level.shadows = 1;
            level.shadowDistance = 60;
            level.shadowCascades = 1;
            level.pixelLightCount = 4;
        }
        SetGlobalManager(kQualitySettings, quality);

        shader = Create<Shader>(Shader::kClassID, kMemShader);
        shader->SetScriptAndReparse(ReadText(ORVEL_DIFFUSE_SHADER).c_str());
        material = Create<Material>();
        material->SetShader(shader);
        cube = Create<Mesh>(Mesh::kClassID, kMemGeometry);
        cube->FinishLoad(4);
        MakeCube(*cube, positions, indices);

        GameObject* cameraObject = NewObject(objects);
        camera = Create<Camera>();
        cameraObject->AttachComponent(*camera);
        camera->SetFar(80);
        for (int y = 0; y < kCubesY; ++y)
            for (int x = 0; x < kCubesX; ++x)
            {
                GameObject* gameObject = NewObject(objects);
                const Vector3f at(float(x - kCubesX / 2) * 0.9f, float(y - kCubesY / 2) * 0.9f, 14.0f + float(x % 5));
                gameObject->GetTransform()->SetPosition(at);
                cubeWorld.push_back(at);
                auto* filter = Create<MeshFilter>();
                gameObject->AttachComponent(*filter);
                filter->SetSharedMeshObject(cube);
                auto* renderer = Create<MeshRenderer>();
                gameObject->AttachComponent(*renderer);
                renderer->SetMaterialCount(1);
                renderer->SetMaterial(material, 0);
            }
        Renderer::UpdatePendingRenderers();
        GameObject* sunObject = NewObject(objects);
        sun = Create<Light>();
        sunObject->AttachComponent(*sun);
        sun->SetType(kLightDirectional);
        sun->GetShadowsForWrite().m_Type = kShadowHard;
        sun->GetShadowsForWrite().m_Resolution = 3;
        sunObject->GetTransform()->SetLocalEulerAngles(Vector3f(30, 45, 0));
        sun->TransformChanged();
        Camera::Cull(camera, output);
        for (const Vector3f& at : cubeWorld)
        {
            receivers.Encapsulate(at - Vector3f(kCubeHalf, kCubeHalf, kCubeHalf));
            receivers.Encapsulate(at + Vector3f(kCubeHalf, kCubeHalf, kCubeHalf));
        }
    }
    ~Stage()
    {
        RenderTexture::SetActive(nullptr);
        GetTempRenderTexturePool().DestroyAll();
        for (GameObject* gameObject : objects)
            DestroyObjectFully(gameObject, false);
        DeleteObjectImmediately(cube);
        DeleteObjectImmediately(material);
        DeleteObjectImmediately(shader);
        SetGlobalManager(kQualitySettings, nullptr);
        DeleteObjectImmediately(quality);
        SetGlobalManager(kRenderSettings, nullptr);
        DeleteObjectImmediately(settings);
        if (device != nullptr)
        {
            CleanupBuiltinTextures();
            SetGfxDevice(nullptr);
        }
    }
    bool Ready() const { return device != nullptr && !output.visibleLights.lights.Empty(); }
    // One map: its size and the light's world-to-clip matrix (the map matrix without its scale and bias).
    RenderTexture* RenderMap(Matrix4x4f& worldToClip)
    {
        Matrix4x4f matrices[4];
        RenderTexture* map = RenderShadowMap(*camera, output, output.visibleLights.lights[0], receivers, matrices);
        Matrix4x4f unbias;
        unbias.SetIdentity();
        for (int row = 0; row < 3; ++row)
        {
            unbias.Get(row, row) = 2;
            unbias.Get(row, 3) = -1;
        }
        worldToClip = unbias * matrices[0];
        return map;
    }

    std::unique_ptr<GfxDeviceGLES> device;
    RenderSettings* settings = nullptr;
    QualitySettings* quality = nullptr;
    Shader* shader = nullptr;
    Orvel::Material* material = nullptr;
    Mesh* cube = nullptr;
    Camera* camera = nullptr;
    Light* sun = nullptr;
    std::vector<GameObject*> objects;
    std::vector<Vector3f> cubeWorld;
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;
    CullingOutput output;
    MinMaxBox receivers;
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

void BM_ShadowMap2048Of500Cubes(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.Ready())
    {
        state.SkipWithError("no OpenGL ES 3.0 context or no visible sun");
        return;
    }
    int size = 0, draws = 0;
    for (auto _ : state)
    {
        Matrix4x4f worldToClip;
        const int before = stage.device->GetLiveStats().drawCalls;
        RenderTexture* map = stage.RenderMap(worldToClip);
        draws = stage.device->GetLiveStats().drawCalls - before;
        glFinish();
        if (map == nullptr)
        {
            state.SkipWithError("no shadow map");
            return;
        }
        size = map->GetWidth();
        GetTempRenderTexturePool().ReleaseTempBuffer(map);
    }
    state.counters["size"] = size;
    state.counters["draws"] = draws;
}
BENCHMARK(BM_ShadowMap2048Of500Cubes)->Unit(benchmark::kMillisecond);

// The floor: a 2048 x 2048 16-bit depth texture in its own framebuffer, one depth-only program, the cube's
// positions and indices in static buffers, and per cube one matrix upload and one glDrawElements.
void BM_BareDepthOnlyGL_Floor(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.Ready())
    {
        state.SkipWithError("no OpenGL ES 3.0 context or no visible sun");
        return;
    }
    Matrix4x4f worldToClip;
    RenderTexture* probe = stage.RenderMap(worldToClip);
    const int size = probe != nullptr ? probe->GetWidth() : 2048;
    if (probe != nullptr)
        GetTempRenderTexturePool().ReleaseTempBuffer(probe);
    GLuint depth = 0, framebuffer = 0, vertices = 0, elements = 0;
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glGenBuffers(1, &vertices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stage.positions.size() * sizeof(Vector3f)), stage.positions.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &elements);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(stage.indices.size() * sizeof(uint16_t)), stage.indices.data(),
                 GL_STATIC_DRAW);
    std::string log;
    const GLuint program = LinkTestProgram(
        "attribute vec4 p; uniform mat4 mvp; void main() { gl_Position = mvp * p; }",
        "precision mediump float; void main() { gl_FragColor = vec4(1.0); }", log, {"p"});
    if (program == 0)
    {
        state.SkipWithError(log.c_str());
        return;
    }
    const GLint mvp = glGetUniformLocation(program, "mvp");
    std::vector<Matrix4x4f> models;
    for (const Vector3f& at : stage.cubeWorld)
    {
        Matrix4x4f model;
        model.SetTranslate(at);
        models.push_back(worldToClip * model);
    }
    for (auto _ : state)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, size, size);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glClearDepthf(1);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
        for (const Matrix4x4f& matrix : models)
        {
            glUniformMatrix4fv(mvp, 1, GL_FALSE, matrix.GetPtr());
            glDrawElements(GL_TRIANGLES, GLsizei(stage.indices.size()), GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteProgram(program);
    glDeleteBuffers(1, &elements);
    glDeleteBuffers(1, &vertices);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &depth);
    state.counters["size"] = size;
}
BENCHMARK(BM_BareDepthOnlyGL_Floor)->Unit(benchmark::kMillisecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
