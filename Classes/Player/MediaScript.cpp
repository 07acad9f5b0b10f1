#include "Classes/Player/MediaScript.h"

#include <cmath>
#include <cstdio>

#include "Classes/OrvelAppController.h"
#include "Classes/Orvel/CameraCapture.h"
#include "Classes/Orvel/MoviePlayer.h"
#include "Classes/Player/FrameScript.h"
#include "Classes/Player/BundleDownloadScript.h"
#include "Classes/Player/GameCenterScript.h"
#include "Classes/UI/OrvelADBanner.h"
#include "Classes/UI/OrvelInterstitialAd.h"
#include "Platform/Host/HostAds.h"
#include "Platform/Host/HostCapture.h"
#include "Platform/Host/HostMovies.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostPixelBuffer.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Camera frames the script makes stay small: they are filled in memory.
const long long kMaxMediaFrameSide = 4096;
const float kMovieBackground[4] = {0, 0, 0, 1};

// The wanted words after the verb, whole numbers from minimum to maximum; an error text or empty.
std::string MediaNumbers(const FrameScriptLine& line, size_t wanted, const char* usage, long long minimum,
                         long long maximum, MediaScriptCommand& command)
{
    if (line.words.size() != 3 + wanted)
        return "\"" + line.words[2] + "\" wants " + (wanted == 0 ? std::string("nothing more") : usage);
    for (size_t i = 0; i < wanted; ++i)
    {
        double value = 0;
        if (!ParseFrameScriptNumber(line.words[3 + i], value) || value != std::floor(value) || value < double(minimum) ||
            value > double(maximum))
            return "\"" + line.words[3 + i] + "\" is no whole number from " + std::to_string(minimum) + " to " +
                   std::to_string(maximum);
        command.numbers[i] = static_cast<long long>(value);
    }
    return std::string();
}
} // namespace

bool ParseMediaScript(const std::string& path, std::vector<MediaScriptCommand>& outCommands, std::string& outError)
{
    outCommands.clear();
    bool banner = false, interstitial = false, camera = false;
    auto parseLine = [&](const FrameScriptLine& line) -> std::string {
        const std::string& verb = line.words[2];
        MediaScriptCommand command;
        command.frame = line.frame;
        std::string error;
        auto needs = [&](bool made, const char* what) {
            return made ? std::string() : "\"" + verb + "\" wants " + what + " made on an earlier line";
        };
        if (verb == "movie")
        {
            command.kind = MediaScriptCommand::kMovie;
            command.text = FrameScriptTextAfter(line, 3);
            if (command.text.empty())
                error = "\"movie\" wants the URL";
        }
        else if (verb == "movie-end")
        {
            command.kind = MediaScriptCommand::kMovieEnd;
            error = MediaNumbers(line, 0, "", 0, 0, command);
        }
        else if (verb == "banner")
        {
            command.kind = MediaScriptCommand::kBanner;
            error = MediaNumbers(line, 1, "LAYOUT", -1, 15, command);
            banner = true;
        }
        else if (verb == "banner-load")
        {
            command.kind = MediaScriptCommand::kBannerLoad;
            error = needs(banner, "a banner");
            if (error.empty())
                error = MediaNumbers(line, 0, "", 0, 0, command);
        }
        else if (verb == "interstitial" || verb == "interstitial-load")
        {
            const bool load = verb == "interstitial-load";
            command.kind = load ? MediaScriptCommand::kInterstitialLoad : MediaScriptCommand::kInterstitial;
            error = load ? needs(interstitial, "an interstitial") : std::string();
            if (error.empty())
                error = MediaNumbers(line, 0, "", 0, 0, command);
            interstitial = true;
        }
        else if (verb == "camera")
        {
            command.kind = MediaScriptCommand::kCamera;
            error = MediaNumbers(line, 3, "WIDTH HEIGHT FPS", 1, kMaxMediaFrameSide, command);
            camera = true;
        }
        else if (verb == "camera-frame")
        {
            command.kind = MediaScriptCommand::kCameraFrame;
            error = needs(camera, "a camera");
            if (error.empty())
                error = MediaNumbers(line, 2, "WIDTH HEIGHT", 1, kMaxMediaFrameSide, command);
        }
        else if (verb == "camera-stop")
        {
            command.kind = MediaScriptCommand::kCameraStop;
            error = needs(camera, "a camera");
            if (error.empty())
                error = MediaNumbers(line, 0, "", 0, 0, command);
            camera = false;
        }
        else if (verb == "gamecenter")
        {
            command.kind = MediaScriptCommand::kGameCenter;
            command.text = FrameScriptTextAfter(line, 3);
            if (command.text.empty())
                error = "\"gamecenter\" wants the local player's name";
        }
        else if (verb == "gamecenter-authenticate")
        {
            command.kind = MediaScriptCommand::kGameCenterAuthenticate;
            error = MediaNumbers(line, 0, "", 0, 0, command);
        }
        else if (verb == "gamecenter-score")
        {
            command.kind = MediaScriptCommand::kGameCenterScore;
            if (line.words.size() != 5)
                error = "\"gamecenter-score\" wants BOARD VALUE";
            else
            {
                command.text = line.words[3];
                double value = 0;
                // Whole numbers a double holds exactly.
                if (!ParseFrameScriptNumber(line.words[4], value) || value != std::floor(value) || std::fabs(value) > 9007199254740992.0)
                    error = "\"" + line.words[4] + "\" is no whole score";
                command.numbers[0] = static_cast<long long>(value);
            }
        }
        else if (verb == "bundle")
        {
            command.kind = MediaScriptCommand::kBundle;
            command.text = FrameScriptTextAfter(line, 3);
            if (command.text.empty())
                error = "\"bundle\" wants the URL";
        }
        else
            error = "unknown command \"" + verb +
                    "\" (movie, movie-end, banner, banner-load, interstitial, interstitial-load, camera, "
                    "camera-frame, camera-stop, gamecenter, gamecenter-authenticate, gamecenter-score or bundle)";
        if (error.empty())
            outCommands.push_back(command);
        return error;
    };
    if (ReadFrameScript(path, "media", "frame N VERB ...", parseLine, outError))
        return true;
    outCommands.clear();
    return false;
}

MediaScriptPlayer::MediaScriptPlayer(std::vector<MediaScriptCommand> commands) : m_Commands(std::move(commands)) {}

MediaScriptPlayer::~MediaScriptPlayer() { Stop(); }

void MediaScriptPlayer::Stop()
{
    GameCenterScriptStop();
    BundleDownloadScriptStop();
    HostStopMovie();
    if (m_Camera != nullptr)
        CameraCaptureStop(m_Camera);
    m_Camera = nullptr;
    m_Banner.reset();
    m_Interstitial.reset();
}

void MediaScriptPlayer::DeliverNextFrame()
{
    ++m_Frame;
    for (; m_Next < m_Commands.size() && m_Commands[m_Next].frame <= m_Frame; ++m_Next)
        Run(m_Commands[m_Next]);
    BundleDownloadScriptStep(m_Frame);
    fflush(stdout);
}

void MediaScriptPlayer::Run(const MediaScriptCommand& command)
{
    OrvelAppController* app = OrvelAppController::GetApplicationDelegate();
    switch (command.kind)
    {
    case MediaScriptCommand::kMovie:
    {
        // The system's player opens what the script offers it.
        host::SetMovieOpenable(command.text, true);
        MoviePlayerContext::initAndPlay(command.text, kMovieBackground, 1, 2, false);
        LogToConsole("Movie at frame %lld: \"%s\" %s, player pause %d\n", m_Frame, command.text.c_str(),
               MoviePlayerContext::isPlaying() ? "plays over the game view" : "did not start", GetPlayerPause());
        return;
    }
    case MediaScriptCommand::kMovieEnd:
    {
        MoviePlayerContext* movie = MoviePlayerContext::currentPlayingContext();
        if (movie != nullptr && movie->moviePlayer != nullptr)
            host::HostNotificationCenter::DefaultCenter().PostNotification(host::kMoviePlayerPlaybackDidFinishNotification,
                                                                          movie->moviePlayer.get());
        LogToConsole("Movie end at frame %lld: %s, player pause %d\n", m_Frame,
               movie == nullptr ? "no movie plays" : MoviePlayerContext::isPlaying() ? "still playing" : "finished",
               GetPlayerPause());
        return;
    }
    case MediaScriptCommand::kBanner:
        if (app == nullptr || app->rootView == nullptr)
        {
            LogToConsole("Banner at frame %lld: no root view\n", m_Frame);
            return;
        }
        m_Banner = std::make_unique<OrvelADBanner>(app->rootView.get(), static_cast<int32_t>(command.numbers[0]));
        LogToConsole("Banner at frame %lld: layout %lld, %s\n", m_Frame, command.numbers[0],
               m_Banner->adVisible() ? "visible" : "hidden until its ad arrives");
        return;
    case MediaScriptCommand::kBannerLoad:
    {
        if (m_Banner == nullptr)
            return;
        // The host shows the banner once its ad is there.
        m_Banner->view()->RaiseAdLoaded();
        m_Banner->showBanner(true);
        const host::HostPoint center = m_Banner->view()->GetCenter();
        LogToConsole("Banner ad loaded at frame %lld: %s, centre (%g, %g)\n", m_Frame,
               m_Banner->adVisible() ? "visible" : "hidden", center.x, center.y);
        return;
    }
    case MediaScriptCommand::kInterstitial:
        if (app == nullptr || app->rootController == nullptr)
        {
            LogToConsole("Interstitial at frame %lld: no root view controller\n", m_Frame);
            return;
        }
        m_Interstitial = std::make_unique<OrvelInterstitialAd>(app->rootController, true);
        LogToConsole("Interstitial at frame %lld: made, state %d\n", m_Frame, OrvelInterstitialAd::State());
        return;
    case MediaScriptCommand::kInterstitialLoad:
        if (m_Interstitial == nullptr)
            return;
        m_Interstitial->view()->RaiseLoaded();
        m_Interstitial->show();
        LogToConsole("Interstitial ad loaded at frame %lld: presented %d time(s), state %d, player pause %d\n", m_Frame,
               m_Interstitial->view()->GetPresentCount(), OrvelInterstitialAd::State(), GetPlayerPause());
        return;
    case MediaScriptCommand::kCamera:
    {
        // The system lists the cameras; when it lists none, the script's camera stands for the device's.
        host::HostCaptureSystem& system = host::GetHostCaptureSystem();
        if (system.videoDevices.empty())
        {
            auto device = std::make_shared<host::HostCaptureDevice>();
            device->localizedName = "Back Camera";
            system.videoDevices.push_back(device);
        }
        if (m_Camera != nullptr)
            CameraCaptureStop(m_Camera);
        // Its frames are the script's own: the engine's webcam textures take none of them.
        m_Camera = CameraCaptureStart(0, int(command.numbers[0]), int(command.numbers[1]), int(command.numbers[2]), nullptr);
        if (m_Camera != nullptr)
            CameraCapturePlay(m_Camera);
        LogToConsole("Camera at frame %lld: \"%s\" %s at %lldx%lld, %lld frames a second\n", m_Frame,
               system.videoDevices[0]->localizedName.c_str(), m_Camera != nullptr ? "started" : "could not open",
               command.numbers[0], command.numbers[1], command.numbers[2]);
        return;
    }
    case MediaScriptCommand::kCameraFrame:
    {
        if (m_Camera == nullptr)
        {
            LogToConsole("Camera frame at frame %lld: no camera runs\n", m_Frame);
            return;
        }
        const uint32_t width = uint32_t(command.numbers[0]), height = uint32_t(command.numbers[1]);
        std::shared_ptr<host::HostPixelBuffer> frame =
            host::HostPixelBuffer::Make(width, height, width * 4, std::vector<uint8_t>(size_t(width) * height * 4, 0x80));
        const bool delivered = frame != nullptr && m_Camera->_captureSession->DeliverFrame(frame);
        int seenWidth = 0, seenHeight = 0;
        CameraCaptureGetSize(m_Camera, &seenWidth, &seenHeight);
        LogToConsole("Camera frame at frame %lld: %s, the camera's frame size %dx%d, rotation %d, %s\n", m_Frame,
               delivered ? "delivered" : "not delivered", seenWidth, seenHeight, OrvelCameraCaptureVideoRotationDeg(m_Camera),
               CameraCaptureIsFlipped(m_Camera) ? "flipped" : "not flipped");
        return;
    }
    case MediaScriptCommand::kCameraStop:
        if (m_Camera != nullptr)
            CameraCaptureStop(m_Camera);
        m_Camera = nullptr;
        LogToConsole("Camera stopped at frame %lld\n", m_Frame);
        return;
    case MediaScriptCommand::kGameCenter:
        GameCenterScriptInstall(m_Frame, command.text);
        return;
    case MediaScriptCommand::kGameCenterAuthenticate:
        GameCenterScriptAuthenticate(m_Frame);
        return;
    case MediaScriptCommand::kGameCenterScore:
        GameCenterScriptReportScore(m_Frame, command.text, command.numbers[0]);
        return;
    case MediaScriptCommand::kBundle:
        BundleDownloadScriptStart(m_Frame, command.text);
        return;
    }
}
