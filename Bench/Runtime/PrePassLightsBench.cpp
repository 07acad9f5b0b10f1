// Pre-pass lighting of 50 point lights over a "Diffuse" wall on llvmpipe (OpenGL ES 3.0, 256 x 256): the camera's
// whole render on the pre-pass path (base pass, depth copy, 50 light volumes from the built-in resource file's
// spheres, each marked in the stencil first, final pass, the copy to the screen) against the floor, a bare GL
// sequence drawing the same 50 sphere volumes with one program and additive blending into a target of the same
// size; and, as a peer, the same scene drawn forward (one additive pass per light). All end with glFinish, so the
// rasterising is in the figures.
#include <GLES3/gl3.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Runtime/SceneBenchObjects.h"
#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/BuiltinTextureSlots.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Support/GLTestProgram.h"
#include "Tests/Support/SampleDataResources.h"

using namespace Orvel;

namespace
{
constexpr int kTargetSize = 256;
constexpr int kLights = 50;
constexpr float kWallDepth = 10.0f, kWallHalf = 6.0f, kLightRange = 2.0f;

using scenebench::Create;
using scenebench::NewObject;
using scenebench::ReadText;

Shader* ShaderFrom(const char* path)
{
    Shader* shader = Create<Shader>(Shader::kClassID, kMemShader);
    shader->SetScriptAndReparse(ReadText(path).c_str());
    return shader;
}

// Where light i stands: a 10 x 5 grid before the wall.
Vector3f LightPosition(int i)
{
    return Vector3f(float(i % 10 - 5) * 1.1f + 0.5f, float(i / 10 - 2) * 1.6f, kWallDepth - 1.0f);
}

// The built-in sphere the pre-pass draws the lights with (each light is taller than a quarter of the screen).
bool LightSphere(std::vector<float>& positions, std::vector<uint16_t>& indices)
{
    auto* sphere = static_cast<Mesh*>(GetBuiltinResources().GetResource(Mesh::kClassID, "icosphere.fbx"));
    if (sphere == nullptr)
        return false;
    std::vector<Vector3f> vertices(sphere->GetVertexCount());
    sphere->GetVertices(vertices.data());
    for (const Vector3f& v : vertices)
        positions.insert(positions.end(), {v.x, v.y, v.z});
    std::vector<uint32_t> triangles;
    sphere->GetTriangles(triangles);
    indices.assign(triangles.begin(), triangles.end());
    return !indices.empty();
}

// The engine, the OpenGL ES 3.0 device with pre-pass support, a camera at the origin looking along +z at a
// "Diffuse" wall and 50 point lights before it; the lighting and copy shaders under their names. One per process.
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
        SampleDataResources::WriteBundle();
        if (SampleDataResources::Written())
            resources.Install();
        DerivePrePassSupport(GetDeviceCapabilities(), 0);
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, kTargetSize, kTargetSize));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kTargetSize, kTargetSize});
        InitializeBuiltinTextureSlots();
        settings = Create<RenderSettings>();
        SetGlobalManager(kRenderSettings, settings);
        quality = Create<QualitySettings>();
        for (QualitySetting& level : quality->GetLevels())
            level.pixelLightCount = kLights;
        SetGlobalManager(kQualitySettings, quality);
        mapper = Create<ScriptMapper>();
        lighting = ShaderFrom(ORVEL_PREPASS_LIGHTING_SHADER);
        copy = ShaderFrom(ORVEL_BLIT_COPY_SHADER);
        mapper->AddShader(lighting, "Hidden/Internal-PrePassLighting");
        mapper->AddShader(copy, "Hidden/BlitCopy");
        SetGlobalManager(kScriptMapper, mapper);

        diffuse = ShaderFrom(ORVEL_DIFFUSE_SHADER);
        material = Create<Material>();
        material->SetShader(diffuse);
        wall = Create<Mesh>(Mesh::kClassID, kMemGeometry);
        wall->FinishLoad(4);
        const Vector3f vertices[4] = {{-kWallHalf, -kWallHalf, 0}, {kWallHalf, -kWallHalf, 0}, {kWallHalf, kWallHalf, 0},
                                      {-kWallHalf, kWallHalf, 0}};
        const Vector3f normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        const uint32_t triangles[6] = {0, 2, 1, 0, 3, 2};
        wall->SetVertices(vertices, 4);
        wall->SetNormals(normals, 4);
        wall->SetTriangles(triangles, 6, 0);

        GameObject* cameraObject = NewObject(objects);
        camera = Create<Camera>();
        cameraObject->AttachComponent(*camera);
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetFar(40);
        GameObject* wallObject = NewObject(objects);
        wallObject->GetTransform()->SetPosition(Vector3f(0, 0, kWallDepth));
        auto* filter = Create<MeshFilter>();
        wallObject->AttachComponent(*filter);
        filter->SetSharedMeshObject(wall);
        auto* renderer = Create<MeshRenderer>();
        wallObject->AttachComponent(*renderer);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
        Renderer::UpdatePendingRenderers();
        for (int i = 0; i < kLights; ++i)
        {
            GameObject* lightObject = NewObject(objects);
            lightObject->GetTransform()->SetPosition(LightPosition(i));
            auto* light = Create<Light>();
            lightObject->AttachComponent(*light);
            light->SetType(kLightPoint);
            light->SetRange(kLightRange);
            light->SetRenderMode(kLightRenderPixel);
            light->TransformChanged();
        }
    }
    ~Stage()
    {
        RenderTexture::SetActive(nullptr);
        GetTempRenderTexturePool().DestroyAll();
        for (GameObject* gameObject : objects)
            DestroyObjectFully(gameObject, false);
        for (Object* object : std::vector<Object*>{wall, material, diffuse})
            DeleteObjectImmediately(object);
        SetGlobalManager(kScriptMapper, nullptr);
        for (Object* object : std::vector<Object*>{mapper, lighting, copy})
            DeleteObjectImmediately(object);
        SetGlobalManager(kQualitySettings, nullptr);
        DeleteObjectImmediately(quality);
        SetGlobalManager(kRenderSettings, nullptr);
        DeleteObjectImmediately(settings);
        if (device != nullptr)
        {
            resources.Uninstall();
            SampleDataResources::DeleteBundle();
            CleanupBuiltinTextures();
            SetGfxDevice(nullptr);
        }
    }
    bool Ready() const
    {
        return device != nullptr && GetDeviceCapabilities().supportsPrePassLighting &&
               GetBuiltinResources().GetResource(Mesh::kClassID, "icosphere.fbx") != nullptr;
    }
    // One render of the camera on the path; the draw calls it made.
    int Render(int path)
    {
        camera->SetRenderingPath(path);
        const int before = device->GetLiveStats().drawCalls;
        GetRenderManager().RenderCameras();
        glFinish();
        return device->GetLiveStats().drawCalls - before;
    }

    std::unique_ptr<GfxDeviceGLES> device;
    SampleDataResources resources;
    RenderSettings* settings = nullptr;
    QualitySettings* quality = nullptr;
    ScriptMapper* mapper = nullptr;
    Shader* lighting = nullptr;
    Shader* copy = nullptr;
    Shader* diffuse = nullptr;
    Orvel::Material* material = nullptr;
    Mesh* wall = nullptr;
    Camera* camera = nullptr;
    std::vector<GameObject*> objects;
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

void RenderOnPath(benchmark::State& state, int path)
{
    Stage& stage = TheStage();
    if (!stage.Ready())
    {
        state.SkipWithError("no OpenGL ES 3.0 context with pre-pass support, or no built-in light meshes");
        return;
    }
    int draws = 0;
    for (auto _ : state)
        draws = stage.Render(path);
    state.counters["draws"] = draws;
}

void BM_PrePassOf50PointLights(benchmark::State& state) { RenderOnPath(state, 2); }
BENCHMARK(BM_PrePassOf50PointLights)->Unit(benchmark::kMillisecond);

void BM_ForwardOf50PointLights_Peer(benchmark::State& state) { RenderOnPath(state, 1); }
BENCHMARK(BM_ForwardOf50PointLights_Peer)->Unit(benchmark::kMillisecond);

// The floor: a colour texture of the same size in its own framebuffer, one program, the built-in sphere in static
// buffers, and per light one matrix upload and one glDrawElements under additive blending.
void BM_Bare50SphereVolumesGL_Floor(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.Ready())
    {
        state.SkipWithError("no OpenGL ES 3.0 context with pre-pass support, or no built-in light meshes");
        return;
    }
    std::vector<float> positions;
    std::vector<uint16_t> indices;
    LightSphere(positions, indices);
    GLuint color = 0, framebuffer = 0, vertices = 0, elements = 0;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTargetSize, kTargetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glGenBuffers(1, &vertices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positions.size() * sizeof(float)), positions.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &elements);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    std::string log;
    const GLuint program = LinkTestProgram(
        "attribute vec4 p; uniform mat4 mvp; void main() { gl_Position = mvp * p; }",
        "precision mediump float; void main() { gl_FragColor = vec4(0.1); }", log, {"p"});
    if (program == 0)
    {
        state.SkipWithError(log.c_str());
        return;
    }
    const GLint mvp = glGetUniformLocation(program, "mvp");
    stage.camera->SetRenderingPath(2);
    const Matrix4x4f viewProjection = stage.camera->GetProjectionMatrix() * stage.camera->GetWorldToCameraMatrix();
    std::vector<Matrix4x4f> models;
    for (int i = 0; i < kLights; ++i)
    {
        Matrix4x4f model;
        model.SetTranslate(LightPosition(i));
        Matrix4x4f scale;
        scale.SetScale(Vector3f(kLightRange, kLightRange, kLightRange));
        models.push_back(viewProjection * model * scale);
    }
    for (auto _ : state)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, kTargetSize, kTargetSize);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
        for (const Matrix4x4f& matrix : models)
        {
            glUniformMatrix4fv(mvp, 1, GL_FALSE, matrix.GetPtr());
            glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteProgram(program);
    glDeleteBuffers(1, &elements);
    glDeleteBuffers(1, &vertices);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &color);
    // The engine's device state no longer matches what the driver holds.
    stage.device->ResetCachedState();
}
BENCHMARK(BM_Bare50SphereVolumesGL_Floor)->Unit(benchmark::kMillisecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
