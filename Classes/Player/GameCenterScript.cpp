#include "Classes/Player/GameCenterScript.h"

#include <cstdio>
#include <vector>

#include "Classes/Orvel/GameCenter.h"
#include "Platform/Host/GameKit.h"
#include "Platform/Host/HostImage.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Startup.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterPlatform.h"

namespace
{
using OrvelEngine::SocialPlatforms::LocalUserProfile;
using OrvelEngine::SocialPlatforms::GameCenter::GameCenterPlatform;

bool s_Installed = false;

std::string Utf8(const managed::Ref<System::String>& text)
{
    return text != nullptr ? text->ToUtf8() : "(null)";
}

// What the framework was asked, in order.
std::string FrameworkCalls()
{
    host::GameKitService& service = host::GetGameKitService();
    std::lock_guard<std::recursive_mutex> lock(service.mutex);
    std::string text;
    for (const std::string& call : service.calls)
        text += (text.empty() ? "" : ", ") + call;
    return text.empty() ? "nothing" : text;
}

void Authenticated(bool success)
{
    managed::Ref<LocalUserProfile> user = GameCenterPlatform::GetLocalUser();
    managed::Ref<System::String> name = user->get_userName();
    managed::Ref<System::String> id = user->get_id();
    managed::Ref<OrvelEngine::Texture2D> image = user->get_image();
    const std::string picture =
        image != nullptr ? std::to_string(image->get_width()) + "x" + std::to_string(image->get_height()) : "none";
    LogToConsole("Game Center answer: signed in %s, local user \"%s\" id \"%s\", picture %s; the framework was asked: %s\n",
           success ? "yes" : "no", Utf8(name).c_str(), Utf8(id).c_str(), picture.c_str(), FrameworkCalls().c_str());
    fflush(stdout);
}

void ScoreReported(bool success)
{
    host::GameKitService& service = host::GetGameKitService();
    std::string last = "none";
    {
        std::lock_guard<std::recursive_mutex> lock(service.mutex);
        if (!service.reportedScores.empty())
            last = std::to_string(service.reportedScores.back().value) + " on \"" +
                   service.reportedScores.back().category.value_or("") + "\"";
    }
    LogToConsole("Game Center answer: score reported %s; the framework holds %s\n",
           success ? "yes" : "no", last.c_str());
    fflush(stdout);
}

// False, printed, while the scripts cannot run yet.
bool ScriptsRun(long long frame, const char* what)
{
    if (managed::IsRuntimeInitialized())
        return true;
    LogToConsole("Game Center %s at frame %lld: the scripts are not running yet\n", what, frame);
    return false;
}

// Runs a request as a game script would; what it raises is printed, as the engine logs a script's exception.
template <typename Request>
void RunRequest(long long frame, const char* what, Request request)
{
    try
    {
        request();
    }
    catch (const managed::ManagedException& e)
    {
        LogToConsole("Game Center %s at frame %lld: raised %s\n", what, frame, e.Object()->m_Class->fullName.c_str());
    }
}
} // namespace

void GameCenterScriptInstall(long long frame, const std::string& alias)
{
    host::InstallGameKit();
    ResetGameCenter();
    host::GameKitService& service = host::GetGameKitService();
    {
        std::lock_guard<std::recursive_mutex> lock(service.mutex);
        service.localPlayer.alias = alias;
        service.localPlayer.photoPNG =
            host::HostImage::WithPixels(16, 8, std::vector<uint8_t>(16 * 8 * 4, 200))->PNGRepresentation();
    }
    s_Installed = true;
    LogToConsole("Game Center at frame %lld: the framework is there, local player \"%s\" (id \"%s\")\n", frame, alias.c_str(),
           service.localPlayer.playerID.value_or("").c_str());
}

void GameCenterScriptAuthenticate(long long frame)
{
    if (!ScriptsRun(frame, "sign-in"))
        return;
    RunRequest(frame, "sign-in", [frame] {
        managed::Ref<LocalUserProfile> user = GameCenterPlatform::GetLocalUser();
        LogToConsole("Game Center sign-in at frame %lld: the game signs in its local user, id \"%s\" until then\n", frame,
               Utf8(user->get_id()).c_str());
        GameCenterPlatform::Authenticate(user, GameCenterPlatform::BoolCallback::Create<&Authenticated>().Borrow());
    });
}

void GameCenterScriptReportScore(long long frame, const std::string& board, int64_t value)
{
    if (!ScriptsRun(frame, "score"))
        return;
    RunRequest(frame, "score", [frame, &board, value] {
        LogToConsole("Game Center score at frame %lld: the game reports %lld on \"%s\"\n", frame, static_cast<long long>(value),
               board.c_str());
        GameCenterPlatform::ReportScore(value, System::String::New(board).Borrow(),
                                        GameCenterPlatform::BoolCallback::Create<&ScoreReported>().Borrow());
    });
}

void GameCenterScriptStop()
{
    if (s_Installed)
        host::WaitForGameKitHandlers();
}
