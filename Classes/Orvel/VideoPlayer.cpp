#include "Classes/Orvel/VideoPlayer.h"

#include <cstdio>

#include "Platform/Host/HostMovies.h"
#include "Platform/Host/HostNotificationCenter.h"

namespace
{
bool s_AudioRouteChanged = false;
}

host::HostClass* VideoPlayerView::StaticClass()
{
    static host::HostClass* const cls = host::RegisterHostClass("VideoPlayerView", host::HostView::StaticClass());
    return cls;
}

VideoPlayer::~VideoPlayer()
{
    host::HostNotificationCenter::DefaultCenter().RemoveObserver(this);
    VideoSamplingRelease(&_videoSampling);
}

bool VideoPlayer::CanPlayToTexture(const std::string& url) { return host::IsFileURL(url); }

void VideoPlayer::NoteAudioRouteChanged() { s_AudioRouteChanged = true; }

void VideoPlayer::reportErrorWithString(const char* error, const char* category) { printf("[%s]Error: %s\n", category, error); }

bool VideoPlayer::loadVideo(const std::string& url)
{
    std::shared_ptr<host::HostVideoAsset> asset = host::MakeVideoAsset(url);
    if (!asset)
        return false;
    std::weak_ptr<VideoPlayer> weak = weak_from_this();
    host::LoadVideoAssetKeys(asset, [weak, asset] {
        if (std::shared_ptr<VideoPlayer> alive = weak.lock())
            alive->prepareAsset(asset);
    });
    return true;
}

void VideoPlayer::prepareAsset(const std::shared_ptr<host::HostVideoAsset>& asset)
{
    if (asset->desc.tracksFail)
    {
        reportErrorWithString("The operation could not be completed", "prepareAsset");
        return;
    }
    if (!asset->desc.playable)
    {
        reportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    if (_playerItem)
        center.RemoveObserver(this, host::kPlayerItemDidPlayToEndTimeNotification);
    _playerItem = std::make_shared<host::HostPlayerItem>();
    _playerItem->asset = asset;
    _playerItem->status = 1;
    std::weak_ptr<VideoPlayer> weak = weak_from_this();
    center.AddObserver(
        this, host::kPlayerItemDidPlayToEndTimeNotification,
        [weak](const host::HostNotification&) {
            if (std::shared_ptr<VideoPlayer> alive = weak.lock())
                if (std::shared_ptr<VideoPlayerDelegate> target = alive->delegate.lock())
                    target->onPlayerDidFinishPlayingVideo();
        },
        _playerItem.get());
    if (!_player)
    {
        _player = std::make_shared<host::HostAVPlayer>(_playerItem);
        _player->allowsExternalPlayback = false;
        _itemReady = true; // the player's current item is set
        center.AddObserver(this, host::kAudioSessionRouteChangeNotification, [](const host::HostNotification&) { NoteAudioRouteChanged(); });
    }
    if (_player->currentItem() != _playerItem.get())
        _player->ReplaceCurrentItem(_playerItem);
    else
        _player->SeekToTime(0);
    observeItemStatus();
}

void VideoPlayer::observeItemStatus()
{
    if (_playerItem->status == 2)
    {
        reportErrorWithString("The item failed", "prepareAsset");
        return;
    }
    if (_playerItem->status != 1)
        return;
    const host::HostVideoAssetDesc& desc = _playerItem->asset->desc;
    _videoSize[0] = desc.width;
    _videoSize[1] = desc.height;
    _duration = desc.duration;
    _assetReady = true;
    if (_itemReady && _assetReady)
    {
        _playerReady = true;
        if (std::shared_ptr<VideoPlayerDelegate> target = delegate.lock())
            target->onPlayerReady();
    }
}

bool VideoPlayer::isPlaying() const { return _playerReady && _player && _player->rate != 0; }

void VideoPlayer::pause()
{
    if (_playerReady && _player->rate != 0)
        _player->Pause();
}

void VideoPlayer::resume()
{
    if (_playerReady && _player->rate == 0)
        _player->Play();
}

void VideoPlayer::seekToTimestamp(double time)
{
    if (!_player)
        return;
    _player->SeekToTime(time);
    _lastFrameTimestamp = _curFrameTimestamp = time;
}

bool VideoPlayer::setAudioVolume(float volume)
{
    if (!_playerReady)
        return false;
    _playerItem->audioMix.clear();
    for (int track = 1; track <= _playerItem->asset->desc.audioTracks; ++track)
        _playerItem->audioMix.emplace_back(track, volume);
    return true;
}

void VideoPlayer::_play(VideoPlayerView* view)
{
    if (!_playerReady)
        return;
    if (view != nullptr)
        view->player = _player;
    else
        prepareReader();
    _lastFrameTimestamp = _curFrameTimestamp = 0;
    _player->Play();
}

bool VideoPlayer::prepareReader()
{
    if (!_playerReady)
        return false;
    _reader.reset();
    if (!host::IsFileURL(_playerItem->asset->url))
    {
        reportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return false;
    }
    _reader = std::make_unique<host::HostAssetReader>(_playerItem->asset);
    if (!_reader->StartReading())
    {
        reportErrorWithString("startReading failed", "prepareReader");
        return false;
    }
    _nextSampleBuffer.reset();
    _frameShown = false;
    _curTime = -1;
    VideoSamplingRelease(&_videoSampling);
    VideoSamplingInit(&_videoSampling);
    return true;
}

uintptr_t VideoPlayer::curFrameTexture()
{
    if (!_reader)
        return 0;
    uintptr_t texture = VideoSamplingLastTexture(&_videoSampling);
    const double time = _player->currentTime;
    if (s_AudioRouteChanged && _player->rate == 0)
        _player->rate = 1;
    if (time == _curTime)
        return texture;
    _curTime = time;
    // The newest frame whose time has come: a frame is never shown before its timestamp.
    bool advanced = false;
    for (;;)
    {
        if (!_nextSampleBuffer)
        {
            _nextSampleBuffer = _reader->IsReading() ? _reader->CopyNextSampleBuffer(&_nextFrameTimestamp) : nullptr;
            if (!_nextSampleBuffer)
            {
                // Past the last frame: no texture.
                if (!advanced && _frameShown && time > _lastFrameTimestamp)
                {
                    VideoSamplingRelease(&_videoSampling);
                    return 0;
                }
                break;
            }
        }
        if (_nextFrameTimestamp > time)
            break;
        _cmSampleBuffer = std::move(_nextSampleBuffer);
        _curFrameTimestamp = _nextFrameTimestamp;
        advanced = true;
    }
    if (!advanced)
        return texture;
    _lastFrameTimestamp = _curFrameTimestamp;
    _frameShown = true;
    uint64_t width = 0, height = 0;
    texture = VideoSamplingTakeFrame(&_videoSampling, _cmSampleBuffer, &width, &height);
    _videoSize[0] = static_cast<double>(width);
    _videoSize[1] = static_cast<double>(height);
    return texture;
}

void VideoPlayer::unloadPlayer()
{
    VideoSamplingRelease(&_videoSampling);
    _reader.reset();
    _cmSampleBuffer.reset();
    _nextSampleBuffer.reset();
    _frameShown = false;
    host::HostNotificationCenter::DefaultCenter().RemoveObserver(this);
    _player.reset();
    _playerItem.reset();
    _videoSize[0] = _videoSize[1] = 0;
    _duration = 0;
    _curTime = -1;
    _curFrameTimestamp = _lastFrameTimestamp = 0;
    _playerReady = _assetReady = _itemReady = false;
}
