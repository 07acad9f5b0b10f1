#include "Runtime/Audio/AudioClip.h"

#include "Runtime/Audio/AudioLists.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(AudioClip)
IMPLEMENT_OBJECT_SERIALIZE(AudioClip)

namespace
{
constexpr int32_t kFinishedOnLoadingThread = 2;

audio::System* KitSystem()
{
    AudioManager* manager = FindAudioManager();
    return manager != nullptr ? manager->GetKitSystem() : nullptr;
}

bool KeepsCompressed(int32_t type)
{
    switch (type)
    {
    case audio::kTypeAiff:
    case audio::kTypeIt:
    case audio::kTypeMod:
    case audio::kTypeMpeg:
    case audio::kTypeS3m:
    case audio::kTypeWav:
    case audio::kTypeXm:
    case audio::kTypeXma: return true;
    default: return false;
    }
}

bool NeedsAccurateTime(int32_t type)
{
    return type == audio::kTypeIt || type == audio::kTypeMod || type == audio::kTypeMpeg || type == audio::kTypeS3m ||
           type == audio::kTypeXm;
}

bool IsTracker(int32_t type)
{
    return type == audio::kTypeIt || type == audio::kTypeMod || type == audio::kTypeS3m || type == audio::kTypeXm;
}

// The source that owns a channel, from the channel's user data: a source, or a one-shot record tagged
// by its lowest bit.
AudioListedSource* SourceOfChannel(audio::System* system, audio::Channel channel)
{
    void* data = nullptr;
    system->GetUserData(channel, &data); // an ended channel still names its owner
    if (data == nullptr)
        return nullptr;
    const uintptr_t bits = reinterpret_cast<uintptr_t>(data);
    if ((bits & 1) != 0)
        return reinterpret_cast<AudioOneShotRecord*>(bits & ~uintptr_t(1))->owner;
    return static_cast<AudioListedSource*>(data);
}

std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}
} // namespace

AudioClip::AudioClip(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

AudioClip::~AudioClip()
{
    ReleaseSounds();
    if (m_Download != nullptr)
    {
        m_Download->SetAudioClip(nullptr);
        m_Download->Release();
        m_Download = nullptr;
    }
}

void AudioClip::Reset()
{
    Super::Reset();
    m_Format = 0;
    m_Type = 0;
    m_3D = true;
    m_UseHardware = false;
    m_Stream = 0;
    m_AudioData.clear();
}

void AudioClip::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if ((mode & kFinishedOnLoadingThread) == 0)
        LoadSound();
}

void AudioClip::FinishLoadThreaded() { LoadSound(); }

bool AudioClip::ReadStreamedData(BinaryReadTransfer& transfer)
{
    const ResourceImage* image = transfer.GetCacheReader().GetResourceImageGroup().images[kStreamingResourceImage];
    if (image == nullptr)
        return false;
    uint32_t size = 0, offset = 0;
    transfer.TransferBasicData(size);
    transfer.TransferBasicData(offset);
    m_AudioData.clear();
    // Both come from the file: the range must lie inside the companion file.
    if (uint64_t(offset) + uint64_t(size) > uint64_t(image->size) || size == 0)
    {
        ErrorStringObject("Audio clip data lies outside its streamed resource file", GetInstanceID());
        m_StreamingPath.clear();
        m_StreamingOffset = m_StreamingSize = 0;
        return true;
    }
    SetStreamingSource(image->path, offset, size);
    return true;
}

void AudioClip::SetStreamingSource(const std::string& path, uint64_t offset, uint64_t size)
{
    m_StreamingPath = path;
    m_StreamingOffset = offset;
    m_StreamingSize = size;
}

uint32_t AudioClip::GetMode() const
{
    uint32_t mode = audio::kLoopNormal | audio::kSoftware | audio::kMpegSearch | audio::k3DCustomRolloff |
                    (m_3D ? audio::k3D : audio::k2D);
    if (m_StreamedFromDownload || !m_StreamingPath.empty())
        mode |= audio::kCreateStream;
    else if (m_Stream == 1 || m_Stream == 2)
        mode |= audio::kOpenMemory | (KeepsCompressed(m_Type) ? audio::kCreateCompressedSample : audio::kCreateStream);
    else
        mode |= audio::kOpenMemory | audio::kCreateSample;
    if (NeedsAccurateTime(m_Type))
        mode |= audio::kAccurateTime;
    return mode;
}

audio::CreateSoundInfo AudioClip::BuildCreateInfo() const
{
    audio::CreateSoundInfo info;
    info.suggestedSoundType = m_Type;
    info.format = m_Format;
    info.defaultFrequency = m_Frequency;
    info.numChannels = m_Channels;
    info.length = static_cast<uint32_t>(m_AudioData.size());
    info.userData = const_cast<AudioClip*>(this);
    if (!m_StreamingPath.empty())
    {
        info.length = static_cast<uint32_t>(m_StreamingSize);
        info.fileOffset = static_cast<uint32_t>(m_StreamingOffset);
    }
    return info;
}

audio::Sound* AudioClip::CreateSound()
{
    AudioManager* manager = FindAudioManager();
    if (manager == nullptr)
        return nullptr;
    if (m_StreamedFromDownload && m_Download != nullptr)
    {
        if (!m_StreamWhileDownloading && !m_Download->IsDone())
            return nullptr;
        return manager->CreateDownloadSound(m_Download, m_3D, m_Type, m_Format, m_Frequency, m_Channels,
                                            m_StreamWhileDownloading, m_LoadAsCompressed);
    }
    const uint32_t mode = GetMode();
    if (!m_StreamingPath.empty())
        return manager->CreateKitSound(m_StreamingPath.c_str(), BuildCreateInfo(), mode, m_UseHardware, this);
    if (m_AudioData.empty())
        return nullptr;
    audio::Sound* sound = manager->CreateKitSound(reinterpret_cast<const char*>(m_AudioData.data()), BuildCreateInfo(),
                                                  mode, m_UseHardware, this);
    if (sound != nullptr && (mode & audio::kCreateStream) == 0)
    {
        // The layer keeps its own copy; this clip must be read from its file again to get a sound.
        std::vector<uint8_t>().swap(m_AudioData);
    }
    return sound;
}

bool AudioClip::LoadSound()
{
    ReleaseSounds();
    audio::Sound* sound = CreateSound();
    if (sound == nullptr)
        return false;
    m_Loaded = true;
    m_Sound = sound;
    if (CreatesStream() && !m_UseHardware && !m_StreamWhileDownloading)
        m_StreamInstances.emplace_back(sound, audio::Channel{});
    audio::System* system = KitSystem();
    int32_t type = 0, format = 0;
    system->GetFormat(sound, &type, &format, &m_Channels, &m_BitsPerSample);
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    float frequency = 0.0f;
    system->GetDefaults(sound, &frequency);
    m_Frequency = static_cast<int32_t>(frequency);
    uint32_t soundMode = 0;
    system->GetSoundMode(sound, &soundMode);
    m_3D = (soundMode & audio::k3D) != 0;
    if (m_UseHardware && CreatesStream())
    {
        // Hardware-decoded streams make their sound when they are played.
        system->ReleaseSound(sound);
        m_Sound = nullptr;
    }
    return true;
}

void AudioClip::ReleaseSounds()
{
    audio::System* system = KitSystem();
    if (!m_StreamInstances.empty())
    {
        for (auto& [sound, channel] : m_StreamInstances)
        {
            if (system != nullptr)
            {
                if (!channel.IsNull())
                    system->Stop(channel);
                system->ReleaseSound(sound);
            }
        }
        m_StreamInstances.clear();
    }
    else if (m_Sound != nullptr && system != nullptr)
        system->ReleaseSound(m_Sound);
    m_Sound = nullptr;
}

bool AudioClip::EnsureReadyToPlay()
{
    if (!m_StreamedFromDownload || m_Loaded)
        return true;
    if (!LoadSound())
    {
        m_Loaded = false;
        return false;
    }
    return true;
}

audio::Channel AudioClip::CreateChannel()
{
    AudioManager* manager = FindAudioManager();
    audio::System* system = KitSystem();
    if (manager == nullptr || system == nullptr)
        return audio::Channel{};
    audio::Channel channel;
    if (!CreatesStream())
        channel = manager->PlayKitSound(m_Sound, true);
    else if (m_StreamedFromDownload && m_StreamWhileDownloading)
    {
        ReleaseSounds();
        m_Sound = CreateSound();
        channel = manager->PlayKitSound(m_Sound, true);
    }
    else if (m_UseHardware)
    {
        ReleaseSounds();
        const audio::CreateSoundInfo info = BuildCreateInfo();
        const uint32_t mode = GetMode() | audio::kHardware;
        if (!m_StreamingPath.empty())
            m_Sound = manager->CreateKitSound(m_StreamingPath.c_str(), info, mode, true, this);
        else if (!m_AudioData.empty())
            m_Sound = manager->CreateKitSound(reinterpret_cast<const char*>(m_AudioData.data()), info, mode, true, this);
        channel = manager->PlayKitSound(m_Sound, true);
    }
    else
    {
        bool found = false;
        for (auto& [sound, instanceChannel] : m_StreamInstances)
        {
            m_Sound = sound;
            bool playing = false;
            if (!instanceChannel.IsNull() && system->IsPlaying(instanceChannel, &playing) == audio::kOk)
                continue; // still playing or paused
            if (!instanceChannel.IsNull())
            {
                if (AudioListedSource* owner = SourceOfChannel(system, instanceChannel))
                    owner->ReleaseChannel(instanceChannel);
            }
            channel = manager->PlayKitSound(sound, true);
            instanceChannel = channel;
            if (!channel.IsNull())
            {
                found = true;
                break;
            }
        }
        if (!found)
        {
            m_Sound = CreateSound();
            channel = manager->PlayKitSound(m_Sound, true);
            if (!channel.IsNull())
                m_StreamInstances.emplace_back(m_Sound, channel);
            else if (m_Sound != nullptr)
            {
                // A sound that could not be played is not kept.
                system->ReleaseSound(m_Sound);
                m_Sound = m_StreamInstances.empty() ? nullptr : m_StreamInstances.back().first;
            }
        }
    }
    if (!channel.IsNull())
        system->SetMode(channel, m_3D ? audio::k3D : audio::k2D);
    return channel;
}

float AudioClip::GetLength() const
{
    audio::System* system = KitSystem();
    uint32_t milliseconds = 0;
    if (m_Sound == nullptr || system == nullptr || system->GetLength(m_Sound, &milliseconds) != audio::kOk)
        return 0.0f;
    return static_cast<float>(milliseconds) / 1000.0f;
}

void AudioClip::Set3D(bool threeD)
{
    m_3D = threeD;
    audio::System* system = KitSystem();
    if (system == nullptr)
        return;
    const uint32_t mode = threeD ? audio::k3D : audio::k2D;
    if (m_Sound != nullptr)
        system->SetSoundMode(m_Sound, mode);
    for (auto& [sound, channel] : m_StreamInstances)
        if (!channel.IsNull())
            system->SetMode(channel, mode);
}

int32_t AudioClip::TypeFromExtension(const std::string& extension)
{
    const std::string lower = LowerAscii(extension);
    if (lower == "ogg")
        return audio::kTypeOggVorbis;
    if (lower == "mp2" || lower == "mp3")
        return audio::kTypeMpeg;
    if (lower == "wav")
        return audio::kTypeWav;
    if (lower == "it")
        return audio::kTypeIt;
    if (lower == "xm")
        return audio::kTypeXm;
    if (lower == "s3m")
        return audio::kTypeS3m;
    if (lower == "mod")
        return audio::kTypeMod;
    return audio::kTypeUnknown;
}

bool AudioClip::SetDataFromMemory(const uint8_t* bytes, uint32_t size, bool threeD, bool useHardware, int32_t stream,
                                  bool fromDownload, int32_t audioType, int32_t format)
{
    m_AudioData.assign(bytes, bytes + (bytes != nullptr ? size : 0));
    m_3D = threeD;
    m_UseHardware = useHardware;
    m_Stream = stream;
    m_StreamedFromDownload = fromDownload && m_Download != nullptr;
    m_Type = audioType;
    m_Format = format;
    return LoadSound();
}

bool AudioClip::SetDownload(WWW* download, bool stream, bool compressed, int32_t audioType)
{
    const std::string url = download->GetUrl();
    const size_t slash = url.rfind('/');
    const size_t dot = url.rfind('.');
    const std::string extension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? LowerAscii(url.substr(dot + 1)) : "";
    const int32_t type = audioType != 0 ? audioType : TypeFromExtension(extension);
    m_Type = type;
    if (type == audio::kTypeUnknown)
    {
        ErrorStringObject(("Unable to determine the audio type from the URL (" + url + ") . Please specify the type.").c_str(),
                          GetInstanceID());
        return false;
    }
    if (stream && IsTracker(type))
    {
        ErrorStringObject("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded "
                          "before they can play.",
                          GetInstanceID());
        return false;
    }
    if (type == audio::kTypeOggVorbis)
    {
        ErrorStringObject(("Streaming of '" + extension + "' on this platform is not supported").c_str(), GetInstanceID());
        return false;
    }
    download->Retain();
    download->SetAudioClip(this);
    m_Download = download;
    m_StreamedFromDownload = true;
    m_StreamWhileDownloading = stream;
    m_LoadAsCompressed = compressed;
    LoadSound();
    return true;
}

AudioClip* AudioClip::CreateClipFromDownload(WWW* download, bool threeD, bool stream, bool compressed, int32_t audioType)
{
    if (download == nullptr)
        return nullptr;
    auto* clip = static_cast<AudioClip*>(Object::CreateObjectByClassID(kClassID, 0, kMemAudio, kCreateObjectDefault));
    clip->Reset();
    clip->Set3D(threeD);
    if (!clip->SetDownload(download, stream, compressed, audioType))
    {
        DeleteObjectImmediately(clip);
        return nullptr;
    }
    return clip;
}

AudioClip* AudioClip::CreateCompressedClip(WWW* source)
{
    if (source == nullptr)
        return nullptr;
    auto* clip = static_cast<AudioClip*>(Object::CreateObjectByClassID(kClassID, 0, kMemAudio, kCreateObjectDefault));
    clip->Reset();
    const std::string name = source->GetUrl();
    const size_t slash = name.rfind('/');
    clip->SetName((slash == std::string::npos ? name : name.substr(slash + 1)).c_str());
    const int32_t size = source->GetSize();
    if (!clip->SetDataFromMemory(source->GetData(), size > 0 ? static_cast<uint32_t>(size) : 0, false, false, 1,
                                 false, audio::kTypeOggVorbis, audio::kFormatPcm16))
    {
        DeleteObjectImmediately(clip);
        return nullptr;
    }
    return clip;
}
