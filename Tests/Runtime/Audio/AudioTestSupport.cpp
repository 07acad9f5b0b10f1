#include "Tests/Runtime/Audio/AudioTestSupport.h"

#include <algorithm>

#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tools/AudioSynth/AudioSynth.h"

namespace audiotest
{
namespace
{
LogRecorder* s_Recorder = nullptr;

void Record(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t, int32_t)
{
    if (s_Recorder != nullptr)
        s_Recorder->messages.push_back(message);
}

int Quiet(int, const char*, va_list) { return 0; }

class AudioEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        AudioManager::SetOutputOverride(audio::kOutputLoopback);
        StartEngineForTests();
    }
    void TearDown() override { StopEngineForTests(); }
};

[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new AudioEnvironment);
} // namespace

LogRecorder::LogRecorder()
{
    s_Recorder = this;
    SetLogPreprocessHook(&Record);
    SetConsolePrintHook(&Quiet);
}

LogRecorder::~LogRecorder()
{
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    s_Recorder = nullptr;
}

bool LogRecorder::Contains(const std::string& text) const
{
    return std::any_of(messages.begin(), messages.end(),
                       [&text](const std::string& m) { return m.find(text) != std::string::npos; });
}

void AudioTest::SetUp() { AudioManager::SetMixingRateOverride(0); }

void AudioTest::TearDown()
{
    if (manager != nullptr)
    {
        SetGlobalManager(kAudioManager, nullptr);
        DeleteObjectImmediately(manager);
    }
    manager = nullptr;
}

AudioManager& AudioTest::StartManager(int32_t speakerMode, bool disableAudio, bool start)
{
    manager = static_cast<AudioManager*>(
        Object::CreateObjectByClassID(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kAudioManager, manager);
    manager->m_DefaultSpeakerMode = speakerMode;
    manager->m_DisableAudio = disableAudio;
    if (start)
        manager->FinishLoad(0);
    return *manager;
}

void AudioTest::Render(int32_t frames)
{
    std::vector<float> out(size_t(frames) * 2);
    ASSERT_EQ(manager->GetKitSystem()->RenderLoopback(out.data(), frames), audio::kOk);
}

uint64_t AudioTest::Clock()
{
    uint32_t high = 0, low = 0;
    manager->GetKitSystem()->GetDSPClock(&high, &low);
    return (uint64_t(high) << 32) | low;
}

audio::Sound* AudioTest::MemorySound(const std::vector<uint8_t>& bytes)
{
    audio::CreateSoundInfo info;
    info.length = static_cast<uint32_t>(bytes.size());
    return manager->CreateKitSound(reinterpret_cast<const char*>(bytes.data()), info,
                                   audio::kOpenMemory | audio::kCreateSample | audio::k2D, false, nullptr);
}

void TestSource::Play(double)
{
    ++plays;
    systemPaused = false;
    manager->MoveSourceToList(*this, false);
}

std::vector<uint8_t> ToneWav(int32_t frames)
{
    return synth::EncodeWav(synth::Tone(440.0f, 0.5f, 48000, 1, frames), 1, 48000, synth::kWavPcm16);
}

std::vector<uint8_t> ToneOgg(int32_t frames)
{
    return synth::EncodeOgg(synth::Tone(440.0f, 0.5f, 48000, 1, frames), 1, 48000, 0.4f);
}
} // namespace audiotest
