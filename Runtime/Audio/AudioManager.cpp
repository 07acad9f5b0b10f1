#include "Runtime/Audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Audio/ScriptBufferPool.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(AudioManager)
IMPLEMENT_OBJECT_SERIALIZE(AudioManager)

namespace
{
constexpr int32_t kRigidbodyClassID = 54;
constexpr int32_t kVirtualChannels = 100;
constexpr uint32_t kStreamBufferBytes = 64000;
const char* const kInitializePrefix = "FMOD failed to initialize ... ";
const char* const kGroupsPrefix = "FMOD failed to setup channel groups ... ";

int32_t s_OutputOverride = -1;
int32_t s_MixingRateOverride = 0;

int32_t OnDeviceListChanged(audio::System* system, int32_t type, void*, void*)
{
    if (type != audio::kCallbackDeviceListChanged)
        return audio::kOk;
    int32_t count = 0;
    const int32_t result = system->GetNumDrivers(&count);
    if (result != audio::kOk || count == 0)
        return result;
    const int32_t selected = system->SetDriver(0);
    if (selected != audio::kOk)
        ErrorString(Format("Default audio device was changed, but the audio system failed to initialize it (%s). This "
                           "may be because the audio device that Orvel was started on and the device switched to have "
                           "different sampling rates or speaker configurations. To get sound back you can either adjust "
                           "the sampling rate on the new device (on Windows using the control panel, on Mac via the Audio "
                           "MIDI Setup application), switch back to the old device or restart Orvel.",
                           KitErrorText(selected))
                        .c_str());
    return selected;
}

uint64_t SaturatingSamples(double samples)
{
    if (!(samples > 0.0))
        return 0;
    return samples >= 18446744073709551615.0 ? UINT64_MAX : static_cast<uint64_t>(samples);
}
} // namespace

audio::Vector ToKit(const Vector3f& v) { return {v.x, v.y, v.z}; }

MemLabelId KitMemoryLabel(uint32_t type)
{
    switch (type & 0xFFFF)
    {
    case audio::kMemTypeStreamFile:
    case audio::kMemTypeStreamDecode: return kMemFMODStream;
    case audio::kMemTypeSampleData: return kMemFMODSample;
    case audio::kMemTypeExtraDsp: return kMemFMODExtraDSP;
    default: return kMemFMOD;
    }
}

void* KitAllocate(uint32_t size, uint32_t type) { return MallocWithLabel(size, 16, KitMemoryLabel(type), 0, "", __LINE__); }

void* KitReallocate(void* block, uint32_t size, uint32_t type)
{
    return ReallocWithLabel(block, size, 16, KitMemoryLabel(type), 0, "", __LINE__);
}

void KitFree(void* block, uint32_t type) { FreeWithLabel(block, KitMemoryLabel(type)); }

uint64_t ScheduledStartSamples(double delaySeconds, int32_t rate, uint64_t now, uint64_t pausedTime)
{
    if (delaySeconds > 0.0)
    {
        const uint64_t start = SaturatingSamples(delaySeconds * rate);
        return start > UINT64_MAX - pausedTime ? UINT64_MAX : start + pausedTime;
    }
    const uint64_t wait = SaturatingSamples(-delaySeconds * rate);
    return wait > UINT64_MAX - now ? UINT64_MAX : now + wait;
}

AudioManager& GetAudioManager() { return *static_cast<AudioManager*>(GetGlobalManager(kAudioManager)); }
AudioManager* FindAudioManager() { return static_cast<AudioManager*>(FindGlobalManager(kAudioManager)); }

void AudioManager::SetOutputOverride(int32_t output) { s_OutputOverride = output; }
void AudioManager::SetMixingRateOverride(int32_t rate) { s_MixingRateOverride = rate; }

AudioManager::AudioManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

AudioManager::~AudioManager()
{
    ShutdownKit();
    if (m_System != nullptr)
        m_System->Release();
    m_System = nullptr;
}

bool AudioManager::CheckKitResult(int32_t code, const char* prefix)
{
    if (code == audio::kOk)
        return true;
    RecordKitError(code);
    ErrorString((std::string(prefix) + KitErrorText(code)).c_str());
    return false;
}

void AudioManager::RecordKitError(int32_t code) { m_LastError.Record(code); }

bool AudioManager::InitFMOD()
{
    const std::string level = GetFirstValueForArgument("fmoddebuglevel");
    audio::SetDebugLevel(std::atoi(level.c_str()));
    if (m_System == nullptr)
    {
        audio::SetMemoryCallbacks(&KitAllocate, &KitReallocate, &KitFree);
        if (!CheckKitResult(audio::CreateSystem(&m_System), kInitializePrefix))
            return false;
    }
    if (!InitOutput())
        return false;
    if (!CheckKitResult(m_System->SetStreamBufferSize(kStreamBufferBytes), kInitializePrefix))
        return false;
    if (!CheckKitResult(m_System->SetCallback(&OnDeviceListChanged), "FMOD failed to setup system callbacks ... "))
        return false;
    if (!CheckKitResult(m_System->Set3DRolloffCallback(&AudioSource::RolloffCallback), "FMOD failed to setup channel callbacks ... "))
        return false;
    if (!CheckKitResult(m_System->GetMasterChannelGroup(&m_MasterGroup), kGroupsPrefix))
        return false;
    if (!CheckKitResult(m_System->CreateChannelGroup("FX_IgnoreVol", &m_FXIgnoreVolume), kGroupsPrefix) ||
        !CheckKitResult(m_System->CreateChannelGroup("FX_UseVol", &m_FXUseVolume), kGroupsPrefix) ||
        !CheckKitResult(m_System->CreateChannelGroup("NoFX_IgnoreVol", &m_NoFXIgnoreVolume), kGroupsPrefix) ||
        !CheckKitResult(m_System->CreateChannelGroup("NoFX_UseVol", &m_NoFXUseVolume), kGroupsPrefix))
        return false;
    if (!CheckKitResult(m_System->AddGroup(m_MasterGroup, m_FXIgnoreVolume), kGroupsPrefix) ||
        !CheckKitResult(m_System->AddGroup(m_FXIgnoreVolume, m_FXUseVolume), kGroupsPrefix) ||
        !CheckKitResult(m_System->AddGroup(m_MasterGroup, m_NoFXIgnoreVolume), kGroupsPrefix) ||
        !CheckKitResult(m_System->AddGroup(m_NoFXIgnoreVolume, m_NoFXUseVolume), kGroupsPrefix))
        return false;
    m_InitialisedSpeakerMode = m_DefaultSpeakerMode;
    return true;
}

bool AudioManager::InitOutput()
{
    int32_t drivers = 0;
    if (!CheckKitResult(m_System->GetNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    if (drivers == 0 || m_DisableAudio)
    {
        if (drivers == 0)
            LogString("No audio output device could be opened; audio runs on the no-sound output.");
        if (!CheckKitResult(m_System->SetOutput(audio::kOutputNoSound), "FMOD failed to initialize nosound device ... "))
            return false;
    }
    else if (s_OutputOverride >= 0)
        m_System->SetOutput(s_OutputOverride);
    int32_t driver = 0;
    const char* const capsPrefix = "FMOD failed to get driver capabilities ... ";
    if (!CheckKitResult(m_System->GetDriver(&driver), capsPrefix) ||
        !CheckKitResult(m_System->GetDriverCaps(driver, &m_DriverCaps, &m_DriverSpeakerMode), capsPrefix))
        return false;

    const int32_t mode = m_DriverSpeakerMode < m_DefaultSpeakerMode && m_DefaultSpeakerMode != 7 ? m_DriverSpeakerMode
                                                                                                  : m_DefaultSpeakerMode;
    m_InitialisedSpeakerMode = mode;
    int32_t result = m_System->SetSpeakerMode(mode);
    if (result != audio::kOk)
    {
        ErrorString("FMOD could not set speaker mode to the one specified in the project settings. Falling back to stereo.");
        result = m_System->SetSpeakerMode(2);
    }
    if (!CheckKitResult(result, "FMOD failed to set speaker mode ... "))
        return false;

    // The phone's audio-session data has no meaning here; the profiling flag is kept for the layer.
    const uint32_t flags = HasArgument("fmodprofiler") ? 1u : 0u;
    if (s_MixingRateOverride > 0)
        m_System->SetSoftwareFormat(s_MixingRateOverride);
    if (m_DSPBufferSize != 0 &&
        !CheckKitResult(m_System->SetDSPBufferSize(static_cast<uint32_t>(m_DSPBufferSize), 4),
                        "FMOD failed to set DSP Buffer size ... "))
        return false;
    return CheckKitResult(m_System->Init(kVirtualChannels, flags, nullptr), kInitializePrefix);
}

void AudioManager::FinishLoad(int32_t)
{
    if (m_System == nullptr)
    {
        InitFMOD();
        m_Paused = false;
        if (m_System == nullptr)
            return;
    }
    if (m_DefaultSpeakerMode != m_InitialisedSpeakerMode)
    {
        RestartKit();
        if (m_System == nullptr)
            return;
    }
    m_AppliedVolume = m_Volume;
    // The groups are null after a start-up that failed half-way; the layer refuses those calls.
    m_System->SetGroupVolume(m_FXUseVolume, m_AppliedVolume);
    m_System->SetGroupVolume(m_NoFXUseVolume, m_AppliedVolume);
    m_System->Set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

void AudioManager::RestartKit()
{
    ShutdownKit();
    InitFMOD();
    std::vector<Object*> clips;
    Object::ListObjectsOfClass(AudioClip::kClassID, &clips, false);
    for (Object* object : clips)
    {
        AudioClip* clip = static_cast<AudioClip*>(object);
        if (clip->HasAudioDataInMemory())
            clip->LoadSound();
        else if (PersistentManager* persistent = GetPersistentManager())
            persistent->ReloadFromDisk(clip);
    }
    if (m_System == nullptr)
        return;
    for (AudioListNode<AudioListedBehaviour>* node = m_ReverbZones.First(); node != nullptr;)
    {
        AudioListedBehaviour& zone = *node->owner;
        node = node->next;
        zone.KitStarted();
    }
}

void AudioManager::ShutdownKit()
{
    if (m_System != nullptr)
    {
        audio::ChannelGroup** groups[] = {&m_FXIgnoreVolume, &m_NoFXIgnoreVolume, &m_FXUseVolume, &m_NoFXUseVolume};
        for (audio::ChannelGroup** group : groups)
        {
            if (*group != nullptr)
                m_System->ReleaseGroup(*group);
            *group = nullptr;
        }
        m_MasterGroup = nullptr;
        // Channels, groups and effect units die with the layer: their owners forget them first.
        std::vector<Object*> sources;
        Object::ListObjectsOfClass(AudioSource::kClassID, &sources, false);
        for (Object* source : sources)
            static_cast<AudioSource*>(source)->Cleanup();
        std::vector<Object*> filters;
        Object::ListObjectsOfClass(AudioFilter::kClassID, &filters, false);
        for (Object* filter : filters)
            static_cast<AudioFilter*>(filter)->ReleaseUnit();
        AudioCustomFilter::ReleaseAllUnits();
        std::vector<Object*> zones;
        Object::ListObjectsOfClass(AudioReverbZone::kClassID, &zones, false);
        for (Object* zone : zones)
            static_cast<AudioReverbZone*>(zone)->ReleaseReverb();
        std::vector<Object*> clips;
        Object::ListObjectsOfClass(AudioClip::kClassID, &clips, false);
        for (Object* clip : clips)
            static_cast<AudioClip*>(clip)->ReleaseSounds();
        m_System->Close();
    }
    m_ShuttingDown = true;
    delete m_ScriptBufferPool.exchange(nullptr);
    m_ShuttingDown = false;
}

uint64_t AudioManager::MixerClock()
{
    uint32_t high = 0, low = 0;
    if (m_System == nullptr || m_System->GetDSPClock(&high, &low) != audio::kOk)
        return 0;
    return (uint64_t(high) << 32) | low;
}

void AudioManager::SetPause(bool paused)
{
    if (paused == m_Paused)
        return;
    m_Paused = paused;
    const uint64_t clock = MixerClock();
    if (paused)
    {
        m_PauseStart = clock;
        for (AudioListNode<AudioListedSource>* node = m_PlayingSources.First(); node != nullptr;)
        {
            AudioListedSource& source = *node->owner;
            node = node->next;
            if (source.IsPlaying())
            {
                source.PauseForSystem();
                MoveSourceToList(source, true);
            }
            source.PauseOneShots();
        }
        return;
    }
    const uint64_t pausedFor = clock - m_PauseStart;
    m_AccumulatedPausedTime += pausedFor;
    for (AudioListNode<AudioListedSource>* node = m_PausedSources.First(); node != nullptr;)
    {
        AudioListedSource& source = *node->owner;
        node = node->next;
        source.Play(0.0);
        if (source.hasScheduledStart)
            source.ShiftScheduledStart(pausedFor);
    }
    for (AudioListNode<AudioListedSource>* node = m_PlayingSources.First(); node != nullptr;)
    {
        AudioListedSource& source = *node->owner;
        node = node->next;
        source.ResumeOneShots();
    }
}

void AudioManager::StartQueuedSources()
{
    const uint64_t now = MixerClock();
    for (AudioListNode<AudioListedSource>* node = m_ScheduledSources.First(); node != nullptr;)
    {
        AudioListedSource& source = *node->owner;
        node = node->next;
        const audio::Channel channel = source.GetMainChannel();
        const double delay = std::isnan(source.scheduledDelay) ? 0.0 : source.scheduledDelay;
        if (delay != 0.0 && m_System != nullptr)
        {
            int32_t rate = 0;
            m_System->GetSoftwareFormat(&rate, nullptr, nullptr);
            const uint64_t start = ScheduledStartSamples(delay, rate, now, m_AccumulatedPausedTime);
            m_System->SetDelay(channel, static_cast<uint32_t>(start >> 32), static_cast<uint32_t>(start));
            source.hasScheduledStart = true;
        }
        const bool paused = source.systemPaused || m_Paused;
        if (m_System != nullptr)
            m_System->SetPaused(channel, paused);
        MoveSourceToList(source, paused);
    }
    m_ScheduledSources.Clear();
}

void AudioManager::Update()
{
    if (m_System == nullptr)
        return;
    StartQueuedSources();
    for (AudioListNode<AudioListedBehaviour>* node = m_Listeners.First(); node != nullptr;)
    {
        AudioListedBehaviour& listener = *node->owner;
        node = node->next;
        listener.Update();
    }
    for (AudioListNode<AudioListedSource>* node = m_PlayingSources.First(); node != nullptr;)
    {
        AudioListedSource& source = *node->owner;
        node = node->next;
        source.Update();
    }
    for (AudioListNode<AudioListedBehaviour>* node = m_ReverbZones.First(); node != nullptr;)
    {
        AudioListedBehaviour& zone = *node->owner;
        node = node->next;
        zone.Update();
    }
    m_System->Update();
}

void AudioManager::FixedUpdate()
{
    if (m_System == nullptr)
        return;
    for (AudioListNode<AudioListedBehaviour>* node = m_Listeners.First(); node != nullptr;)
    {
        AudioListedBehaviour& listener = *node->owner;
        node = node->next;
        listener.FixedUpdate();
    }
    for (AudioListNode<AudioListedSource>* node = m_PlayingSources.First(); node != nullptr;)
    {
        AudioListedSource& source = *node->owner;
        node = node->next;
        source.FixedUpdate();
    }
}

void AudioManager::MoveSourceToList(AudioListedSource& source, bool paused)
{
    (paused ? m_PausedSources : m_PlayingSources).PushBack(source.playNode);
}

void AudioManager::RemoveSource(AudioListedSource& source)
{
    source.scheduledNode.Unlink();
    source.playNode.Unlink();
}

void AudioManager::QueueSourcePlay(AudioListedSource& source, double delaySeconds)
{
    source.scheduledDelay = delaySeconds;
    m_ScheduledSources.PushBack(source.scheduledNode);
}

AudioListedBehaviour* AudioManager::GetCurrentListener() const
{
    return m_Listeners.Last() != nullptr ? m_Listeners.Last()->owner : nullptr;
}

void AudioManager::SetListenerAttributes(const audio::Vector& position, const audio::Vector& velocity,
                                         const audio::Vector& forward, const audio::Vector& up)
{
    if (m_System != nullptr)
        m_System->Set3DListenerAttributes(0, &position, &velocity, &forward, &up);
}

int32_t AudioManager::ChooseVelocityUpdateMode(Orvel::GameObject* gameObject)
{
    if (gameObject == nullptr)
        return 2;
    if (gameObject->FindComponentByClass(kRigidbodyClassID) != nullptr)
        return 1;
    Orvel::Transform* transform = gameObject->GetTransform();
    for (Orvel::Transform* up = transform != nullptr ? transform->GetParent() : nullptr; up != nullptr; up = up->GetParent())
    {
        Orvel::GameObject* ancestor = up->GetGameObjectPtr();
        if (ancestor != nullptr && ancestor->FindComponentByClass(kRigidbodyClassID) != nullptr)
            return 1;
    }
    return 2;
}

ScriptBufferPool* AudioManager::GetScriptBufferPool()
{
    if (ScriptBufferPool* pool = m_ScriptBufferPool.load(std::memory_order_acquire))
        return pool;
    // Not while shutting down, nor for a kit that is not running (no group tree).
    if (m_ShuttingDown.load() || m_System == nullptr || m_MasterGroup == nullptr)
        return nullptr;
    uint32_t length = 0;
    int32_t outputs = 0, inputs = 0;
    m_System->GetDSPBufferSize(&length, nullptr);
    m_System->GetSoftwareFormat(nullptr, &outputs, &inputs);
    // Two threads asking at once both build one; the first published wins and the other is dropped.
    auto* created = new ScriptBufferPool(static_cast<int32_t>(length) * std::max(outputs, inputs));
    ScriptBufferPool* expected = nullptr;
    if (!m_ScriptBufferPool.compare_exchange_strong(expected, created))
    {
        delete created;
        return expected;
    }
    return created;
}
