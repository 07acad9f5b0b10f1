// The sound manager on the loopback audio device: which clip each channel plays and at what volume, the
// dropped and the cutting requests, the alert's repeats on a stepped clock, the music rotation and the
// two music switches, the volume switches, channels made again, the clip cache and ids without a clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Game/Data/PlayerRecords.h"
#include "Game/Data/TableManager.h"
#include "Game/Fishing/SoundManager.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Player/ResourceManager.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Support/LoopbackAudio.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tools/AudioSynth/AudioSynth.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaGameVolume.h"
#include "Toolkits/UI/PexaSoundTrigger.h"
#include "Toolkits/UI/UILabel.h"
#include "Toolkits/UI/UIPopupList.h"

namespace
{
using managed::Ref;
using System::String;
namespace Script = OrvelEngine;

constexpr int32_t kSoundTestRate = 48000;

Ref<String> SoundTestTable(String*)
{
    std::string text = "Sounds,,\nid,text,note\n";
    for (int row = 1001; row <= 1038; ++row)
        text += std::to_string(row) + ",sound/clip_" + std::to_string(row) + ",\n";
    return String::New(text);
}

std::string SoundTestName(const Ref<Script::AudioClip>& clip)
{
    if (!Script::Object::op_Implicit(clip.Get()))
        return "none";
    return clip->get_name()->ToUtf8();
}

class SoundManagerTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        loopback.Start();
        audioManager = loopback.manager;
        resources = static_cast<ResourceManager*>(
            Object::CreateObjectByClassID(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kResourceManager, resources);
        for (int row = 1001; row <= 1038; ++row)
            AddClip("sound/clip_" + std::to_string(row));
        ConfigTable::SetTextSource(&SoundTestTable);
        TableManager::get_Instance()->soundTable = managed::New<SoundTable>(String::New("sounds").Get());
        SoundManager::ClipCache = nullptr;

        Orvel::GameObject* holder = NewGameObject("Sounds", true);
        sounds = Ref<Script::GameObject>(reinterpret_cast<Script::GameObject*>(ScriptingWrapperFor(holder)))
                     ->AddComponent<SoundManager>();
        sounds->SetEffectVolume(0.8f);
        sounds->SetMusicVolume(0.5f);
    }
    void TearDown() override
    {
        sounds = nullptr;
        SoundManager::Instance = nullptr;
        SoundManager::ClipCache = nullptr;
        PexaGameVolume::reader = nullptr;
        TableManager::get_Instance()->soundTable = nullptr;
        ConfigTable::SetTextSource(nullptr);
        ScriptComponentTest::TearDown();
        SetGlobalManager(kResourceManager, nullptr);
        DeleteObjectImmediately(resources);
        for (AudioClip* clip : clips)
            DeleteObjectImmediately(clip);
        loopback.Stop();
    }

    // A short tone under the resource path, named as its path.
    void AddClip(const std::string& path)
    {
        auto* clip = static_cast<AudioClip*>(
            Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
        const std::vector<uint8_t> bytes = synth::EncodeWav(synth::Tone(440.0f, 0.25f, kSoundTestRate, 1, kSoundTestRate / 10),
                                                            1, kSoundTestRate, synth::kWavFloat32);
        clip->SetDataFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), false, false, 0, false,
                                audio::kTypeWav, 0);
        clip->SetName(path.substr(path.rfind('/') + 1).c_str());
        clips.push_back(clip);
        resources->GetContainer().insert({path, PPtr<Object>(clip->GetInstanceID())});
    }

    // "clip_1001 0.80 playing" for a channel.
    static std::string State(const Ref<Script::AudioSource>& source)
    {
        char volume[16];
        std::snprintf(volume, sizeof volume, "%.2f", source->get_volume());
        return SoundTestName(source->get_clip()) + " " + volume + (source->get_isPlaying() ? " playing" : " silent");
    }
    void RunSecondsOf(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / 0.1 + 0.5); ++i)
            RunFrame(0.1);
    }

    LoopbackAudio loopback;
    AudioManager* audioManager = nullptr;
    ResourceManager* resources = nullptr;
    std::vector<AudioClip*> clips;
    Ref<SoundManager> sounds;
};

TEST_F(SoundManagerTest, EachKindPlaysOnItsOwnChannel)
{
    struct Step
    {
        const char* what;
        std::function<void()> call;
        std::function<Ref<Script::AudioSource>()> channel;
        const char* expected;
    };
    auto effect = [&] { return sounds->EffectSource; };
    auto voice = [&] { return sounds->VoiceSource; };
    auto hit = [&] { return sounds->HitSource; };
    auto fire = [&] { return sounds->FireSource; };
    const std::vector<Step> steps = {
        {"first effect", [&] { sounds->PlayEffect(12, 1.0f); }, effect, "clip_1001 0.80 playing"},
        {"second effect is dropped", [&] { sounds->PlayEffect(13, 0.5f); }, effect, "clip_1001 0.80 playing"},
        {"a voice", [&] { sounds->PlayVoice(21); }, voice, "clip_1014 0.56 playing"},
        {"voice 16 cuts it", [&] { sounds->PlayVoice(16); }, voice, "clip_1012 0.56 playing"},
        {"voice 21 is dropped", [&] { sounds->PlayVoice(21); }, voice, "clip_1012 0.56 playing"},
        {"bullet hit", [&] { sounds->PlayHitSound(); }, hit, "clip_1016 0.80 playing"},
        {"gun 6 fires gun 1's sound", [&] { sounds->PlayFireSound(6); }, fire, "clip_1022 0.80 playing"},
        {"gun 21 cuts it with gun 0's", [&] { sounds->PlayFireSound(21); }, fire, "clip_1021 0.80 playing"},
        {"the effect kept playing", [] {}, effect, "clip_1001 0.80 playing"},
    };
    for (const Step& step : steps)
    {
        step.call();
        EXPECT_EQ(State(step.channel()), step.expected) << step.what;
    }
    // Each clip started has its line; a dropped request has none.
    EXPECT_EQ(log.Count("SoundManager: EffectChannel starts clip_1001 at volume 0.80"), 1u);
    EXPECT_EQ(log.Count("starts clip_1002"), 0u);
    EXPECT_EQ(log.Count("SoundManager: VoiceChannel starts clip_1014 at volume 0.56"), 1u);
    EXPECT_EQ(log.Count("SoundManager: VoiceChannel starts clip_1012 at volume 0.56"), 1u);
    EXPECT_EQ(log.Count("SoundManager: FireChannel starts clip_1021 at volume 0.80"), 1u);
    const std::vector<std::string> children = {SoundManager::kEffectChannelName, SoundManager::kVoiceChannelName,
                                               SoundManager::kHitChannelName, SoundManager::kFireChannelName};
    for (const std::string& name : children)
        EXPECT_TRUE(Script::Object::op_Implicit(sounds->get_transform()->Find(String::New(name).Get()).Get())) << name;
}

TEST_F(SoundManagerTest, TheAlertRepeatsTwiceWhenTheEffectChannelIsFree)
{
    // What the effect channel shows just after 0, 2, 4 and 6 s (each look stops it); a busy channel drops the
    // repeat due then.
    struct Case
    {
        const char* what;
        bool busyAt2s;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"free every time", false,
         {"clip_1005 0.80 playing", "clip_1005 0.80 playing", "clip_1005 0.80 playing", "clip_1005 0.80 silent"}},
        {"busy at 2 s", true,
         {"clip_1005 0.80 playing", "clip_1001 0.40 playing", "clip_1005 0.80 playing", "clip_1005 0.80 silent"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> shown;
        sounds->PlayEffect(15, 1.0f);
        shown.push_back(State(sounds->EffectSource));
        sounds->EffectSource->Stop();
        if (c.busyAt2s)
            sounds->PlayEffect(12, 0.5f);
        for (int repeat = 0; repeat < 3; ++repeat)
        {
            RunSecondsOf(2.1);
            shown.push_back(State(sounds->EffectSource));
            sounds->EffectSource->Stop();
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(SoundManagerTest, MusicRotatesAndTheSwitchesFollowTheVolumes)
{
    std::vector<std::string> tracks;
    for (int i = 0; i < 5; ++i)
    {
        RunFrame(0.1);
        tracks.push_back(State(sounds->MusicSource));
        sounds->MusicSource->Stop();
    }
    EXPECT_EQ(tracks, (std::vector<std::string>{"clip_1017 0.50 playing", "clip_1018 0.50 playing", "clip_1019 0.50 playing",
                                                "clip_1020 0.50 playing", "clip_1017 0.50 playing"}));
    EXPECT_EQ(sounds->PlaylistIndex, 1);

    sounds->PlayDrawMusic();
    EXPECT_EQ(State(sounds->MusicSource), "clip_1009 0.50 playing");
    sounds->ResumeBackgroundMusic();
    EXPECT_EQ(State(sounds->MusicSource), "clip_1017 0.50 playing");
    EXPECT_EQ(sounds->PlaylistIndex, 1) << "the rotation goes on where it was";

    EXPECT_FLOAT_EQ(PexaGameVolume::Read(true), 0.8f);
    EXPECT_FLOAT_EQ(PexaGameVolume::Read(false), 0.5f);
    sounds->SetEffectVolume(0.0f);
    EXPECT_FLOAT_EQ(PexaGameVolume::Read(true), 0.0f);
    sounds->PlayHitSound();
    sounds->PlayEffect(12, 1.0f);
    EXPECT_EQ(SoundTestName(sounds->EffectSource->get_clip()), "none") << "effect volume 0 plays nothing";
    EXPECT_FALSE(sounds->HitSource->get_isPlaying());
    sounds->PlayDrawMusic();
    EXPECT_EQ(State(sounds->MusicSource), "clip_1009 0.50 silent") << "stopped, not started";
    sounds->ResumeBackgroundMusic();
    EXPECT_EQ(State(sounds->MusicSource), "clip_1017 0.50 silent");

    sounds->SetMusicVolume(0.0f);
    EXPECT_FALSE(sounds->get_enabled());
    EXPECT_FLOAT_EQ(PexaGameVolume::Read(false), 0.0f);
    RunFrame(0.1);
    EXPECT_FALSE(sounds->MusicSource->get_isPlaying()) << "music volume 0 starts no track";
    sounds->SetMusicVolume(0.5f);
    RunFrame(0.1);
    EXPECT_EQ(State(sounds->MusicSource), "clip_1018 0.50 playing");
}

TEST_F(SoundManagerTest, ADestroyedChannelComesBackAtTheEffectVolume)
{
    Ref<Script::GameObject> hitObject = sounds->HitSource->get_gameObject();
    Script::Object::DestroyImmediate(hitObject.Get(), false);
    sounds->SetEffectVolume(0.3f);
    sounds->PlayHitSound();
    ASSERT_TRUE(Script::Object::op_Implicit(sounds->HitSource.Get()));
    EXPECT_EQ(State(sounds->HitSource), "clip_1016 0.30 playing");
    EXPECT_TRUE(Script::Object::op_Equality(sounds->HitSource->get_transform()->get_parent().Get(),
                                            sounds->get_transform().Get()));
}

TEST_F(SoundManagerTest, ClipsLoadOncePerNameAndIdsWithoutAClipPlayNothing)
{
    Ref<String> name = String::New("sound/clip_1001");
    Ref<Script::AudioClip> first = SoundManager::LoadClip(name.Get());
    EXPECT_TRUE(Script::Object::op_Equality(first.Get(), SoundManager::LoadClip(name.Get()).Get()));
    EXPECT_EQ(SoundManager::ClipCache->get_Count(), 1);

    Ref<String> late = String::New("sound/late");
    EXPECT_EQ(SoundTestName(SoundManager::LoadClip(late.Get())), "none");
    EXPECT_EQ(SoundManager::ClipCache->get_Count(), 1) << "a failed load caches nothing";
    AddClip("sound/late");
    EXPECT_EQ(SoundTestName(SoundManager::LoadClip(late.Get())), "late") << "and is tried again";

    for (int32_t id : {36, -1, 42, 1000})
    {
        EXPECT_EQ(SoundManager::ClipNameForId(id), nullptr) << id;
        sounds->PlayEffect(id, 1.0f);
        sounds->PlayVoice(id);
    }
    for (int32_t gun : {-1, 8, 20, 23})
    {
        EXPECT_EQ(SoundTestName(sounds->GetFireClip(gun)), "none") << gun;
        sounds->PlayFireSound(gun);
    }
    EXPECT_FALSE(sounds->EffectSource->get_isPlaying());
    EXPECT_FALSE(sounds->VoiceSource->get_isPlaying());
    EXPECT_FALSE(sounds->FireSource->get_isPlaying());
    EXPECT_EQ(SoundTestName(sounds->GetFireClip(22)), "clip_1021");
}
// A popup list's selection plays its click triggers on the loopback device at the game's effect volume read at
// that moment: after effects are switched off the same selection is silent, though the trigger had stored 0.8.
TEST_F(SoundManagerTest, APopupSelectionClicksAtTheEffectVolumeAndNotWithEffectsOff)
{
    Orvel::GameObject* ears = NewGameObject("Ears", true);
    Ref<Script::GameObject> earsObject(reinterpret_cast<Script::GameObject*>(ScriptingWrapperFor(ears)));
    earsObject->AddComponent<Script::AudioListener>();
    Orvel::GameObject* holder = NewGameObject("Popup", true);
    Ref<Script::GameObject> popupObject(reinterpret_cast<Script::GameObject*>(ScriptingWrapperFor(holder)));
    Ref<UIPopupList> popup = popupObject->AddComponent<UIPopupList>();
    Ref<PexaSoundTrigger> click = popupObject->AddComponent<PexaSoundTrigger>();
    Ref<String> name = String::New("sound/clip_1012");
    click->clip = SoundManager::LoadClip(name.Get());
    Orvel::GameObject* item = NewGameObject("Item", true);
    Ref<Script::GameObject> itemObject(reinterpret_cast<Script::GameObject*>(ScriptingWrapperFor(item)));
    Ref<UILabel> label = itemObject->AddComponent<UILabel>();
    PexaEventSink::For(itemObject.Get())->parameter = String::New("Deutsch");

    popup->SelectItem(label.Get(), true);
    Ref<Script::AudioSource> heard = earsObject->GetComponent<Script::AudioSource>();
    ASSERT_TRUE(Script::Object::op_Implicit(heard.Get())) << "the click plays beside the listener";
    auto* native = GetNativeOrThrow<AudioSource>(reinterpret_cast<ScriptingObjectPtr>(heard.Get()));
    ASSERT_EQ(native->GetOneShotCount(), 1u);
    bool playing = false;
    float volume = 0.0f;
    audio::System* kit = audioManager->GetKitSystem();
    EXPECT_EQ(kit->IsPlaying(native->GetOneShotChannel(0), &playing), audio::kOk);
    EXPECT_TRUE(playing);
    EXPECT_EQ(kit->GetVolume(native->GetOneShotChannel(0), &volume), audio::kOk);
    EXPECT_NEAR(volume, 0.8f, 1e-4f) << "the effect volume";
    EXPECT_FLOAT_EQ(click->volume, 0.8f);
    EXPECT_EQ(popup->get_value()->ToUtf8(), "Deutsch");

    native->Stop(true);
    sounds->SetEffectVolume(0.0f);
    popup->SelectItem(label.Get(), true);
    EXPECT_EQ(native->GetOneShotCount(), 0u) << "effects off: no click";
    EXPECT_FLOAT_EQ(click->volume, 0.0f);
}
} // namespace

// The player's settings reach the manager through the settings' volume slots the manager fills when it wakes.
TEST_F(SoundManagerTest, TheSettingsVolumesReachTheManager)
{
    Ref<GameSettings> settings = managed::New<GameSettings>();
    settings->SetSoundVolume(0.25f);
    settings->SetMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(sounds->get_EffectVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sounds->get_MusicVolume(), 0.0f);
    EXPECT_FALSE(sounds->get_enabled()) << "music off";
    settings->SetMusicVolume(0.6f);
    EXPECT_TRUE(sounds->get_enabled());
    EXPECT_FLOAT_EQ(settings->get_MusicVolume(), 0.6f);
}
