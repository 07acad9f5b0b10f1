#pragma once
// The video player: plays a video into a view, or (local files only) into a texture refreshed frame by
// frame from an asset reader through the video sampling of camera capture. Main thread only.
#include <memory>
#include <string>

#include "Classes/Orvel/CameraCapture.h"
#include "Platform/Host/HostView.h"

namespace host
{
class HostAVPlayer;
class HostAssetReader;
struct HostPlayerItem;
struct HostVideoAsset;
struct HostPixelBuffer;
} // namespace host

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void onPlayerReady() = 0;
    virtual void onPlayerDidFinishPlayingVideo() = 0;
};

// A view whose layer shows a player.
class VideoPlayerView : public host::HostView
{
public:
    static host::HostClass* StaticClass();
    explicit VideoPlayerView(host::HostSize frame) : host::HostView(frame, StaticClass()) {}
    ~VideoPlayerView() override { player.reset(); }
    std::shared_ptr<host::HostAVPlayer> player;
};

class VideoPlayer : public std::enable_shared_from_this<VideoPlayer>
{
public:
    ~VideoPlayer();
    static bool CanPlayToTexture(const std::string& url);

    bool loadVideo(const std::string& url);
    void playToView(VideoPlayerView* view) { _play(view); }
    void playToTexture() { _play(nullptr); }
    bool isPlaying() const;
    void pause();
    void resume();
    void rewind() { seekToTimestamp(0); }
    void seekTo(double seconds) { seekToTimestamp(seconds); }
    void seekToTimestamp(double time);
    bool setAudioVolume(float volume);
    // The texture of the frame at the player's time; 0 without a reader or after the last frame.
    uintptr_t curFrameTexture();
    bool readyToPlay() const { return _playerReady; }
    double durationSeconds() const { return _duration > 0 ? _duration : 0; }
    void unloadPlayer();

    // The asset finished loading its keys (main thread).
    void prepareAsset(const std::shared_ptr<host::HostVideoAsset>& asset);
    // The audio route changed (headphones): a stopped texture player starts again.
    static void NoteAudioRouteChanged();

    std::weak_ptr<VideoPlayerDelegate> delegate;
    std::shared_ptr<host::HostPlayerItem> _playerItem;
    std::shared_ptr<host::HostAVPlayer> _player;
    std::unique_ptr<host::HostAssetReader> _reader;
    std::shared_ptr<host::HostPixelBuffer> _cmSampleBuffer;
    // The sample read ahead: shown once the player's time reaches its timestamp.
    std::shared_ptr<host::HostPixelBuffer> _nextSampleBuffer;
    double _nextFrameTimestamp = 0;
    bool _frameShown = false;
    CMVideoSampling _videoSampling;
    double _duration = 0, _curTime = -1, _curFrameTimestamp = 0, _lastFrameTimestamp = 0;
    double _videoSize[2] = {0, 0};
    bool _playerReady = false, _assetReady = false, _itemReady = false;

private:
    void _play(VideoPlayerView* view);
    bool prepareReader();
    void observeItemStatus();
    void reportErrorWithString(const char* error, const char* category);
};
