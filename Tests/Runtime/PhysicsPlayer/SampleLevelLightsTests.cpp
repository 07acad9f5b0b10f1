// The engine started on the sample bundle with its first level: the level's render settings and its sun load,
// the sun is listed, and after frames of the real player loop the main camera's cull takes it as the main light.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Host/HostSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/LightList.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"
#include "Tools/SampleBundle/SampleLights.h"

namespace
{
double s_LightsNow = 80.0;
double SampleLightsClock() { return s_LightsNow; }

std::vector<std::string> s_LightErrors;
void RecordLightErrors(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                       uint32_t mode, int32_t)
{
    if (message.rfind("Unable to find type ", 0) == 0 || message.rfind("Unable to find method ", 0) == 0)
        return;
    if ((mode & (LogModeError | LogModeAssert | LogModeFatal)) != 0)
        s_LightErrors.push_back(message);
}
int SilentLights(int, const char*, va_list) { return 0; }
} // namespace

TEST(SampleLevelLights, TheSunIsListedAndCulledAsTheMainLight)
{
    char folder[] = "/tmp/orvel-lights-bundle-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string bundle = folder;
    // The run's own container, not the user's: its caches hold linked shader programs other processes store too.
    host::SetContainerPath(bundle + "/home");
    ASSERT_EQ(std::system((std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " " + bundle + " > /dev/null").c_str()), 0);

    SetLogPreprocessHook(&RecordLightErrors);
    SetConsolePrintHook(&SilentLights);
    RunInitializeCallbacks();
    ASSERT_TRUE(PlayerInitEngineNoGraphics(bundle + "/Data", bundle));
    ASSERT_TRUE(PlayerInitEngineGraphics());
    LoadFirstLevel();
    TimeManager* time = GetTimeManager();
    ASSERT_NE(time, nullptr);
    time->SetClock(&SampleLightsClock);
    time->ResetClocks();

    RenderSettings* settings = GetRenderSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetAmbientLight().b, samplelights::kAmbient[2]);
    LightList* lights = GetLightListPtr();
    ASSERT_NE(lights, nullptr);
    ASSERT_EQ(lights->Size(), 1u);
    Light* sun = lights->First();
    EXPECT_EQ(sun->GetType(), kLightDirectional);
    EXPECT_EQ(sun->GetIntensity(), samplelights::kSunIntensity);
    // Turned down: its light comes from above.
    EXPECT_LT(sun->GetWorldForward().y, -0.5f);

    for (int frame = 0; frame < 3; ++frame)
    {
        s_LightsNow += 1.0 / 60.0;
        ASSERT_TRUE(PlayerLoop());
    }
    std::vector<Object*> cameras;
    Object::ListObjectsOfClass(Camera::kClassID, &cameras, false);
    // The main camera, the UI screen's orthographic camera, the physics and contacts corners' small views, the
    // 2D view, the sky camera and the vertex-lit view; the sun lights the level the main camera sees.
    ASSERT_EQ(cameras.size(), 7u);
    Camera* main = nullptr;
    for (Object* camera : cameras)
        if (strcmp(static_cast<Camera*>(camera)->GetGameObjectPtr()->GetName(), "Main Camera") == 0)
            main = static_cast<Camera*>(camera);
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(main->GetOrthographic());
    CullingOutput output;
    Camera::Cull(main, output);
    ASSERT_EQ(output.visibleLights.lights.Size(), 1u);
    EXPECT_TRUE(output.visibleLights.hasMainDirectional);
    EXPECT_EQ(output.visibleLights.lights[0].light, sun);
    EXPECT_TRUE(s_LightErrors.empty()) << s_LightErrors.front();

    ShutdownPlayer(0, false);
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    std::system((std::string("rm -rf ") + bundle).c_str());
}
