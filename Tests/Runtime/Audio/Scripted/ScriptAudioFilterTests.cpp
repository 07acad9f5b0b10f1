// Script audio filters: blocks handed to "OnAudioFilterRead" on the mixer thread, their bypass following
// the behaviour, an exception leaving the block as it was, a thread without an attachment never entering
// the script, and a filter played by a source without a clip.
#include <atomic>
#include <cstdlib>
#include <thread>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Exception.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/ForeignThreadSlots.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tools/AudioSynth/AudioSynth.h"

// Doubles every sample, or writes a constant, or throws; counts its calls.
class GainFilterScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(GainFilterScript)
public:
    ORVEL_DECLARE_METHOD(OnAudioFilterRead, void(managed::Array<float>*, int32_t));
    static std::atomic<int> s_Calls;
    static std::atomic<bool> s_Throw;
    static std::atomic<float> s_Constant; // 0: double the input
};

ORVEL_DEFINE_CLASS(GainFilterScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "GainFilterScript") {}

std::atomic<int> GainFilterScript::s_Calls{0};
std::atomic<bool> GainFilterScript::s_Throw{false};
std::atomic<float> GainFilterScript::s_Constant{0.0f};

void GainFilterScript::OnAudioFilterRead(managed::Array<float>* data, int32_t)
{
    ++s_Calls;
    if (s_Throw)
        managed::RaiseInvalidOperation("the filter broke");
    const float constant = s_Constant;
    for (float& sample : *data)
        sample = constant != 0.0f ? constant : sample * 2.0f;
}

namespace
{
using Orvel::GameObject;

// Log lines that reach the log callback (script exceptions go straight there, past the capture's hook).
std::vector<std::string> s_Logged;
void RecordLogged(const char* message, const char*, int) { s_Logged.push_back(message != nullptr ? message : ""); }

using Orvel::MonoBehaviour;

template <class T>
T* Attach(GameObject& gameObject)
{
    T* component = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    gameObject.AttachComponent(*component);
    return component;
}

class ScriptAudioFilterTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 0);
        GainFilterScript::s_Calls = 0;
        GainFilterScript::s_Throw = false;
        GainFilterScript::s_Constant = 0.0f;
        previousModule = GetIAudio();
        SetIAudio(&module);
        AudioManager::SetOutputOverride(audio::kOutputLoopback);
        manager = static_cast<AudioManager*>(
            Object::CreateObjectByClassID(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kAudioManager, manager);
        manager->FinishLoad(0);
        system = manager->GetKitSystem();
        ASSERT_NE(system, nullptr);
    }
    void TearDown() override
    {
        ScriptComponentTest::TearDown(); // destroys the game objects and their filters
        for (AudioClip* clip : clips)
            DeleteObjectImmediately(clip);
        SetGlobalManager(kAudioManager, nullptr);
        DeleteObjectImmediately(manager);
        SetIAudio(previousModule);
    }
    AudioClip* Tone()
    {
        auto* clip = static_cast<AudioClip*>(
            Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
        const std::vector<uint8_t> bytes =
            synth::EncodeWav(synth::Tone(440.0f, 0.25f, 48000, 1, 48000), 1, 48000, synth::kWavFloat32);
        clip->SetDataFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), false, false, 0, false,
                                audio::kTypeWav, 0);
        clips.push_back(clip);
        return clip;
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
    AudioCustomFilter* FilterOf(MonoBehaviour& behaviour)
    {
        audio::Unit* unit = behaviour.GetAudioCustomFilterDSP();
        return unit != nullptr ? static_cast<AudioCustomFilter*>(audio::UnitUserData(unit)) : nullptr;
    }
    bool Bypassed(MonoBehaviour& behaviour)
    {
        bool bypass = false;
        EXPECT_EQ(system->GetUnitBypass(behaviour.GetAudioCustomFilterDSP(), &bypass), audio::kOk);
        return bypass;
    }

    AudioModule module;
    IAudio* previousModule = nullptr;
    AudioManager* manager = nullptr;
    audio::System* system = nullptr;
    std::vector<AudioClip*> clips;
};
} // namespace

TEST_F(ScriptAudioFilterTest, AFilterThatDoublesItsSamplesDoublesWhatTheSourcePlays)
{
    double levels[2] = {};
    for (int withScript = 0; withScript < 2; ++withScript)
    {
        GameObject& gameObject = *NewGameObject("Source", true);
        if (withScript != 0)
            AddScriptTo(gameObject, GainFilterScript::Class());
        AudioSource* source = Attach<AudioSource>(gameObject);
        source->m_PlayOnAwake = false;
        source->SetAudioClip(Tone());
        source->SetLoop(true);
        source->Play(0.0);
        levels[withScript] = Peak(Render(9600));
        source->Stop(true);
    }
    EXPECT_GT(GainFilterScript::s_Calls.load(), 0);
    EXPECT_NEAR(levels[1] / levels[0], 2.0, 0.02);
}

TEST_F(ScriptAudioFilterTest, TheUnitIsBypassedWhileTheBehaviourIsDisabledAndProcessWritesNothingThen)
{
    GameObject& gameObject = *NewGameObject("Filtered", true);
    MonoBehaviour* behaviour = AddScriptTo(gameObject, GainFilterScript::Class());
    ASSERT_NE(behaviour->GetAudioCustomFilterDSP(), nullptr);
    EXPECT_FALSE(Bypassed(*behaviour));
    behaviour->SetEnabled(false);
    EXPECT_TRUE(Bypassed(*behaviour));

    const float in[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    float out[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    AudioCustomFilter::Process(behaviour->GetAudioCustomFilterDSP(), in, out, 2, 2, 2);
    EXPECT_EQ(out[0], 9.0f);
    EXPECT_EQ(GainFilterScript::s_Calls.load(), 0);

    behaviour->SetEnabled(true);
    EXPECT_FALSE(Bypassed(*behaviour));
    AudioCustomFilter::Process(behaviour->GetAudioCustomFilterDSP(), in, out, 2, 2, 2);
    EXPECT_FLOAT_EQ(out[3], 0.8f);

    // A throwing script leaves the block unwritten; the exception is logged.
    GainFilterScript::s_Throw = true;
    std::fill(out, out + 4, 9.0f);
    s_Logged.clear();
    SetLogCallback(&RecordLogged, false);
    AudioCustomFilter::Process(behaviour->GetAudioCustomFilterDSP(), in, out, 2, 2, 2);
    SetLogCallback(nullptr, false);
    EXPECT_EQ(out[0], 9.0f);
    ASSERT_EQ(s_Logged.size(), 1u);
    EXPECT_NE(s_Logged[0].find("the filter broke"), std::string::npos);

    // An audio restart takes the unit; the one made again keeps running for the enabled behaviour.
    manager->RestartKit();
    system = manager->GetKitSystem();
    EXPECT_EQ(behaviour->GetAudioCustomFilterDSP(), nullptr);
    ASSERT_NE(behaviour->GetAudioCustomFilter(), nullptr);
    EXPECT_FALSE(Bypassed(*behaviour));
}

TEST_F(ScriptAudioFilterTest, AThreadWithoutAnAttachmentNeverEntersTheScript)
{
    GameObject& gameObject = *NewGameObject("Filtered", true);
    MonoBehaviour* behaviour = AddScriptTo(gameObject, GainFilterScript::Class());
    audio::Unit* unit = behaviour->GetAudioCustomFilterDSP();
    ASSERT_NE(unit, nullptr);
    ForeignThreadSlots& slots = GetForeignThreadSlots();
    const ForeignThreadSlots saved = slots;
    slots = ForeignThreadSlots{}; // no attachment to be had
    const float in[2] = {0.1f, 0.2f};
    float out[2] = {9.0f, 9.0f};
    std::thread mixer([&] { AudioCustomFilter::Process(unit, in, out, 1, 2, 2); });
    mixer.join();
    slots = saved;
    EXPECT_EQ(GainFilterScript::s_Calls.load(), 0);
    EXPECT_EQ(out[0], 9.0f);

    // With the table back, the same thread kind does call the script.
    std::thread attached([&] { AudioCustomFilter::Process(unit, in, out, 1, 2, 2); });
    attached.join();
    EXPECT_EQ(GainFilterScript::s_Calls.load(), 1);
    EXPECT_FLOAT_EQ(out[1], 0.4f);
}

TEST_F(ScriptAudioFilterTest, ListenersMakeNoScriptFilterOnAnInactiveGameObject)
{
    GameObject& gameObject = *NewGameObject("Ears", false);
    MonoBehaviour* behaviour = AddScriptTo(gameObject, GainFilterScript::Class());
    AudioListener* listener = Attach<AudioListener>(gameObject);
    listener->ApplyFilters();
    EXPECT_EQ(behaviour->GetAudioCustomFilterDSP(), nullptr);
    int32_t count = -1;
    system->GetNumUnits(manager->GetChannelGroupFXIgnoreVolume(), &count);
    EXPECT_EQ(count, 0);
}

TEST_F(ScriptAudioFilterTest, ASourceWithoutAClipPlaysItsScriptFilterAsAThreeDChannel)
{
    GainFilterScript::s_Constant = 0.25f;
    GameObject& gameObject = *NewGameObject("Generator", true);
    MonoBehaviour* behaviour = AddScriptTo(gameObject, GainFilterScript::Class());
    AudioSource* source = Attach<AudioSource>(gameObject);
    source->m_PlayOnAwake = false;
    source->Play(0.0);
    ASSERT_NE(source->GetDirectlyPlayedUnit(), nullptr);
    EXPECT_EQ(source->GetDirectlyPlayedUnit(), behaviour->GetAudioCustomFilterDSP());
    uint32_t mode = 0;
    ASSERT_EQ(system->GetMode(source->GetMainChannel(), &mode), audio::kOk);
    EXPECT_NE(mode & audio::k3D, 0u);
    EXPECT_GT(Peak(Render(4800)), 0.01);

    // Destroying the behaviour stops the source that plays its filter.
    Orvel::DestroyObjectFully(behaviour, false);
    EXPECT_TRUE(source->GetMainChannel().IsNull());
    EXPECT_EQ(source->GetDirectlyPlayedUnit(), nullptr);
}
