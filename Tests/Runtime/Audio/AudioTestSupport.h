#pragma once
// The audio manager started on OpenAL's loopback device for each test, a download the test feeds by
// hand, a source the manager lists, and a recorder of the engine log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Audio/AudioLists.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Scene/GameObject.h"

namespace audiotest
{
struct LogRecorder
{
    LogRecorder();
    ~LogRecorder();
    bool Contains(const std::string& text) const;
    std::vector<std::string> messages;
};

class AudioTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A manager with the given settings, started (FinishLoad) unless told otherwise.
    AudioManager& StartManager(int32_t speakerMode = 2, bool disableAudio = false, bool start = true);
    // Renders frames through the loopback output (the mixer clock advances by them).
    void Render(int32_t frames);
    uint64_t Clock();
    // A decoded 2D sound of the bytes (kept by the layer).
    audio::Sound* MemorySound(const std::vector<uint8_t>& bytes);

    AudioManager* manager = nullptr;
    LogRecorder log;
};

// A download fed by the test.
class TestDownload final : public WWW
{
public:
    explicit TestDownload(std::string url) : WWW(false, 0, 0), m_URL(std::move(url)) {}
    const uint8_t* GetData() override { return bytes.data(); }
    const uint8_t* GetPartialData() override { return bytes.data(); }
    int32_t GetSize() override { return static_cast<int32_t>(bytes.size()); }
    int32_t GetPartialSize() override { return static_cast<int32_t>(bytes.size()); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override { ++locks; }
    void UnlockPartialData() override { --locks; }
    void Cancel() override {}
    float GetProgress() override { return progress; }
    float GetUploadProgress() override { return 1.0f; }
    std::string GetUrl() override { return m_URL; }
    std::string GetResponseHeaders() override { return ""; }
    bool IsDownloadingDone() override { return done; }
    int32_t GetRequestKind() override { return 1; }
    bool IsDone() override { return done; }
    uint64_t ExpectedLength() override { return 0; }

    std::vector<uint8_t> bytes;
    float progress = 0.0f;
    bool done = false;
    int32_t locks = 0;

private:
    std::string m_URL;
};

// A source as the manager sees it, recording what it is asked.
class TestSource final : public AudioListedSource
{
public:
    bool IsPlaying() override { return playing; }
    void PauseForSystem() override { ++pausedForSystem; }
    void PauseOneShots() override { ++oneShotPauses; }
    void ResumeOneShots() override { ++oneShotResumes; }
    void Play(double) override;
    void ShiftScheduledStart(uint64_t samples) override { shifts.push_back(samples); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    audio::Channel GetMainChannel() override { return channel; }
    void ReleaseChannel(audio::Channel released) override { releasedChannels.push_back(released); }

    AudioManager* manager = nullptr;
    audio::Channel channel;
    bool playing = true;
    int32_t pausedForSystem = 0, oneShotPauses = 0, oneShotResumes = 0, plays = 0, updates = 0, fixedUpdates = 0;
    std::vector<uint64_t> shifts;
    std::vector<audio::Channel> releasedChannels;
};

std::vector<uint8_t> ToneWav(int32_t frames = 48000);

// A new component of the class, reset, with its switch set, attached to the game object.
template <class T>
T* AttachComponent(Orvel::GameObject& gameObject, bool enabled = true)
{
    T* component = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    component->SetEnabledFlag(enabled);
    gameObject.AttachComponent(*component);
    return component;
}
std::vector<uint8_t> ToneOgg(int32_t frames = 48000);
} // namespace audiotest
