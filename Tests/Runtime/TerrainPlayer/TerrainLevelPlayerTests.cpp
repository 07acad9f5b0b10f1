// The real player loop on the sample bundle's "Terrain" level with its two terrains entered as the terrain
// component's calls will enter them (the level's data, pixel error 5, basemap distance 120, enabled, each the
// other's neighbour): after 10 frames the camera shows splat colours near it, the base map beyond 120 units and
// ground all along the seam between the two terrains.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"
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

bool Near(const uint8_t* a, const uint8_t* b, int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > tolerance)
            return false;
    return true;
}
} // namespace

TEST(TerrainLevelPlayer, TwoNeighbouringTerrainsShowSplatsNearTheBaseMapFarAndNoGapAlongTheSeam)
{
    char folder[] = "/tmp/orvel-terrain-bundle-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string bundle = folder;
    ASSERT_EQ(std::system((std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " " + bundle + " > /dev/null").c_str()), 0);

    // The player's window: an OpenGL ES back buffer on Mesa.
    std::unique_ptr<GfxDeviceGLES20> device(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kWidth, kHeight));
    if (device == nullptr)
    {
        if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
            FAIL() << "no OpenGL ES context on this machine";
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
    }
    SetGfxDevice(device.get());
    GetRenderManager().SetWindowRect(Rectf(0, 0, kWidth, kHeight));
    GetRenderManager().SetCurrentViewport(RectInt{0, 0, kWidth, kHeight});
    SetLogPreprocessHook(&RecordTerrainErrors);
    SetConsolePrintHook(&SilentTerrain);
    RunInitializeCallbacks();
    ASSERT_TRUE(PlayerInitEngineNoGraphics(bundle + "/Data", bundle));
    ASSERT_TRUE(PlayerInitEngineGraphics());
    const BuildSettings* settings = FindBuildSettings();
    ASSERT_NE(settings, nullptr);
    const int32_t level = settings->GetLevelIndexByName(sampleterrain::kLevelName);
    ASSERT_GE(level, 0);
    LoadFirstLevel(level);
    TimeManager* time = GetTimeManager();
    ASSERT_NE(time, nullptr);
    time->SetClock(&TerrainLevelClock);
    time->ResetClocks();

    Orvel::GameObject* hillObject = FindGameObject(sampleterrain::kTerrainName);
    Orvel::GameObject* flatObject = FindGameObject(sampleterrain::kFlatTerrainName);
    ASSERT_NE(hillObject, nullptr);
    ASSERT_NE(flatObject, nullptr);
    TerrainData* hillData = FindNamed<TerrainData>(TerrainData::kClassID, sampleterrain::kTerrainName);
    TerrainData* flatData = FindNamed<TerrainData>(TerrainData::kClassID, sampleterrain::kFlatTerrainDataName);
    ASSERT_NE(hillData, nullptr);
    ASSERT_NE(flatData, nullptr);
    ASSERT_NE(hillData->GetSplatDatabase().GetBaseMap(), nullptr);
    TerrainManager* manager = GetTerrainManager();
    ASSERT_NE(manager, nullptr);

    auto enter = [manager](Orvel::GameObject* gameObject, TerrainData* data) {
        auto terrain = std::make_unique<TerrainInstance>(gameObject);
        terrain->SetTerrainData(data);
        terrain->m_HeightmapPixelError = 5.0f;
        terrain->m_BasemapDistance = 120.0f;
        terrain->OnEnable();
        manager->AddActiveTerrain(terrain.get());
        return terrain;
    };
    std::unique_ptr<TerrainInstance> hill = enter(hillObject, hillData);
    std::unique_ptr<TerrainInstance> flat = enter(flatObject, flatData);
    hill->SetNeighbors(nullptr, nullptr, flat.get(), nullptr);
    flat->SetNeighbors(hill.get(), nullptr, nullptr, nullptr);

    // South of the seam, looking north and down over both terrains.
    Orvel::GameObject* cameraObject = FindGameObject("Terrain Camera");
    ASSERT_NE(cameraObject, nullptr);
    Camera* camera = cameraObject->QueryComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    Orvel::Transform* eye = camera->GetGameObjectPtr()->GetTransform();
    eye->SetPosition(Vector3f(256, 50, -40));
    eye->SetLocalEulerAngles(Vector3f(20, 0, 0));

    for (int frame = 0; frame < 10; ++frame)
    {
        s_TerrainNow += 1.0 / 60.0;
        ASSERT_TRUE(PlayerLoop());
    }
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
    EXPECT_TRUE(s_TerrainErrors.empty()) << s_TerrainErrors.front();

    hill.reset();
    flat.reset();
    ShutdownPlayer(0, false);
    SetGfxDevice(nullptr);
    device.reset();
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    std::system((std::string("rm -rf ") + bundle).c_str());
}
