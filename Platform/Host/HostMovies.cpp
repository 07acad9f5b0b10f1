#include "Platform/Host/HostMovies.h"

#include <set>

#include "Platform/Host/HostApplicationMain.h"

namespace host
{
const char* const kMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
const char* const kMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";
const char* const kAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";
const char* const kPlayerItemDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";

namespace
{
std::set<std::string>& Openable()
{
    static std::set<std::string> urls;
    return urls;
}

std::map<std::string, HostVideoAssetDesc>& Assets()
{
    static std::map<std::string, HostVideoAssetDesc> assets;
    return assets;
}
} // namespace

void SetMovieOpenable(const std::string& url, bool openable)
{
    if (openable)
        Openable().insert(url);
    else
        Openable().erase(url);
}

void ResetMovieStandIns()
{
    Openable().clear();
    Assets().clear();
}

std::shared_ptr<HostMoviePlayerController> HostMoviePlayerController::WithContentURL(const std::string& url)
{
    return Openable().count(url) != 0 ? std::make_shared<HostMoviePlayerController>(url) : nullptr;
}

HostMoviePlayerController::HostMoviePlayerController(std::string url)
    : m_URL(std::move(url)), m_View(std::make_shared<HostView>(GetMainHostScreen() != nullptr ? GetMainHostScreen()->GetBounds() : HostSize{}))
{
}

void RegisterVideoAsset(const std::string& url, HostVideoAssetDesc asset) { Assets()[url] = std::move(asset); }

bool IsFileURL(const std::string& url) { return url.rfind("file://", 0) == 0; }

std::shared_ptr<HostVideoAsset> MakeVideoAsset(const std::string& url)
{
    if (url.empty())
        return nullptr;
    auto asset = std::make_shared<HostVideoAsset>();
    asset->url = url;
    auto known = Assets().find(url);
    if (known != Assets().end())
        asset->desc = known->second;
    else
        asset->desc.playable = false;
    return asset;
}

void LoadVideoAssetKeys(const std::shared_ptr<HostVideoAsset>& asset, std::function<void()> completion)
{
    PerformOnNextTurn([asset, completion = std::move(completion)] { completion(); });
}

std::shared_ptr<HostPixelBuffer> HostAssetReader::CopyNextSampleBuffer(double* presentationTime)
{
    if (!m_Reading || !m_Asset || m_Next >= m_Asset->desc.frames.size())
    {
        m_Reading = false;
        return nullptr;
    }
    const HostVideoFrameDesc& frame = m_Asset->desc.frames[m_Next++];
    *presentationTime = frame.time;
    return HostPixelBuffer::Filled(m_Asset->desc.width, m_Asset->desc.height, frame.bgra);
}
} // namespace host
