#pragma once
// Stand-ins for the system's movie and video playback: the full-screen movie player (it opens the files and
// URLs it is told it can open; tests end playback by posting its notifications), and the video player with
// its items, assets loaded asynchronously on the main run loop, and an asset reader that yields synthetic
// 32-bit BGRA frames at given times. Nothing in the system starts either: only tests drive them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/HostPixelBuffer.h"
#include "Platform/Host/HostView.h"

namespace host
{
extern const char* const kMoviePlayerPlaybackDidFinishNotification; // "MPMoviePlayerPlaybackDidFinishNotification"
extern const char* const kMoviePlayerDidExitFullscreenNotification; // "MPMoviePlayerDidExitFullscreenNotification"
extern const char* const kAudioSessionRouteChangeNotification;      // "AVAudioSessionRouteChangeNotification"
extern const char* const kPlayerItemDidPlayToEndTimeNotification;   // "AVPlayerItemDidPlayToEndTimeNotification"

// Whether the movie player can open the URL (tests say so; nothing opens by default).
void SetMovieOpenable(const std::string& url, bool openable);
void ResetMovieStandIns();

class HostMoviePlayerController
{
public:
    // Null when the URL cannot be opened (initWithContentURL:).
    static std::shared_ptr<HostMoviePlayerController> WithContentURL(const std::string& url);
    explicit HostMoviePlayerController(std::string url);

    const std::string& url() const { return m_URL; }
    std::shared_ptr<HostView> view() const { return m_View; }
    float backgroundColor[4] = {0, 0, 0, 1};
    int64_t controlStyle = 0;
    int64_t scalingMode = 0;
    bool prepared = false;
    bool playing = false;
    int playCalls = 0;
    void PrepareToPlay() { prepared = playing = true; }
    void Play() { playing = true; ++playCalls; }
    void Pause() { playing = false; }
    void Stop() { playing = false; }

private:
    std::string m_URL;
    std::shared_ptr<HostView> m_View;
};

// A video the asset loader knows: frames at times (seconds), each one colour.
struct HostVideoFrameDesc
{
    double time;
    uint8_t bgra[4];
};

struct HostVideoAssetDesc
{
    bool playable = true;
    bool tracksFail = false; // loading "tracks" fails
    uint32_t width = 4, height = 4;
    double duration = 1;
    std::vector<HostVideoFrameDesc> frames;
    int audioTracks = 1;
};

// Assets by URL text; unknown URLs load as unplayable.
void RegisterVideoAsset(const std::string& url, HostVideoAssetDesc asset);
bool IsFileURL(const std::string& url);

struct HostVideoAsset
{
    std::string url;
    HostVideoAssetDesc desc;
};
// URLAssetWithURL:options: (null for an empty URL); loadValuesAsynchronouslyForKeys: completes on a later
// turn of the main run loop.
std::shared_ptr<HostVideoAsset> MakeVideoAsset(const std::string& url);
void LoadVideoAssetKeys(const std::shared_ptr<HostVideoAsset>& asset, std::function<void()> completion);

struct HostPlayerItem
{
    std::shared_ptr<HostVideoAsset> asset;
    int status = 0; // 0 unknown, 1 ready to play, 2 failed
    std::vector<std::pair<int, double>> audioMix; // (track, volume)
};

class HostAVPlayer
{
public:
    explicit HostAVPlayer(std::shared_ptr<HostPlayerItem> item) : m_Item(std::move(item)) {}
    HostPlayerItem* currentItem() const { return m_Item.get(); }
    void ReplaceCurrentItem(std::shared_ptr<HostPlayerItem> item) { m_Item = std::move(item); }
    double rate = 0;
    double currentTime = 0; // tests move it
    bool allowsExternalPlayback = true;
    void Play() { rate = 1; }
    void Pause() { rate = 0; }
    void SeekToTime(double time) { currentTime = time; }

private:
    std::shared_ptr<HostPlayerItem> m_Item;
};

// Reads an asset's frames in order (as BGRA pixel buffers) with their presentation times.
class HostAssetReader
{
public:
    explicit HostAssetReader(std::shared_ptr<HostVideoAsset> asset) : m_Asset(std::move(asset)) {}
    bool StartReading() { return m_Reading = true; }
    bool IsReading() const { return m_Reading; }
    // The next sample, or null at the end (reading then stops).
    std::shared_ptr<HostPixelBuffer> CopyNextSampleBuffer(double* presentationTime);

private:
    std::shared_ptr<HostVideoAsset> m_Asset;
    size_t m_Next = 0;
    bool m_Reading = false;
};
} // namespace host
