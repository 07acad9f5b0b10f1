// The engine started on the sample bundle finds the UI toolkit's three shaders by name and parses them without an
// error, as the toolkit's draw calls look them up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Host/HostSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::vector<std::string> s_UIShaderErrors;
void RecordUIShaderErrors(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                          uint32_t mode, int32_t)
{
    if (message.rfind("Unable to find type ", 0) == 0 || message.rfind("Unable to find method ", 0) == 0)
        return;
    if ((mode & (LogModeError | LogModeAssert | LogModeFatal)) != 0)
        s_UIShaderErrors.push_back(message);
}
int SilentUIShaders(int, const char*, va_list) { return 0; }
} // namespace

TEST(SampleBundleUIShaders, TheToolkitsPlainAndClippedShadersAreFoundByName)
{
    char folder[] = "/tmp/orvel-ui-shaders-bundle-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string bundle = folder;
    // The run's own container, not the user's: its caches hold linked shader programs other processes store too.
    host::SetContainerPath(bundle + "/home");
    ASSERT_EQ(std::system((std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " " + bundle + " > /dev/null").c_str()), 0);

    SetLogPreprocessHook(&RecordUIShaderErrors);
    SetConsolePrintHook(&SilentUIShaders);
    RunInitializeCallbacks();
    ASSERT_TRUE(PlayerInitEngineNoGraphics(bundle + "/Data", bundle));
    ASSERT_TRUE(PlayerInitEngineGraphics());
    ScriptMapper* mapper = GetScriptMapper();
    ASSERT_NE(mapper, nullptr);
    for (const char* name : {"Pexa/Plain Colored", "Pexa/Plain Colored (Cut)", "Pexa/Plain Colored (Feathered)"})
    {
        Shader* shader = mapper->FindShader(name);
        ASSERT_NE(shader, nullptr) << name;
        Shader::EnsureParsed(shader);
        EXPECT_EQ(shader->GetShaderName(), name);
    }
    EXPECT_TRUE(s_UIShaderErrors.empty()) << s_UIShaderErrors.front();

    ShutdownPlayer(0, false);
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    std::system((std::string("rm -rf ") + bundle).c_str());
}
