// The real player loop on the sample bundle's "Terrain" level, whose two terrain components enter their terrains
// (the level's data, pixel error 5, basemap distance 120, enabled; the hill's detail atlas packed while it loaded)
// and whose report makes them each other's neighbours: after 10 frames the camera shows splat colours near it, the base map beyond 120 units and
// ground all along the seam between the two terrains. And a level terrain of two solid splats seen from straight
// above through the bundle's template shader: the splat colours near, the base map's integer blend far.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Platform/Host/HostSettings.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"
#include "Runtime/Terrain/TerrainDetailRenderer.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Terrain/TreeCellTree.h"
#include "Runtime/Terrain/TreeImposterTexture.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Terrain/SplatMaterialSet.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/GraphicsSkip.h"
#include "Tools/SampleBundle/SampleTerrain.h"

namespace
{
constexpr int kWidth = 240;
constexpr int kHeight = 160;
double s_TerrainNow = 50.0;
double TerrainLevelClock() { return s_TerrainNow; }

std::vector<std::string> s_TerrainErrors;
void RecordTerrainErrors(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                         uint32_t mode, int32_t)
{
    if (message.rfind("Unable to find type ", 0) == 0 || message.rfind("Unable to find method ", 0) == 0)
        return;
    if ((mode & (LogModeError | LogModeAssert | LogModeFatal)) != 0)
        s_TerrainErrors.push_back(message);
}
int SilentTerrain(int, const char*, va_list) { return 0; }

template <class T>
T* FindNamed(int32_t classID, const char* name)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(classID, &objects, false);
    for (Object* object : objects)
        if (strcmp(static_cast<NamedObject*>(object)->GetName(), name) == 0)
            return static_cast<T*>(object);
    return nullptr;
}

Orvel::GameObject* FindGameObject(const char* name)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(Orvel::GameObject::kClassID, &objects, false);
    for (Object* object : objects)
        if (strcmp(static_cast<Orvel::GameObject*>(object)->GetName(), name) == 0)
            return static_cast<Orvel::GameObject*>(object);
    return nullptr;
}

struct Frame
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

Frame RenderAndRead()
{
    GetRenderManager().RenderCameras();
    Frame frame;
    frame.width = kWidth;
    frame.height = kHeight;
    frame.rgba.resize(size_t(frame.width) * size_t(frame.height) * 4);
    EXPECT_TRUE(GetGfxDevice().ReadPixelsRGBA(0, 0, frame.width, frame.height, frame.rgba.data()));
    return frame;
}

// The player on a fresh sample bundle with a Mesa back buffer as its window, at the "Terrain" level.
class TerrainPlayerRun
{
public:
    bool Start()
    {
        char folder[] = "/tmp/orvel-terrain-bundle-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            return false;
        bundle = folder;
        if (std::system((std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " " + bundle + " > /dev/null").c_str()) != 0)
            return false;
        // The run's own container, not the user's: every other process fills the user's cache of linked shader
        // programs, and with programs taken from it the grass drew as nothing now and then.
        host::SetContainerPath(bundle + "/home");
        SetLogPreprocessHook(&RecordTerrainErrors);
        SetConsolePrintHook(&SilentTerrain);
        // The player's window: an OpenGL ES back buffer on Mesa.
        device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kWidth, kHeight));
        if (device == nullptr)
            return false;
        SetGfxDevice(device.get());
        GetRenderManager().SetWindowRect(Rectf(0, 0, kWidth, kHeight));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kWidth, kHeight});
        s_TerrainErrors.clear();
        // Once per process, as the host starts: a second run in this process finds the callbacks started.
        PlayerProcessStartup();
        started = true;
        // The scripting runtime on the bundle's metadata, as the host starts it: the level's terrain components
        // are script components.
        const std::string managedFolder = bundle + "/Data/Managed";
        const char* scriptArgs[] = {""};
        if (!StartScripting(managedFolder.c_str(), managedFolder.c_str(), 1, scriptArgs))
            return false;
        if (!PlayerInitEngineNoGraphics(bundle + "/Data", bundle) || !PlayerInitEngineGraphics())
            return false;
        const BuildSettings* settings = FindBuildSettings();
        const int32_t level = settings != nullptr ? settings->GetLevelIndexByName(sampleterrain::kLevelName) : -1;
        if (level < 0)
            return false;
        LoadFirstLevel(level);
        TimeManager* time = GetTimeManager();
        if (time == nullptr)
            return false;
        time->SetClock(&TerrainLevelClock);
        time->ResetClocks();
        return true;
    }
    ~TerrainPlayerRun()
    {
        if (started)
            ShutdownPlayer(0, false);
        SetGfxDevice(nullptr);
        device.reset();
        SetLogPreprocessHook(nullptr);
        SetConsolePrintHook(nullptr);
        host::SetContainerPath(std::string());
        if (!bundle.empty())
            std::system((std::string("rm -rf ") + bundle).c_str());
    }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            s_TerrainNow += 1.0 / 60.0;
            EXPECT_TRUE(PlayerLoop());
        }
    }

    std::string bundle;
    std::unique_ptr<GfxDeviceGLES20> device;
    bool started = false;
};

#define START_TERRAIN_PLAYER(run)                                                                                  \
    TerrainPlayerRun run;                                                                                          \
    if (!run.Start())                                                                                              \
    {                                                                                                              \
        if (run.device == nullptr && std::getenv("ORVEL_REQUIRE_GRAPHICS") == nullptr)                             \
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";                               \
        FAIL() << (run.device == nullptr ? "no OpenGL ES context on this machine" : "the player did not start");   \
    }

bool Near(const uint8_t* a, const uint8_t* b, int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > tolerance)
            return false;
    return true;
}

// The hill terrain's instance once its component has entered it.
TerrainInstance* ActiveHill()
{
    Orvel::GameObject* hillObject = FindGameObject(sampleterrain::kTerrainName);
    for (TerrainInstance* terrain : GetTerrainManager()->GetActiveTerrains())
        if (hillObject != nullptr && terrain->GetGameObject() == hillObject)
            return terrain;
    return nullptr;
}

// The pixels the trees change (the frame against one rendered with the tree distance near zero) and those of
// them in the leaves' colour (0.2, 0.55, 0.15).
void CountTreePixels(TerrainInstance& hill, const Frame& withTrees, int tolerance, int& changed, int& crowns)
{
    hill.m_TreeDistance = 0.0001f;
    const Frame without = RenderAndRead();
    changed = crowns = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const uint8_t* a = withTrees.At(x, y);
            if (Near(a, without.At(x, y), 6))
                continue;
            ++changed;
            crowns += Near(a, std::array<uint8_t, 3>{51, 140, 38}.data(), tolerance);
        }
}
} // namespace

TEST(TerrainLevelPlayer, TwoNeighbouringTerrainsShowSplatsNearTheBaseMapFarAndNoGapAlongTheSeam)
{
    START_TERRAIN_PLAYER(run);
    Orvel::GameObject* hillObject = FindGameObject(sampleterrain::kTerrainName);
    Orvel::GameObject* flatObject = FindGameObject(sampleterrain::kFlatTerrainName);
    ASSERT_NE(hillObject, nullptr);
    ASSERT_NE(flatObject, nullptr);
    TerrainData* hillData = FindNamed<TerrainData>(TerrainData::kClassID, sampleterrain::kTerrainName);
    TerrainData* flatData = FindNamed<TerrainData>(TerrainData::kClassID, sampleterrain::kFlatTerrainDataName);
    ASSERT_NE(hillData, nullptr);
    ASSERT_NE(flatData, nullptr);
    ASSERT_NE(hillData->GetSplatDatabase().GetBaseMap(), nullptr);
    // The detail atlas was packed from the asset's preload list on the loading thread, then registered and
    // uploaded here.
    const Texture2D* detailAtlas = hillData->GetDetailDatabase().GetAtlasTexture();
    ASSERT_NE(detailAtlas, nullptr);
    EXPECT_TRUE(hillData->GetDetailDatabase().IsAtlasFromPreloadList());
    EXPECT_EQ(hillData->GetDetailDatabase().GetPreloadedAtlas(), nullptr);
    EXPECT_NE(detailAtlas->GetInstanceID(), 0);
    EXPECT_TRUE(detailAtlas->IsUploaded());
    TerrainManager* manager = GetTerrainManager();
    ASSERT_NE(manager, nullptr);

    // The level's terrain components entered their instances when they were enabled; the level's report makes
    // them neighbours at its first frame.
    run.Frames(1);
    TerrainInstance* hill = nullptr;
    TerrainInstance* flat = nullptr;
    for (TerrainInstance* terrain : manager->GetActiveTerrains())
    {
        if (terrain->GetGameObject() == hillObject)
            hill = terrain;
        if (terrain->GetGameObject() == flatObject)
            flat = terrain;
    }
    ASSERT_NE(hill, nullptr);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(manager->GetActiveTerrains().size(), 2u);
    EXPECT_EQ(hill->GetTerrainData(), hillData);
    EXPECT_EQ(flat->GetTerrainData(), flatData);
    EXPECT_EQ(hill->m_HeightmapPixelError, 5.0f);
    EXPECT_EQ(hill->m_BasemapDistance, 120.0f);
    EXPECT_EQ(hill->GetRightNeighbor(), flat);
    EXPECT_EQ(flat->GetLeftNeighbor(), hill);

    // South of the seam, looking north and down over both terrains.
    Orvel::GameObject* cameraObject = FindGameObject("Terrain Camera");
    ASSERT_NE(cameraObject, nullptr);
    Camera* camera = cameraObject->QueryComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    Orvel::Transform* eye = camera->GetGameObjectPtr()->GetTransform();
    eye->SetPosition(Vector3f(256, 50, -40));
    eye->SetLocalEulerAngles(Vector3f(20, 0, 0));

    run.Frames(10);
    ASSERT_EQ(hill->GetRendererSets().size(), 1u);
    ASSERT_EQ(flat->GetRendererSets().size(), 1u);
    EXPECT_EQ(hill->GetRendererSets()[0].camera, camera->GetInstanceID());

    const Frame mixed = RenderAndRead();
    hill->m_BasemapDistance = flat->m_BasemapDistance = 1e9f;
    const Frame splats = RenderAndRead();
    hill->m_BasemapDistance = flat->m_BasemapDistance = 0.0f;
    const Frame baseMap = RenderAndRead();
    ASSERT_GT(mixed.width, 0);
    if (const char* dump = std::getenv("ORVEL_TERRAIN_FRAME_DUMP"))
        for (const auto& [f, name] : {std::pair<const Frame*, const char*>{&mixed, "mixed"}, {&splats, "splats"}, {&baseMap, "base"}})
        {
            FILE* out = fopen((std::string(dump) + "-" + name + ".ppm").c_str(), "wb");
            if (out == nullptr)
                continue;
            fprintf(out, "P6 %d %d 255\n", f->width, f->height);
            for (int y = f->height - 1; y >= 0; --y)
                for (int x = 0; x < f->width; ++x)
                    fwrite(f->At(x, y), 1, 3, out);
            fclose(out);
        }

    // Every ground pixel of the mixed frame is either the splat passes' or the base map's; both kinds occur,
    // the splats below (near the camera) the base map.
    const uint8_t sky[3] = {153, 191, 230};
    int nearPixels = 0, farPixels = 0, neither = 0;
    double nearRows = 0, farRows = 0;
    for (int y = 0; y < mixed.height; ++y)
        for (int x = 0; x < mixed.width; ++x)
        {
            const uint8_t* m = mixed.At(x, y);
            if (Near(m, sky, 4) || Near(splats.At(x, y), baseMap.At(x, y), 6))
                continue;
            if (Near(m, splats.At(x, y), 4))
            {
                nearPixels++;
                nearRows += y;
            }
            else if (Near(m, baseMap.At(x, y), 4))
            {
                farPixels++;
                farRows += y;
            }
            else
                neither++;
        }
    EXPECT_GT(nearPixels, mixed.width * 4);
    EXPECT_GT(farPixels, mixed.width * 4);
    EXPECT_LT(neither, (nearPixels + farPixels) / 50);
    if (nearPixels > 0 && farPixels > 0)
        EXPECT_LT(nearRows / nearPixels, farRows / farPixels); // rows count from the bottom

    // The seam from near the camera to the far edge: ground, never the clear colour.
    int seamPoints = 0;
    for (float z = 10.0f; z <= 250.0f; z += 5.0f)
    {
        const float height = hillData->GetHeightmap().InterpolateHeight(1.0f, z / sampleterrain::kSize[2]);
        const Vector3f screen = camera->WorldToScreenPoint(Vector3f(256.0f, height, z));
        const int sx = int(screen.x), sy = int(screen.y);
        if (sx < 0 || sy < 0 || sx >= mixed.width || sy >= mixed.height)
            continue;
        seamPoints++;
        EXPECT_FALSE(Near(mixed.At(sx, sy), sky, 4)) << "seam at z " << z;
    }
    EXPECT_GT(seamPoints, 20);

    // The flat terrain goes with its game object (its component disabled, its instance freed): the hill no longer
    // names it as a neighbour and goes on drawing alone.
    DestroyObjectFully(flatObject, true);
    EXPECT_EQ(hill->GetRightNeighbor(), nullptr);
    EXPECT_EQ(manager->GetActiveTerrains(), std::vector<TerrainInstance*>{hill});
    run.Frames(3);
    const Frame alone = RenderAndRead();
    EXPECT_FALSE(Near(alone.At(alone.width / 4, alone.height / 4), sky, 4));
    EXPECT_TRUE(s_TerrainErrors.empty()) << s_TerrainErrors.front();

}

TEST(TerrainLevelPlayer, TwoLevelSplatsFromAboveShowTheirColoursNearAndTheBaseMapsIntegerBlendFar)
{
    START_TERRAIN_PLAYER(run);
    // The level's own camera steps aside for one straight above a level terrain far from the level's two.
    Orvel::GameObject* levelCamera = FindGameObject("Terrain Camera");
    ASSERT_NE(levelCamera, nullptr);
    levelCamera->SetActive(false);
    const int side = 65;
    TerrainData* data = static_cast<TerrainData*>(
        Object::CreateObjectByClassID(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    data->SetName("Level Splats");
    ASSERT_TRUE(data->GetHeightmap().SetHeights(2, std::vector<int16_t>(size_t(side) * side, 0), Vector3f(1, 10, 1)));
    std::vector<int32_t> recomputed;
    data->GetHeightmap().RecomputeStalePatches(recomputed);
    const uint8_t colours[2][3] = {{200, 40, 30}, {30, 60, 210}};
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.m_AlphamapResolution = 8;
    splats.m_BaseMapResolution = 16;
    for (const auto& colour : colours)
    {
        auto* texture = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        texture->Reset();
        texture->InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kMipMapOption);
        const uint8_t texel[4] = {colour[0], colour[1], colour[2], 255};
        for (int p = 0; p < 16; ++p)
            memcpy(texture->GetImageDataOf(0, 0) + p * 4, texel, 4);
        texture->Apply(true, false);
        SplatPrototype splat;
        splat.texture.SetInstanceID(texture->GetInstanceID());
        splat.tileSize = TerrainVector2{8, 8};
        splats.m_Splats.push_back(splat);
    }
    // West half splat 0, east half splat 1 (A,R,G,B texels).
    auto* alphamap = static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    alphamap->Reset();
    alphamap->InitTexture(8, 8, kTexFormatARGB32, Texture2D::kMipMapOption);
    for (int p = 0; p < 64; ++p)
    {
        const bool west = p % 8 < 4;
        const uint8_t texel[4] = {0, uint8_t(west ? 255 : 0), uint8_t(west ? 0 : 255), 0};
        memcpy(alphamap->GetImageDataOf(0, 0) + p * 4, texel, 4);
    }
    alphamap->Apply(true, false);
    splats.m_AlphaTextures.resize(1);
    splats.m_AlphaTextures[0].SetInstanceID(alphamap->GetInstanceID());
    splats.RebuildBaseMap(true);

    Orvel::GameObject* ground = static_cast<Orvel::GameObject*>(
        Object::CreateObjectByClassID(Orvel::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ground->SetName("Level Splats");
    auto* groundTransform = static_cast<Orvel::Transform*>(
        Object::CreateObjectByClassID(Orvel::Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    groundTransform->Reset();
    ground->AttachComponent(*groundTransform);
    ground->SetActive(true);
    groundTransform->SetPosition(Vector3f(1000, 0, 1000));

    Orvel::GameObject* above = static_cast<Orvel::GameObject*>(
        Object::CreateObjectByClassID(Orvel::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    above->SetName("Above");
    auto* aboveTransform = static_cast<Orvel::Transform*>(
        Object::CreateObjectByClassID(Orvel::Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    aboveTransform->Reset();
    above->AttachComponent(*aboveTransform);
    auto* camera = static_cast<Camera*>(Object::CreateObjectByClassID(Camera::kClassID, 0, kMemBaseObject,
                                                                      kCreateObjectDefault));
    camera->Reset();
    above->AttachComponent(*camera);
    above->SetActive(true);
    aboveTransform->SetPosition(Vector3f(1032, 100, 1032));
    aboveTransform->SetLocalEulerAngles(Vector3f(90, 0, 0));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(32);
    camera->SetClearFlags(kCameraClearSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(1, 0, 1, 1));

    // The template pairs the splat passes with the unlit base-map shader.
    ScriptMapper* mapper = GetScriptMapper();
    ASSERT_NE(mapper, nullptr);
    Shader* templateShader = mapper->FindShader("Nature/Terrain/Diffuse");
    ASSERT_NE(templateShader, nullptr);
    Orvel::Material* materialTemplate = Orvel::Material::CreateMaterial(templateShader, 0);
    ASSERT_NE(materialTemplate, nullptr);

    TerrainInstance terrain(ground);
    terrain.SetTerrainData(data);
    terrain.SetMaterialTemplate(materialTemplate);
    terrain.m_BasemapDistance = 1e6f;
    terrain.OnEnable();
    GetTerrainManager()->AddActiveTerrain(&terrain);
    run.Frames(3);
    ASSERT_EQ(terrain.GetRendererSets().size(), 1u);
    const Frame nearFrame = RenderAndRead();
    terrain.m_BasemapDistance = 50.0f;
    run.Frames(1);
    const Frame farFrame = RenderAndRead();
    for (const QuadTreeNode& node : terrain.GetRendererSets()[0].patches->GetNodes())
        if (node.state == QuadTreeNode::kDrawn)
            EXPECT_EQ(node.flags & QuadTreeNode::kNear, 0);

    // West and east quarter points of the terrain: terrain x 16 and 48 over 96 units across 240 pixels.
    const int west = int((16.0f + 16.0f) / 96.0f * kWidth), east = int((16.0f + 48.0f) / 96.0f * kWidth);
    const int middle = kHeight / 2;
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(nearFrame.At(west, middle)[c], colours[0][c], 2) << c;
        EXPECT_NEAR(nearFrame.At(east, middle)[c], colours[1][c], 2) << c;
        EXPECT_NEAR(farFrame.At(west, middle)[c], (colours[0][c] * 255) >> 8, 2) << c;
        EXPECT_NEAR(farFrame.At(east, middle)[c], (colours[1][c] * 255) >> 8, 2) << c;
    }
    // Magenta outside the terrain only.
    const uint8_t magenta[3] = {255, 0, 255};
    EXPECT_TRUE(Near(nearFrame.At(5, middle), magenta, 2));
    EXPECT_FALSE(Near(nearFrame.At(kWidth / 2, middle), magenta, 2));
    EXPECT_TRUE(s_TerrainErrors.empty()) << s_TerrainErrors.front();

    GetTerrainManager()->RemoveActiveTerrain(&terrain);
    terrain.OnDisable();
    terrain.Flush();
    DeleteObjectImmediately(materialTemplate);
}

TEST(TerrainLevelPlayer, SplatMaterialsComeOnePassPerFourSplatsFromTheTerrainShadersOrTheTemplate)
{
    START_TERRAIN_PLAYER(run);
    const Vitrail::FastPropertyName control("_Control"), splat0("_Splat0"), splat1("_Splat1"), mainTex("_MainTex");
    auto newTerrain = [](int splatCount) {
        TerrainData* data = static_cast<TerrainData*>(
            Object::CreateObjectByClassID(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        data->GetHeightmap().SetHeights(1, std::vector<int16_t>(33 * 33, 0), Vector3f(1, 1, 1));
        SplatDatabase& splats = data->GetSplatDatabase();
        splats.m_AlphamapResolution = 4;
        splats.m_BaseMapResolution = 4;
        for (int i = 0; i < splatCount; ++i)
        {
            auto* texture = static_cast<Texture2D*>(
                Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
            texture->Reset();
            texture->InitTexture(4, 4, kTexFormatRGBA32);
            SplatPrototype splat;
            splat.texture.SetInstanceID(texture->GetInstanceID());
            splats.m_Splats.push_back(splat);
        }
        splats.EnsureAlphamaps(0);
        splats.RebuildBaseMap(true);
        return data;
    };

    // No splats: one first pass, its alphamap and splat cleared.
    TerrainData* bare = newTerrain(0);
    SplatMaterialSet bareSet(bare->GetInstanceID());
    int passes = 0;
    Orvel::Material** materials = bareSet.GetPassMaterials(nullptr, passes);
    ASSERT_EQ(passes, 1);
    ASSERT_NE(materials[0], nullptr);
    EXPECT_EQ(materials[0]->GetShader()->GetShaderName(), "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    EXPECT_EQ(materials[0]->GetTexture(control.index), nullptr);
    EXPECT_EQ(materials[0]->GetTexture(splat0.index), nullptr);
    EXPECT_EQ(materials[0]->GetHideFlags(), 13u);
    Orvel::Material* baseMaterial = bareSet.GetBaseMapMaterial(nullptr);
    ASSERT_NE(baseMaterial, nullptr);
    EXPECT_EQ(baseMaterial->GetShader()->GetShaderName(), "Diffuse");
    EXPECT_EQ(baseMaterial->GetTexture(mainTex.index), bare->GetSplatDatabase().GetBaseMap());

    // Five splats: two passes drawn in order, the second binding its first channel only.
    TerrainData* five = newTerrain(5);
    SplatMaterialSet fiveSet(five->GetInstanceID());
    materials = fiveSet.GetPassMaterials(nullptr, passes);
    ASSERT_EQ(passes, 2);
    EXPECT_EQ(materials[1]->GetShader()->GetShaderName(), "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    EXPECT_EQ(materials[0]->GetTexture(control.index), five->GetSplatDatabase().GetAlphamapTexture(0));
    EXPECT_EQ(materials[1]->GetTexture(control.index), five->GetSplatDatabase().GetAlphamapTexture(1));
    EXPECT_NE(materials[1]->GetTexture(splat0.index), nullptr);
    EXPECT_EQ(materials[1]->GetTexture(splat1.index), nullptr);
    EXPECT_EQ(materials[1]->GetEffectiveRenderQueue(), materials[0]->GetEffectiveRenderQueue() + 1);

    // A template whose shader has no "SplatCount" "4": one material with the base map as its main texture.
    ScriptMapper* mapper = GetScriptMapper();
    ASSERT_NE(mapper, nullptr);
    Orvel::Material* plain = Orvel::Material::CreateMaterial(mapper->FindShader("Diffuse"), 0);
    materials = fiveSet.GetPassMaterials(plain, passes);
    ASSERT_EQ(passes, 1);
    EXPECT_EQ(materials[1], nullptr); // the change of template released the earlier materials
    EXPECT_EQ(materials[0]->GetTexture(mainTex.index), five->GetSplatDatabase().GetBaseMap());
    EXPECT_EQ(materials[0]->GetTexture(control.index), nullptr);
    // The bundle's template: its own first pass and its dependencies.
    Orvel::Material* splatTemplate = Orvel::Material::CreateMaterial(mapper->FindShader("Nature/Terrain/Diffuse"), 0);
    Orvel::Material* before = materials[0];
    materials = fiveSet.GetPassMaterials(splatTemplate, passes);
    ASSERT_EQ(passes, 2);
    EXPECT_NE(materials[0], before);
    EXPECT_EQ(fiveSet.GetAddPassShader()->GetShaderName(), "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    EXPECT_EQ(fiveSet.GetBaseMapMaterial(splatTemplate)->GetShader()->GetShaderName(),
              "Hidden/TerrainEngine/Splatmap/BaseMap");
    EXPECT_TRUE(s_TerrainErrors.empty()) << s_TerrainErrors.front();
    fiveSet.Release();
    bareSet.Release();
    DeleteObjectImmediately(plain);
    DeleteObjectImmediately(splatTemplate);
}

namespace
{
// Ridges running along x: both terrains of a pair meet at the same heights, but a coarse patch cuts across
// the ridges a fine one follows.
int16_t RidgeHeight(int, int z) { return int16_t(16000 + 15000 * std::sin(float(z) * 0.9f)); }

TerrainData* RidgeTerrain(const char* name)
{
    TerrainData* data = static_cast<TerrainData*>(
        Object::CreateObjectByClassID(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    data->SetName(name);
    const int side = 129;
    std::vector<int16_t> heights(size_t(side) * side);
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
            heights[size_t(x) * side + size_t(z)] = RidgeHeight(x, z);
    data->GetHeightmap().SetHeights(3, heights, Vector3f(1, 12, 1));
    std::vector<int32_t> recomputed;
    data->GetHeightmap().RecomputeStalePatches(recomputed);
    return data;
}

Orvel::GameObject* PlacedObject(const char* name, const Vector3f& position)
{
    Orvel::GameObject* gameObject = static_cast<Orvel::GameObject*>(
        Object::CreateObjectByClassID(Orvel::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    auto* transform = static_cast<Orvel::Transform*>(
        Object::CreateObjectByClassID(Orvel::Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    transform->SetPosition(position);
    return gameObject;
}
} // namespace

TEST(TerrainLevelPlayer, NeighboursDrawnAtDifferentLevelsLeaveNoGapAlongTheirSeamUnlikeUnlinkedOnes)
{
    START_TERRAIN_PLAYER(run);
    FindGameObject("Terrain Camera")->SetActive(false);
    TerrainInstance west(PlacedObject("West", Vector3f(1000, 0, 1000)));
    TerrainInstance east(PlacedObject("East", Vector3f(1128, 0, 1000)));
    for (TerrainInstance* terrain : {&west, &east})
    {
        terrain->SetTerrainData(RidgeTerrain("Ridges"));
        terrain->m_HeightmapPixelError = 1.0f;
        // The east terrain may not go finer than level 2: the seam joins patches two levels apart.
        terrain->m_HeightmapMaximumLOD = terrain == &east ? 2 : 0;
        terrain->OnEnable();
        GetTerrainManager()->AddActiveTerrain(terrain);
    }
    // West of the seam and above it, looking east across it: where a coarse east edge stands higher than the
    // fine west one, the view passes under it into the clear colour.
    Orvel::GameObject* eye = PlacedObject("Eye", Vector3f(1095, 22, 1060));
    auto* camera = static_cast<Camera*>(Object::CreateObjectByClassID(Camera::kClassID, 0, kMemBaseObject,
                                                                      kCreateObjectDefault));
    camera->Reset();
    eye->AttachComponent(*camera);
    eye->GetTransform()->SetLocalEulerAngles(Vector3f(25, 90, 0));
    camera->SetClearFlags(kCameraClearSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(1, 0, 1, 1));

    const uint8_t magenta[3] = {255, 0, 255};
    auto gapsAlongSeam = [&](bool linked) {
        west.SetNeighbors(nullptr, nullptr, linked ? &east : nullptr, nullptr);
        east.SetNeighbors(linked ? &west : nullptr, nullptr, nullptr, nullptr);
        run.Frames(2);
        const Frame frame = RenderAndRead();
        int gaps = 0, seen = 0;
        // Short of the far edge, where the sky shows above the last ridge.
        for (float z = 1010.0f; z < 1110.0f; z += 0.25f)
        {
            const float height = west.GetTerrainData()->GetHeightmap().InterpolateHeight(1.0f, (z - 1000.0f) / 128.0f);
            const Vector3f screen = camera->WorldToScreenPoint(Vector3f(1128.0f, height, z));
            const int sx = int(screen.x), sy = int(screen.y);
            if (screen.z <= 0.0f || sx < 1 || sy < 1 || sx >= kWidth - 1 || sy >= kHeight - 1)
                continue;
            seen++;
            for (int dy = -1; dy <= 1; ++dy)
                gaps += Near(frame.At(sx, sy + dy), magenta, 8) ? 1 : 0;
        }
        EXPECT_GT(seen, 100);
        return gaps;
    };
    const int unlinked = gapsAlongSeam(false);
    const int linked = gapsAlongSeam(true);
    EXPECT_GT(unlinked, 0);
    EXPECT_EQ(linked, 0);
    ASSERT_EQ(west.GetRendererSets().size(), 1u);
    int westFinest = 99, eastFinest = 99;
    for (const QuadTreeNode& node : west.GetRendererSets()[0].patches->GetNodes())
        if (node.state == QuadTreeNode::kDrawn && node.x == (8 >> node.level) - 1)
            westFinest = std::min(westFinest, node.level);
    for (const QuadTreeNode& node : east.GetRendererSets()[0].patches->GetNodes())
        if (node.state == QuadTreeNode::kDrawn && node.x == 0)
            eastFinest = std::min(eastFinest, node.level);
    EXPECT_EQ(westFinest, 0);
    EXPECT_EQ(eastFinest, 1); // split by the one-level rule below its own limit
    for (TerrainInstance* terrain : {&west, &east})
    {
        GetTerrainManager()->RemoveActiveTerrain(terrain);
        terrain->OnDisable();
        terrain->Flush();
    }
}

// The level's standalone pine is drawn by the camera, so its Tree component hears "OnWillRenderObject" and gives
// its renderer the wind zone's wind (along world +z) in the pine's own space (turned a quarter about y: along -x).
TEST(TerrainLevelPlayer, AStandalonePineGetsTheWindZonesWindInItsOwnSpaceEachFrame)
{
    START_TERRAIN_PLAYER(run);
    run.Frames(3);
    Orvel::GameObject* pine = FindGameObject(sampleterrain::kStandalonePineName);
    ASSERT_NE(pine, nullptr);
    MeshRenderer* renderer = pine->QueryComponentExact<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const RendererPropertyBlock* block = renderer->GetCustomProperties();
    ASSERT_NE(block, nullptr);
    const float* wind = block->FindVector(Vitrail::FastPropertyName("_Wind").index);
    ASSERT_NE(wind, nullptr);
    EXPECT_LT(wind[0], -0.1f);
    EXPECT_NEAR(wind[1], 0.0f, 1e-4f);
    EXPECT_NEAR(wind[2], 0.0f, 1e-4f);
}

// The level's camera over the hill's south edge: its grass band within the detail distance shows green blades
// over the ground; at density 0 the ground is bare, and with the detail distance short of the ground (the camera
// is over 100 units up) the frame is the bare one again.
TEST(TerrainLevelPlayer, GrassShowsWithinTheDetailDistanceAndGoesAtDensityZero)
{
    START_TERRAIN_PLAYER(run);
    run.Frames(10);
    TerrainInstance* hill = ActiveHill();
    ASSERT_NE(hill, nullptr);
    EXPECT_EQ(hill->m_DetailObjectDistance, sampleterrain::kDetailDistance);
    ASSERT_EQ(hill->GetRendererSets().size(), 1u);
    const TerrainDetailRenderer* details = hill->GetRendererSets()[0].details.get();
    ASSERT_NE(details, nullptr);
    ASSERT_FALSE(details->GetCache(0).empty());
    ASSERT_NE(details->GetMaterial(0), nullptr);
    EXPECT_EQ(details->GetMaterial(0)->GetShader()->GetShaderName(),
              "Hidden/TerrainEngine/Details/BillboardWavingDoublePass");

    const Frame grass = RenderAndRead();
    hill->SetDetailObjectDensity(0.0f);
    const Frame bare = RenderAndRead();
    for (const auto& [key, entry] : hill->GetRendererSets()[0].details->GetCache(0))
        EXPECT_EQ(entry.mesh, nullptr) << key;
    hill->SetDetailObjectDensity(1.0f);
    hill->m_DetailObjectDistance = 60.0f;
    const Frame outOfReach = RenderAndRead();

    int changed = 0, green = 0, lowest = kHeight, highest = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const uint8_t* a = grass.At(x, y);
            const uint8_t* b = bare.At(x, y);
            EXPECT_TRUE(Near(outOfReach.At(x, y), b, 1)) << x << ", " << y;
            if (Near(a, b, 6))
                continue;
            ++changed;
            green += a[1] > a[0] + 10 && a[1] > a[2] + 10;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    // Blades over a good part of the lower frame, almost all green; the far slopes and the sky stay as they were.
    EXPECT_GT(changed, kWidth * kHeight / 20);
    EXPECT_GT(green, changed * 9 / 10);
    EXPECT_LT(highest, kHeight * 2 / 3);
}

namespace
{
bool DetailVector(const RendererPropertyBlock& block, const char* name, float out[4])
{
    const int id = Vitrail::FastPropertyName(name).index;
    for (const RendererPropertyRecord& record : block.GetProperties())
        if (record.name == id && record.rows == 1 && record.columns == 4)
        {
            std::memcpy(out, block.GetValues().Data() + record.offset, 4 * sizeof(float));
            return true;
        }
    return false;
}

std::vector<uint8_t> DetailMeshBytes(Mesh& mesh)
{
    std::vector<Vector3f> positions(mesh.GetVertexCount());
    mesh.GetVertices(positions.data());
    std::vector<uint32_t> triangles;
    mesh.GetTriangles(triangles);
    std::vector<uint8_t> bytes(positions.size() * sizeof(Vector3f) + triangles.size() * 4);
    std::memcpy(bytes.data(), positions.data(), positions.size() * sizeof(Vector3f));
    std::memcpy(bytes.data() + positions.size() * sizeof(Vector3f), triangles.data(), triangles.size() * 4);
    return bytes;
}
} // namespace

// The hill's trees within the mesh distance (raised over the whole view) stand as their meshes, green crowns
// over brown trunks, and reach the camera through its culling; with the tree distance near zero they are gone.
TEST(TerrainLevelPlayer, TreesStandOnTheSlopesAsTheirMeshes)
{
    START_TERRAIN_PLAYER(run);
    run.Frames(10);
    TerrainInstance* hill = ActiveHill();
    ASSERT_NE(hill, nullptr);
    hill->m_TreeBillboardDistance = 300.0f;
    run.Frames(1);
    ASSERT_EQ(hill->GetRendererSets().size(), 1u);
    const TreeRenderer* trees = hill->GetRendererSets()[0].trees.get();
    ASSERT_NE(trees, nullptr);
    ASSERT_FALSE(trees->IsInert());
    ASSERT_NE(trees->GetRootCell(), nullptr);
    // Bark and leaves: two renderers for each of the level's trees.
    const size_t treeCount = hill->GetTerrainData()->GetTreeDatabase().GetInstances().size();
    EXPECT_EQ(trees->GetRendererCount(), 2 * treeCount);
    EXPECT_GT(trees->GetMeshTrees().size(), treeCount / 2);
    DynamicArray<SceneEntry> entries;
    DynamicArray<AABB> bounds;
    trees->CollectTreeRenderers(entries, bounds);
    EXPECT_EQ(entries.Size(), 2 * trees->GetMeshTrees().size());
    EXPECT_EQ(bounds.Size(), entries.Size());

    // The level's one sun lights the trees: its colour in the first slot, the other three zero.
    Vitrail::PropertySheet* global = Vitrail::GetGlobalProperties();
    ASSERT_NE(global, nullptr);
    const Vector4f* sun = global->GetVectorPointer(Vitrail::FastPropertyName("_TerrainTreeLightColors0").index);
    ASSERT_NE(sun, nullptr);
    EXPECT_GT(sun->x + sun->y + sun->z, 0.1f);
    for (const char* name : {"_TerrainTreeLightColors1", "_TerrainTreeLightColors2", "_TerrainTreeLightColors3"})
    {
        const Vector4f* none = global->GetVectorPointer(Vitrail::FastPropertyName(name).index);
        ASSERT_NE(none, nullptr) << name;
        EXPECT_EQ(none->x + none->y + none->z + none->w, 0.0f) << name;
    }
    const Vector4f* towards = global->GetVectorPointer(Vitrail::FastPropertyName("_TerrainTreeLightDirections0").index);
    ASSERT_NE(towards, nullptr);
    EXPECT_GT(towards->y, 0.0f); // towards the sun, which shines down

    const Frame withTrees = RenderAndRead();
    int changed = 0, crowns = 0;
    CountTreePixels(*hill, withTrees, 8, changed, crowns);
    EXPECT_GT(changed, 100);
    EXPECT_GT(crowns, changed / 2);

    // A tree's colour times its lightmap colour tints each of its materials: (255, 128, 0, 255) under
    // (255, 255, 255, 128) gives (255, 128, 0, 128). On a lightmapped terrain the trees take lightmap 254. (The
    // pixel count above left the tree distance near zero.)
    hill->m_TreeDistance = 5000.0f;
    TreeDatabase& database = hill->GetTerrainData()->GetTreeDatabase();
    for (TreeInstance& tree : database.GetInstances())
    {
        tree.color.rgba = 0xFF0080FFu;        // red 255, green 128, blue 0, alpha 255 (red in the lowest byte)
        tree.lightmapColor.rgba = 0x80FFFFFFu; // alpha 128
    }
    hill->SetLightmapIndex(3);
    RenderAndRead();
    std::vector<ColorRGBAf> materialColours;
    for (const TreeDatabase::Prototype& prototype : database.GetPrototypes())
        materialColours.insert(materialColours.end(), prototype.originalMaterialColors.begin(),
                               prototype.originalMaterialColors.end());
    ASSERT_FALSE(materialColours.empty());
    const float half = float((255u * 129u) >> 8) / 255.0f; // 128 of 255
    int tinted = 0, unshadowed = 0;
    for (size_t i = 0; i < trees->GetRendererCount(); ++i)
    {
        const BaseRenderer* renderer = trees->GetEntryRenderer(i);
        if (renderer == nullptr || renderer->GetCustomProperties() == nullptr)
            continue;
        float colour[4];
        if (!DetailVector(*renderer->GetCustomProperties(), "_Color", colour))
            continue;
        bool matches = false;
        for (const ColorRGBAf& m : materialColours)
            matches |= std::fabs(colour[0] - m.r) < 1e-4f && std::fabs(colour[1] - half * m.g) < 1e-4f &&
                       colour[2] == 0.0f && std::fabs(colour[3] - half * m.a) < 1e-4f;
        EXPECT_TRUE(matches) << "renderer " << i << ": " << colour[0] << ", " << colour[1] << ", " << colour[2] << ", "
                             << colour[3];
        EXPECT_EQ(renderer->GetLightmapIndex(), 254) << "renderer " << i;
        unshadowed += renderer->GetCastShadows() || renderer->GetReceiveShadows() ? 0 : 1;
        ++tinted;
    }
    EXPECT_GT(tinted, 0);
    // Trees fading towards their billboards (f below 1) neither cast nor receive shadows: two renderers each.
    int fading = 0;
    for (int32_t tree : trees->GetMeshTrees())
        fading += TreeCrossFade(trees->GetDistances(), database.GetInstances()[size_t(tree)].temporaryDistance) < 1.0f;
    EXPECT_EQ(unshadowed, 2 * fading);
    hill->SetLightmapIndex(-1);
}

// Beyond the billboard distance the trees are quads showing the imposter strip's images: with every tree a
// billboard the crowns' green still stands on the slopes, and the strip holds each prototype's image over its
// grey background.
TEST(TerrainLevelPlayer, FarTreesShowAsBillboardsFromTheImposterStrip)
{
    START_TERRAIN_PLAYER(run);
    run.Frames(10);
    TerrainInstance* hill = ActiveHill();
    ASSERT_NE(hill, nullptr);
    hill->m_TreeBillboardDistance = 0.001f;
    hill->m_TreeCrossFadeLength = 0.0f;
    const Frame billboards = RenderAndRead();
    ASSERT_EQ(hill->GetRendererSets().size(), 1u);
    const TreeRenderer* trees = hill->GetRendererSets()[0].trees.get();
    ASSERT_NE(trees, nullptr);
    const TreeImposterTexture* imposter = trees->GetImposterTexture();
    ASSERT_NE(imposter, nullptr);
    ASSERT_TRUE(imposter->IsSupported());
    EXPECT_TRUE(trees->GetMeshTrees().empty());
    size_t drawn = trees->GetLooseBillboards().size();
    for (const TreeCell* cell : trees->GetCellsDrawn())
        drawn += cell->trees.size();
    EXPECT_GT(drawn, 10u);
    EXPECT_TRUE(s_TerrainErrors.empty()) << s_TerrainErrors.front();

    // The strip: each prototype's area holds tree pixels, the margins between them the background.
    RenderTexture* strip = imposter->GetCurrentTexture();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->IsCreated());
    const int width = imposter->GetWidth(), height = 256;
    std::vector<uint8_t> texels(size_t(width) * height * 4);
    RenderTexture* previous = RenderTexture::GetActive();
    ASSERT_TRUE(RenderTexture::SetActive(strip));
    EXPECT_TRUE(GetGfxDevice().ReadPixelsRGBA(0, 0, width, height, texels.data()));
    RenderTexture::SetActive(previous);
    for (const Rectf& area : imposter->GetAreas())
    {
        int tree = 0, background = 0;
        for (int y = 0; y < height; ++y)
            for (int x = int(area.x * float(width)) + 1; x < int((area.x + area.width) * float(width)) - 1; ++x)
            {
                const uint8_t* t = &texels[(size_t(y) * size_t(width) + size_t(x)) * 4];
                if (t[3] > 200)
                    ++tree;
                else if (Near(t, std::array<uint8_t, 3>{51, 51, 51}.data(), 6) && t[3] < 6)
                    ++background;
            }
        EXPECT_GT(tree, 200) << area.x;
        EXPECT_GT(background, 200) << area.x;
    }

    int changed = 0, crowns = 0;
    CountTreePixels(*hill, billboards, 10, changed, crowns);
    // Crowns and trunks: the leaves' green is most of what the quads show.
    EXPECT_GT(changed, 50);
    EXPECT_GT(crowns, changed / 4);
}

// The cell meshes of far trees are made again when the colour space changes (their vertex colours follow it), and
// without render textures (the device's capability) there is no imposter: nothing shows beyond the billboard
// distance.
TEST(TerrainLevelPlayer, AColourSpaceSwitchRebuildsTheCellMeshesAndWithoutRenderTexturesNoFarTreeShows)
{
    START_TERRAIN_PLAYER(run);
    run.Frames(10);
    TerrainInstance* hill = ActiveHill();
    ASSERT_NE(hill, nullptr);
    hill->m_TreeBillboardDistance = 0.001f;
    hill->m_TreeCrossFadeLength = 0.0f;
    RenderAndRead();
    ASSERT_EQ(hill->GetRendererSets().size(), 1u);
    const TreeRenderer* trees = hill->GetRendererSets()[0].trees.get();
    ASSERT_NE(trees, nullptr);
    std::vector<int32_t> before;
    for (const TreeCell* cell : trees->GetCellsDrawn())
        before.push_back(cell->billboardMeshID);
    ASSERT_FALSE(before.empty());
    RenderAndRead();
    for (size_t i = 0; i < trees->GetCellsDrawn().size() && i < before.size(); ++i)
        EXPECT_EQ(trees->GetCellsDrawn()[i]->billboardMeshID, before[i]) << "kept while nothing changes";

    PlayerSettings* settings = FindPlayerSettings();
    ASSERT_NE(settings, nullptr);
    const int32_t colourSpace = settings->m_ActiveColorSpace;
    SetLinearColorSpaceSupportFunction([] { return true; });
    settings->m_ActiveColorSpace = 1;
    RenderAndRead();
    settings->m_ActiveColorSpace = colourSpace;
    SetLinearColorSpaceSupportFunction(nullptr);
    ASSERT_FALSE(trees->GetCellsDrawn().empty());
    for (const TreeCell* cell : trees->GetCellsDrawn())
    {
        EXPECT_NE(cell->billboardMeshID, 0);
        EXPECT_EQ(std::find(before.begin(), before.end(), cell->billboardMeshID), before.end()) << "made again";
    }

    const float treeDistance = hill->m_TreeDistance;
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool renderTextures = caps.hasRenderToTexture;
    caps.hasRenderToTexture = false;
    const Frame without = RenderAndRead();
    EXPECT_FALSE(trees->GetImposterTexture() != nullptr && trees->GetImposterTexture()->IsSupported());
    EXPECT_TRUE(trees->GetLooseBillboards().empty());
    EXPECT_TRUE(trees->GetCellsDrawn().empty());
    EXPECT_TRUE(trees->GetMeshTrees().empty()) << "every tree is beyond the billboard distance";
    // The leaves' colour is what far trees add; the grass, which sways between two frames, has none of it.
    int changed = 0, crowns = 0;
    CountTreePixels(*hill, without, 10, changed, crowns);
    EXPECT_EQ(crowns, 0) << "no far tree shows";
    caps.hasRenderToTexture = renderTextures;
    hill->m_TreeDistance = treeDistance;
    const Frame with = RenderAndRead();
    CountTreePixels(*hill, with, 10, changed, crowns);
    EXPECT_GT(crowns, 50) << "with render textures again the far trees show as billboards";
    EXPECT_TRUE(s_TerrainErrors.empty()) << s_TerrainErrors.front();
}


// The grass's frame values: no wave for the vertex-lit mode; the wave advances only while the world plays. With
// collecting on, a patch out of reach loses its mesh and gets the same bytes back when it is in reach again; a
// camera far outside the terrain reaches no patch.
TEST(TerrainLevelPlayer, DetailsWaveOnlyWhilePlayingAndTheirPatchesComeAndGoWithTheirReach)
{
    START_TERRAIN_PLAYER(run);
    run.Frames(10);
    TerrainInstance* hill = ActiveHill();
    ASSERT_NE(hill, nullptr);
    ASSERT_TRUE(hill->m_CollectDetailPatches);
    ASSERT_EQ(hill->GetRendererSets().size(), 1u);
    TerrainDetailRenderer* details = hill->GetRendererSets()[0].details.get();
    ASSERT_NE(details, nullptr);
    const DetailDatabase& database = hill->GetTerrainData()->GetDetailDatabase();
    for (int mode = 0; mode < 3; ++mode)
    {
        float wave[4];
        ASSERT_TRUE(DetailVector(details->GetProperties(mode), "_WaveAndDistance", wave)) << mode;
        EXPECT_FLOAT_EQ(wave[2], mode == 1 ? 0.0f : database.m_WavingGrassAmount * 6.0f) << mode;
        EXPECT_FLOAT_EQ(wave[3], hill->m_DetailObjectDistance * hill->m_DetailObjectDistance) << mode;
    }

    const float playing = details->GetWaveTime();
    RenderAndRead();
    EXPECT_GT(details->GetWaveTime(), playing);
    SetIsScenePlaying(false);
    const float still = details->GetWaveTime();
    RenderAndRead();
    RenderAndRead();
    SetIsScenePlaying(true);
    EXPECT_EQ(details->GetWaveTime(), still) << "not playing: the grass keeps still";

    // A patch with a mesh now, and its bytes.
    int key = -1;
    std::vector<uint8_t> bytes;
    for (const auto& [at, entry] : details->GetCache(0))
        if (entry.mesh != nullptr)
        {
            key = at;
            bytes = DetailMeshBytes(*entry.mesh);
            break;
        }
    ASSERT_GE(key, 0);
    const float reach = hill->m_DetailObjectDistance;
    hill->m_DetailObjectDistance = 0.01f;
    RenderAndRead();
    EXPECT_EQ(details->GetCache(0).count(key) != 0 && details->GetCache(0).at(key).mesh != nullptr, false)
        << "out of reach, its mesh goes";
    hill->m_DetailObjectDistance = reach;
    RenderAndRead();
    ASSERT_EQ(details->GetCache(0).count(key), 1u);
    ASSERT_NE(details->GetCache(0).at(key).mesh, nullptr);
    EXPECT_EQ(DetailMeshBytes(*details->GetCache(0).at(key).mesh), bytes) << "back with the same bytes";

    // Far outside the terrain the camera's patch range is clamped to the terrain's edge: nothing is in reach.
    Camera* camera = PPtr<Camera>(hill->GetRendererSets()[0].camera).Get();
    ASSERT_NE(camera, nullptr);
    Orvel::Transform* eye = camera->GetGameObjectPtr()->GetTransform();
    const Vector3f home = eye->GetPosition();
    eye->SetPosition(Vector3f(1.0e30f, home.y, -1.0e30f));
    RenderAndRead();
    eye->SetPosition(home);
    for (int mode = 0; mode < 3; ++mode)
        for (const auto& [at, entry] : details->GetCache(mode))
            EXPECT_FALSE(entry.visible) << mode << " " << at;
    EXPECT_TRUE(s_TerrainErrors.empty()) << s_TerrainErrors.front();
}
