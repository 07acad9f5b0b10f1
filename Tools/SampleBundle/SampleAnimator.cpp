#include "Tools/SampleBundle/SampleAnimator.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Tools/SampleBundle/SampleFigure.h"
#include "Tools/SampleBundle/SampleLantern.h"
#include "Tools/SampleBundle/SampleLegacyBell.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"
#include "Tools/SerializedFileWriter/AvatarSource.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleanimator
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
constexpr int32_t kShaderClass = 48;
constexpr int32_t kAnimationClipClass = 74;
constexpr int32_t kAvatarClass = 90;
constexpr int32_t kAnimatorControllerClass = 91;
constexpr int32_t kAnimatorClass = 95;

// The level's objects, in ascending local IDs.
enum : int32_t
{
    kCameraObject = kFirstLocalID,
    kCameraTransform,
    kCamera,
    kSwimmerObject,
    kSwimmerTransform,
    kSwimmerAnimator,
    kBodyObject,  // 4506: the four quads, each a game object, transform, filter and renderer
    kTailObject = kBodyObject + 4,
    kFinObject = kTailObject + 4,
    kEyeObject = kFinObject + 4,
    kBodyMaterial = kEyeObject + 4,  // 4522
    kFinMaterial,
    kEyeMaterial,
    kBodyMesh,
    kTailMesh,
    kFinMesh,
    kEyeMesh,
    kUnlitShader,
    kSlowClip = 4530,
    kFastClip,
    kTurnClip,
    kFlapClip,
    kSwimmerRig,
    kSwimmerController,
    kLastLocalID = kSwimmerController,
};
static_assert(kUnlitShader < kSlowClip, "the clip IDs the controller's text names stay free");
static_assert(kLastLocalID < samplefigure::kFirstLocalID, "the figure's local IDs follow the swimmer's");

struct Quad
{
    const char* name;
    int32_t object;
    float x, y, z;  // below the body (the body itself below the swimmer's root)
    int32_t material;
    int32_t mesh;
    // Corners counter-clockwise seen from the camera.
    float corners[4][2];
};
const Quad kQuads[] = {
    {"Body",
     kBodyObject,
     0,
     0,
     0,
     kBodyMaterial,
     kBodyMesh,
     {{-1.0f, 0.0f}, {0.0f, -0.6f}, {1.1f, 0.0f}, {0.0f, 0.6f}}},
    {"Tail",
     kTailObject,
     -1.2f,
     0,
     0.01f,
     kFinMaterial,
     kTailMesh,
     {{-0.7f, -0.55f}, {0.25f, -0.12f}, {0.25f, 0.12f}, {-0.7f, 0.55f}}},
    {"Fin",
     kFinObject,
     0,
     0.55f,
     0.01f,
     kFinMaterial,
     kFinMesh,
     {{-0.45f, -0.05f}, {0.25f, -0.05f}, {-0.1f, 0.35f}, {-0.5f, 0.45f}}},
    {"Eye",
     kEyeObject,
     0.6f,
     0.15f,
     -0.1f,
     kEyeMaterial,
     kEyeMesh,
     {{-0.09f, -0.09f}, {0.09f, -0.09f}, {0.09f, 0.09f}, {-0.09f, 0.09f}}},
};

std::vector<uint8_t> QuadMeshBody(const Quad& quad)
{
    std::ostringstream text;
    text << "name " << quad.name << "Quad\n";
    for (const auto& corner : quad.corners)
        text << "v " << corner[0] << " " << corner[1] << " 0\nn 0 0 -1\nuv 0 0\n";
    // Both windings: the swimmer shows its other side once it has turned.
    text << "tri 0 1 2\ntri 0 2 3\ntri 0 2 1\ntri 0 3 2\n";
    std::vector<uint8_t> body;
    std::string error;
    if (!MeshFixtureBody(text.str(), -1, body, error))
        fprintf(stderr, "orvel-sample-bundle: cannot build the %s quad: %s\n", quad.name, error.c_str());
    return body;
}

// Culled by its renderers, normal updates, root motion applied, with its Transform hierarchy.
std::vector<uint8_t> AnimatorBody(int32_t gameObject, int32_t avatar, int32_t controller)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.PPtr(0, avatar).PPtr(0, controller).Int32(1).Int32(0).Bool(true).Align().Bool(true).Bool(true);
    return body.Bytes();
}

bool ReadSource(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
    if (!in)
        fprintf(stderr, "orvel-sample-bundle: cannot read '%s'\n", path.c_str());
    return bool(in);
}

template <class Build>
bool AddFromSource(SerializedFileWriter& file, const std::string& path, int32_t localID, int32_t classID, Build build)
{
    std::string text, error;
    std::vector<uint8_t> body;
    if (!ReadSource(path, text))
        return false;
    if (!build(text, body, error))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot build '%s': %s\n", path.c_str(), error.c_str());
        return false;
    }
    file.AddObject(localID, classID, body);
    return true;
}
} // namespace

bool AddAnimationSource(SerializedFileWriter& file, const std::string& path, int32_t localID, int32_t classID)
{
    switch (classID)
    {
    case kAnimationClipClass:
        return AddFromSource(file, path, localID, classID,
                             [](const std::string& text, std::vector<uint8_t>& body, std::string& error) {
                                 return AnimationClipFixtureBody(text, body, error);
                             });
    case kAvatarClass:
        return AddFromSource(file, path, localID, classID,
                             [](const std::string& text, std::vector<uint8_t>& body, std::string& error) {
                                 return AvatarFixtureBody(text, body, error);
                             });
    case kAnimatorControllerClass:
        return AddFromSource(file, path, localID, classID,
                             [](const std::string& text, std::vector<uint8_t>& body, std::string& error) {
                                 return AnimatorControllerFixtureBody(text, body, error);
                             });
    default: return false;
    }
}

bool WriteAnimatorLevel(const std::string& path, const std::string& sourceDir,
                        const std::vector<uint8_t>& unlitShaderBody)
{
    if (unlitShaderBody.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    using samplesprites::GameObjectBodyWith;
    file.AddObject(
        kCameraObject, kGameObjectClass,
        GameObjectBodyWith("Swimmer Camera", {{kTransformClass, kCameraTransform}, {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass, samplesprites::PlacedTransformBody(kCameraObject, 0, 0, -10));
    file.AddObject(kCamera, kCameraClass,
                   samplesprites::LevelCameraBody(kCameraObject, kClearColor, true, kViewHalfHeight));
    file.AddObject(kSwimmerObject, kGameObjectClass,
                   GameObjectBodyWith("SampleSwimmer",
                                      {{kTransformClass, kSwimmerTransform}, {kAnimatorClass, kSwimmerAnimator}}));
    file.AddObject(kSwimmerTransform, kTransformClass,
                   samplesprites::PlacedTransformBody(kSwimmerObject, kSwimmerStartX, 0, 0, {kBodyObject + 1}, 0));
    file.AddObject(kSwimmerAnimator, kAnimatorClass, AnimatorBody(kSwimmerObject, kSwimmerRig, kSwimmerController));
    for (const Quad& quad : kQuads)
    {
        const bool body = quad.object == kBodyObject;
        file.AddObject(quad.object, kGameObjectClass,
                       GameObjectBodyWith(quad.name, {{kTransformClass, quad.object + 1},
                                                      {kMeshFilterClass, quad.object + 2},
                                                      {kMeshRendererClass, quad.object + 3}}));
        const std::vector<int32_t> children =
            body ? std::vector<int32_t>{kTailObject + 1, kFinObject + 1, kEyeObject + 1} : std::vector<int32_t>{};
        file.AddObject(quad.object + 1, kTransformClass,
                       samplesprites::PlacedTransformBody(quad.object, quad.x, quad.y, quad.z, children,
                                     body ? kSwimmerTransform : kBodyObject + 1));
        file.AddObject(quad.object + 2, kMeshFilterClass, samplemesh::MeshFilterBody(quad.object, quad.mesh));
        file.AddObject(quad.object + 3, kMeshRendererClass,
                       samplesprites::UnlitRendererBody(quad.object, quad.material));
    }
    file.AddObject(kBodyMaterial, kMaterialClass,
                   samplemesh::ColorMaterialBody("Swimmer Body", kUnlitShader, kBodyColor));
    file.AddObject(kFinMaterial, kMaterialClass,
                   samplemesh::ColorMaterialBody("Swimmer Fins", kUnlitShader, kFinColor));
    file.AddObject(kEyeMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Swimmer Eye", kUnlitShader, kEyeColor));
    for (const Quad& quad : kQuads)
    {
        const std::vector<uint8_t> mesh = QuadMeshBody(quad);
        if (mesh.empty())
            return false;
        file.AddObject(quad.mesh, kMeshClass, mesh);
    }
    file.AddObject(kUnlitShader, kShaderClass, unlitShaderBody);
    const char* const clips[] = {"SwimmerSwimSlow.clip", "SwimmerSwimFast.clip", "SwimmerTurn.clip",
                                 "SwimmerFinFlap.clip"};
    for (int32_t i = 0; i < 4; ++i)
        if (!AddAnimationSource(file, sourceDir + "/" + clips[i], kSlowClip + i, kAnimationClipClass))
            return false;
    if (!AddAnimationSource(file, sourceDir + "/SampleSwimmer.avatar", kSwimmerRig, kAvatarClass) ||
        !AddAnimationSource(file, sourceDir + "/SampleSwimmer.controller", kSwimmerController, kAnimatorControllerClass))
        return false;
    int32_t figureHead = 0;
    if (!samplefigure::AddSampleFigure(file, sourceDir, kUnlitShader, figureHead))
        return false;
    // The bell on a legacy Animation and the swimmer played through an override controller, from 7020.
    static_assert(samplefigure::kLastLocalID < samplelegacybell::kFirstLocalID, "the bell's IDs follow the figure's");
    samplelegacybell::AddBellAndOverrideSwimmer(
        file, {kBodyMesh, kUnlitShader, kSwimmerRig, kSwimmerController, kSlowClip, kFastClip});
    // The lantern fish, its clip and controller from their text sources, from 7050.
    static_assert(samplelegacybell::kLastLocalID < samplelantern::kClipLocalID, "the lantern's IDs follow the bell's");
    if (!AddAnimationSource(file, sourceDir + "/LanternGlow.clip", samplelantern::kClipLocalID, kAnimationClipClass) ||
        !AddAnimationSource(file, sourceDir + "/LanternFish.controller", samplelantern::kControllerLocalID,
                            kAnimatorControllerClass) ||
        !samplelantern::AddLantern(file, kSwimmerRig, kBodyMesh, kUnlitShader))
        return false;
    static_assert(samplelantern::kLastLocalID < samplefigure::kReachFirstLocalID, "the reach's IDs come last");
    if (!samplefigure::AddFigureReach(file, kUnlitShader, figureHead))
        return false;
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampleanimator
