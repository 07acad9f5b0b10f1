// Audio from scripts over its bindings on the loopback device: pitch and volume guards, clips set,
// cleared and measured, one-shots at their volume scale, delayed and refused plays, destroyed receivers,
// the listener's applied volume, and a doubling filter script attached on a mixer thread.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Declarations.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/ForeignThreadSlots.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Support/LoopbackAudio.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"
#include "Tools/AudioSynth/AudioSynth.h"

// Doubles every sample it is handed; notes whether its thread was attached when it ran.
class DoublingFilterScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(DoublingFilterScript)
public:
    ORVEL_DECLARE_METHOD(OnAudioFilterRead, void(managed::Array<float>*, int32_t));
    static std::atomic<int> s_Calls;
};

ORVEL_DEFINE_CLASS(DoublingFilterScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "DoublingFilterScript") {}

std::atomic<int> DoublingFilterScript::s_Calls{0};

void DoublingFilterScript::OnAudioFilterRead(managed::Array<float>* data, int32_t)
{
    ++s_Calls;
    for (float& sample : *data)
        sample *= 2.0f;
}

namespace
{
using managed::Ref;
using Orvel::GameObject;
namespace Script = OrvelEngine;

constexpr int32_t kAudioBindingRate = 48000;

// Attachments made through the slots: how many are held now, the most at once, and how many calls got
// a runtime attachment.
std::atomic<int> s_AudioHeld{0};
std::atomic<int> s_AudioMostHeld{0};
std::atomic<int> s_AudioAttached{0};
ForeignThreadSlots s_AudioRealSlots;

void AudioCountingAttach(void** handle, ScriptingDomainPtr domain)
{
    s_AudioRealSlots.attachIfNotMainThread(handle, domain);
    if (*handle != nullptr)
    {
        ++s_AudioAttached;
        const int held = ++s_AudioHeld;
        int most = s_AudioMostHeld.load();
        while (held > most && !s_AudioMostHeld.compare_exchange_weak(most, held))
        {
        }
    }
}

bool AudioCountingDetach()
{
    --s_AudioHeld;
    return s_AudioRealSlots.detach();
}

class AudioBindingTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        DoublingFilterScript::s_Calls = 0;
        loopback.Start();
        manager = loopback.manager;
        system = manager->GetKitSystem();
        ASSERT_NE(system, nullptr);
    }
    void TearDown() override
    {
        ScriptComponentTest::TearDown();
        for (AudioClip* clip : clips)
            DeleteObjectImmediately(clip);
        loopback.Stop();
    }
    AudioClip* Tone(float seconds)
    {
        auto* clip = static_cast<AudioClip*>(
            Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
        const std::vector<uint8_t> bytes =
            synth::EncodeWav(synth::Tone(440.0f, 0.25f, kAudioBindingRate, 1, int32_t(kAudioBindingRate * seconds)), 1,
                             kAudioBindingRate, synth::kWavFloat32);
        clip->SetDataFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), false, false, 0, false,
                                audio::kTypeWav, 0);
        clips.push_back(clip);
        return clip;
    }
    // A 2D source (no distance attenuation) on its own game object, not playing on awake.
    AudioSource* Source(const char* name = "Speaker")
    {
        GameObject& gameObject = *NewGameObject(name, true);
        auto* source = static_cast<AudioSource*>(
            Object::CreateObjectByClassID(AudioSource::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        source->Reset();
        source->m_PlayOnAwake = false;
        gameObject.AttachComponent(*source);
        return source;
    }
    template <class T>
    static Ref<T> Wrapper(Object* object)
    {
        return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
    }
    std::vector<float> Render(int32_t frames)
    {
        std::vector<float> out(size_t(frames) * 2);
        EXPECT_EQ(system->RenderLoopback(out.data(), frames), audio::kOk);
        return out;
    }
    static double Peak(const std::vector<float>& samples)
    {
        double peak = 0.0;
        for (float x : samples)
            peak = std::max(peak, double(std::fabs(x)));
        return peak;
    }

    LoopbackAudio loopback;
    AudioManager* manager = nullptr;
    audio::System* system = nullptr;
    std::vector<AudioClip*> clips;
};

TEST_F(AudioBindingTest, PitchRefusesInfinitiesAndNaNAndVolumeIsClamped)
{
    Ref<Script::AudioSource> source = Wrapper<Script::AudioSource>(Source());
    source->set_pitch(1.5f);
    struct Case
    {
        float pitch;
        const char* warning;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::infinity(), "Attempt to set pitch to infinite value from script ignored!"},
        {-std::numeric_limits<float>::infinity(), "Attempt to set pitch to infinite value from script ignored!"},
        {std::numeric_limits<float>::quiet_NaN(), "Attempt to set pitch to NaN value from script ignored!"},
    };
    for (const Case& c : cases)
    {
        const size_t before = log.Count(c.warning);
        source->set_pitch(c.pitch);
        EXPECT_EQ(log.Count(c.warning), before + 1) << c.pitch;
        EXPECT_EQ(source->get_pitch(), 1.5f) << c.pitch;
    }
    source->set_volume(1.5f);
    EXPECT_EQ(source->get_volume(), 1.0f);
    source->set_volume(0.25f);
    EXPECT_EQ(source->get_volume(), 0.25f);
    source->set_loop(true);
    source->set_playOnAwake(true);
    auto* native = ScriptingObjectToNative<AudioSource>(reinterpret_cast<ScriptingObjectPtr>(source.Get()));
    EXPECT_TRUE(native->m_Loop);
    EXPECT_TRUE(native->m_PlayOnAwake);
}

TEST_F(AudioBindingTest, ClipsAreSetClearedAndMeasured)
{
    Ref<Script::AudioSource> source = Wrapper<Script::AudioSource>(Source());
    EXPECT_EQ(source->get_clip(), nullptr);
    AudioClip* tone = Tone(0.25f);
    Ref<Script::AudioClip> clip = Wrapper<Script::AudioClip>(tone);
    EXPECT_NEAR(clip->get_length(), 0.25f, 1e-3f);
    source->set_clip(clip);
    EXPECT_EQ(source->get_clip().Get(), clip.Get());

    // A clip without sound has no length.
    auto* silent = static_cast<AudioClip*>(
        Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    clips.push_back(silent);
    EXPECT_EQ(Wrapper<Script::AudioClip>(silent)->get_length(), 0.0f);

    // The PCM callbacks: nothing without delegates, the delegate with one.
    Ref<managed::Array<float>> data = managed::Array<float>::New(2);
    clip->InvokePCMReaderCallback_Internal(data);
    clip->InvokePCMSetPositionCallback_Internal(5);
    int32_t position = -1;
    clip->m_PCMSetPositionCallback =
        Script::AudioClip::PCMSetPositionCallback::Create([&position](int32_t at) { position = at; });
    clip->InvokePCMSetPositionCallback_Internal(7);
    EXPECT_EQ(position, 7);
    clip->m_PCMSetPositionCallback = nullptr;

    // A destroyed clip clears the source's clip; the destroyed clip itself raises.
    Script::Object::DestroyImmediate(clip);
    clips.erase(std::find(clips.begin(), clips.end(), tone));
    source->set_clip(clip);
    EXPECT_EQ(source->get_clip(), nullptr);
    EXPECT_EQ(bindingtest::RaisedText([&] { clip->get_length(); }), "System.NullReferenceException: ");
}

TEST_F(AudioBindingTest, OneShotsPlayAtTheirVolumeScale)
{
    Ref<Script::AudioSource> source = Wrapper<Script::AudioSource>(Source());
    Ref<Script::AudioClip> clip = Wrapper<Script::AudioClip>(Tone(0.5f));
    source->PlayOneShot(clip);
    EXPECT_EQ(ScriptingObjectToNative<AudioSource>(reinterpret_cast<ScriptingObjectPtr>(source.Get()))->GetOneShotCount(),
              1u);
    const double full = Peak(Render(9600));
    source->Stop();
    Render(4800);
    source->PlayOneShot(clip, 0.5f);
    const double half = Peak(Render(9600));
    ASSERT_GT(full, 0.01);
    EXPECT_NEAR(20.0 * std::log10(half / full), 20.0 * std::log10(0.5), 0.5);

    // A destroyed clip plays nothing and raises nothing.
    source->Stop();
    Render(4800);
    Script::Object::DestroyImmediate(clip);
    clips.clear();
    EXPECT_EQ(bindingtest::RaisedText([&] { source->PlayOneShot(clip, 1.0f); }), "(nothing raised)");
    EXPECT_EQ(bindingtest::RaisedText([&] { source->PlayOneShot(nullptr); }), "(nothing raised)");
    EXPECT_LT(Peak(Render(4800)), 1e-4);
}

TEST_F(AudioBindingTest, APlayDelayedBySamplesWarnsAndStartsThatMuchLater)
{
    Ref<Script::AudioSource> source = Wrapper<Script::AudioSource>(Source());
    source->set_clip(Wrapper<Script::AudioClip>(Tone(0.5f)).Borrow());
    Render(1024);  // the mixer clock is not at zero
    source->Play(44100);
    EXPECT_EQ(log.Count("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!"), 1u);
    manager->Update();  // starts the queued source on the mixer clock
    const std::vector<float> out = Render(kAudioBindingRate * 3 / 2);
    size_t onset = out.size();
    for (size_t i = 0; i < out.size(); i++)
        if (std::fabs(out[i]) > 1e-4f)
        {
            onset = i / 2;
            break;
        }
    uint32_t blockFrames = 0;
    int32_t blocks = 0;
    system->GetDSPBufferSize(&blockFrames, &blocks);
    EXPECT_NEAR(double(onset), double(kAudioBindingRate), double(std::max(blockFrames, 1024u)));

    // The largest delay saturates the start far in the future: nothing sounds.
    source->Stop();
    source->Play(std::numeric_limits<uint64_t>::max());
    manager->Update();
    EXPECT_LT(Peak(Render(4800)), 1e-4);
}

TEST_F(AudioBindingTest, ADisabledSourceRefusesAndADestroyedOneRaises)
{
    AudioSource* native = Source();
    Ref<Script::AudioSource> source = Wrapper<Script::AudioSource>(native);
    source->set_clip(Wrapper<Script::AudioClip>(Tone(0.25f)).Borrow());
    source->set_enabled(false);
    source->Play();
    source->PlayOneShot(source->get_clip().Borrow());
    EXPECT_EQ(log.Count("Can not play a disabled audio source"), 2u);
    EXPECT_FALSE(source->get_isPlaying());
    source->set_enabled(true);
    source->Play();
    manager->Update();
    EXPECT_TRUE(source->get_isPlaying());
    source->Stop();
    EXPECT_FALSE(source->get_isPlaying());

    Script::Object::DestroyImmediate(source);
    const std::vector<std::function<void()>> calls = {
        [&] { source->get_volume(); },        [&] { source->set_volume(0.5f); },
        [&] { source->get_pitch(); },         [&] { source->set_pitch(1.0f); },
        [&] { source->get_clip(); },          [&] { source->set_clip(nullptr); },
        [&] { source->Play(); },              [&] { source->Stop(); },
        [&] { source->get_isPlaying(); },     [&] { source->PlayOneShot(nullptr); },
        [&] { source->set_loop(true); },      [&] { source->set_playOnAwake(true); },
    };
    for (size_t i = 0; i < calls.size(); i++)
        EXPECT_EQ(bindingtest::RaisedText(calls[i]), "System.NullReferenceException: ") << i;
    // The pitch guard warns without a source (context 0) before anything raises.
    EXPECT_EQ(bindingtest::RaisedText([&] { source->set_pitch(std::numeric_limits<float>::quiet_NaN()); }),
              "(nothing raised)");
}

TEST_F(AudioBindingTest, TheListenerVolumeIsTheAppliedVolume)
{
    EXPECT_EQ(Script::AudioListener::get_volume(), manager->GetAppliedVolume());
    EXPECT_EQ(Script::AudioListener::get_volume(), 1.0f);
}

TEST_F(AudioBindingTest, ADoublingFilterScriptRunsAttachedOnTheMixerThread)
{
    ForeignThreadSlots& slots = GetForeignThreadSlots();
    s_AudioRealSlots = slots;
    s_AudioHeld = 0;
    s_AudioMostHeld = 0;
    s_AudioAttached = 0;
    double levels[2] = {};
    for (int withScript = 0; withScript < 2; ++withScript)
    {
        AudioSource* native = Source(withScript != 0 ? "Filtered" : "Plain");
        if (withScript != 0)
            AddScriptTo(*native->GetGameObjectPtr(), DoublingFilterScript::Class());
        Ref<Script::AudioSource> source = Wrapper<Script::AudioSource>(native);
        source->set_clip(Wrapper<Script::AudioClip>(Tone(0.5f)).Borrow());
        source->set_loop(true);
        source->Play();
        manager->Update();
        slots.attachIfNotMainThread = &AudioCountingAttach;
        slots.detach = &AudioCountingDetach;
        std::vector<float> out;
        std::thread mixer([&] { out = Render(9600); });
        mixer.join();
        slots = s_AudioRealSlots;
        levels[withScript] = Peak(out);
        source->Stop();
    }
    EXPECT_GT(DoublingFilterScript::s_Calls.load(), 0);
    EXPECT_EQ(s_AudioAttached.load(), DoublingFilterScript::s_Calls.load());
    EXPECT_EQ(s_AudioMostHeld.load(), 1);
    EXPECT_EQ(s_AudioHeld.load(), 0);
    ASSERT_GT(levels[0], 0.01);
    EXPECT_NEAR(levels[1] / levels[0], 2.0, 0.02);
}
} // namespace
