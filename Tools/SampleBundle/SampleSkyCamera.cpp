#include "Tools/SampleBundle/SampleSkyCamera.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleskycamera
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kMeshClass = 43;
constexpr int32_t kSkyboxClass = 45;
constexpr int32_t kRenderTextureClass = 84;

constexpr int32_t kSkyMaterial = kFirstLocalID + 2;
constexpr int32_t kSkyTexture = kFirstLocalID + 3;
constexpr int32_t kQuadMaterial = kFirstLocalID + 4;
constexpr int32_t kQuadMesh = kFirstLocalID + 5;
constexpr int32_t kSkyCamera = kFirstLocalID + 6;  // game object, transform, camera, skybox
constexpr int32_t kSkyQuad = kFirstLocalID + 10;   // game object, transform, mesh filter, mesh renderer
constexpr int32_t kLitCamera = kFirstLocalID + 14; // game object, transform, camera
constexpr int kSkyTextureSize = 64;

std::vector<uint8_t> GameObject(const std::vector<std::pair<int32_t, int32_t>>& components, const char* name)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(components.size()));
    for (const auto& [classID, pathID] : components)
        body.Int32(classID).PPtr(0, pathID);
    body.UInt32Value(0).String(name).Int16(0).Bool(true);
    return body.Bytes();
}

std::vector<uint8_t> Transform(int32_t gameObject, const float position[3], const float rotation[4])
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(rotation[0]).Float(rotation[1]).Float(rotation[2]).Float(rotation[3]);
    body.Float(position[0]).Float(position[1]).Float(position[2]);
    body.Float(1).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

struct CameraSetup
{
    uint32_t clearFlags;
    float clear[3];
    float viewport[4];
    float fieldOfView;
    float depth;
    uint32_t cullingMask;
    int32_t renderingPath;
    int32_t targetTexture;
};

std::vector<uint8_t> Camera(int32_t gameObject, const CameraSetup& setup)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(setup.clearFlags);
    body.Float(setup.clear[0]).Float(setup.clear[1]).Float(setup.clear[2]).Float(1.0f);
    for (float edge : setup.viewport)
        body.Float(edge);
    body.Float(0.3f).Float(100.0f).Float(setup.fieldOfView).Bool(false).Align();
    body.Float(5.0f).Float(setup.depth).UInt32Value(setup.cullingMask);
    body.Int32(setup.renderingPath).PPtr(0, setup.targetTexture).UInt32Value(0);
    body.Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

std::vector<uint8_t> Material(const char* name, int32_t shader, int32_t texture)
{
    ObjectBodyWriter body;
    body.String(name).PPtr(0, shader).Int32(0).Int32(-1); // no keywords, the shader's queue
    if (texture != 0)
        body.Int32(1).String("_MainTex").PPtr(0, texture).Float(1).Float(1).Float(0).Float(0);
    else
        body.Int32(0);
    body.Int32(0).Int32(0); // no floats, no colours
    return body.Bytes();
}

std::vector<uint8_t> SkyTexture()
{
    std::vector<uint8_t> bytes;
    Object* object = Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return bytes;
    RenderTexture& texture = *static_cast<RenderTexture*>(object);
    texture.Reset();
    texture.SetName("Sky View");
    texture.SetWidth(kSkyTextureSize);
    texture.SetHeight(kSkyTextureSize);
    texture.SetDepthFormat(kDepthFormat24);
    WriteObjectToMemory(texture, bytes, 0);
    DeleteObjectImmediately(object);
    return bytes;
}

// A square facing the main camera, the texture upright on it.
std::vector<uint8_t> QuadMesh()
{
    char text[512];
    const float h = kSkyQuadHalfSize;
    std::snprintf(text, sizeof text,
                  "name Sky View Quad\ncompression 0\n"
                  "v %g %g 0\nuv 0 0\nv %g %g 0\nuv 0 1\nv %g %g 0\nuv 1 1\nv %g %g 0\nuv 1 0\n"
                  "tri 0 1 2\ntri 0 2 3\n",
                  double(-h), double(-h), double(-h), double(h), double(h), double(h), double(h), double(-h));
    std::vector<uint8_t> mesh;
    std::string error;
    if (!MeshFixtureBody(text, 0, mesh, error))
        std::fprintf(stderr, "orvel-sample-bundle: the sky view quad: %s\n", error.c_str());
    return mesh;
}

std::vector<uint8_t> Skybox(int32_t gameObject, int32_t material)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.PPtr(0, material);
    return body.Bytes();
}
} // namespace

bool AddSkyCameraObjects(SerializedFileWriter& file)
{
    const std::vector<uint8_t> texture = SkyTexture();
    const std::vector<uint8_t> quad = QuadMesh();
    if (texture.empty() || quad.empty())
        return false;
    file.AddObject(kSkyMaterial, kMaterialClass, Material("Sky Faces", kSkyShaderLocalID, 0));
    file.AddObject(kSkyTexture, kRenderTextureClass, texture);
    file.AddObject(kQuadMaterial, kMaterialClass, Material("Sky View", kQuadShaderLocalID, kSkyTexture));
    file.AddObject(kQuadMesh, kMeshClass, quad);

    const float origin[3] = {0, 0, 0};
    const float upright[4] = {0, 0, 0, 1};
    const double halfYaw = kSkyYawDegrees * M_PI / 360.0;
    const float turned[4] = {0, float(std::sin(halfYaw)), 0, float(std::cos(halfYaw))};
    file.AddObject(kSkyCamera + 0, kGameObjectClass,
                   GameObject({{kTransformClass, kSkyCamera + 1}, {kCameraClass, kSkyCamera + 2},
                               {kSkyboxClass, kSkyCamera + 3}},
                              "SkyCamera"));
    file.AddObject(kSkyCamera + 1, kTransformClass, Transform(kSkyCamera + 0, origin, turned));
    // Only the sky: it clears with the skybox and sees no layer.
    const CameraSetup sky = {1, {0, 0, 0}, {0, 0, 1, 1}, 60.0f, -2.0f, 0u, -1, kSkyTexture};
    file.AddObject(kSkyCamera + 2, kCameraClass, Camera(kSkyCamera + 0, sky));
    file.AddObject(kSkyCamera + 3, kSkyboxClass, Skybox(kSkyCamera + 0, kSkyMaterial));

    file.AddObject(kSkyQuad + 0, kGameObjectClass,
                   GameObject({{kTransformClass, kSkyQuad + 1}, {kMeshFilterClass, kSkyQuad + 2},
                               {kMeshRendererClass, kSkyQuad + 3}},
                              "SkyViewQuad"));
    file.AddObject(kSkyQuad + 1, kTransformClass, Transform(kSkyQuad + 0, kSkyQuadPosition, upright));
    file.AddObject(kSkyQuad + 2, kMeshFilterClass, samplemesh::MeshFilterBody(kSkyQuad + 0, kQuadMesh));
    file.AddObject(kSkyQuad + 3, kMeshRendererClass, samplemesh::ShadowedRendererBody(kSkyQuad + 0, kQuadMaterial));

    // A narrow view of the cube from the main camera's place, after every other camera.
    file.AddObject(kLitCamera + 0, kGameObjectClass,
                   GameObject({{kTransformClass, kLitCamera + 1}, {kCameraClass, kLitCamera + 2}}, "VertexLitCamera"));
    file.AddObject(kLitCamera + 1, kTransformClass, Transform(kLitCamera + 0, origin, upright));
    const CameraSetup lit = {2,
                             {kVertexLitClearColor[0] / 255.0f, kVertexLitClearColor[1] / 255.0f,
                              kVertexLitClearColor[2] / 255.0f},
                             {kVertexLitViewport[0], kVertexLitViewport[1], kVertexLitViewport[2], kVertexLitViewport[3]},
                             20.0f,
                             10.0f,
                             1u,
                             0,
                             0};
    file.AddObject(kLitCamera + 2, kCameraClass, Camera(kLitCamera + 0, lit));
    return true;
}
} // namespace sampleskycamera
