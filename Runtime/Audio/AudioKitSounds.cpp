// The audio manager's sound operations: sounds from clips and downloads, and channels for them.
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Utilities/UTF8.h"

namespace
{
constexpr uint32_t kOpenedFromCaller = audio::kOpenUser | audio::kOpenMemory | audio::kOpenMemoryPoint | audio::kUnicode;
constexpr uint32_t kDownloadDecodeBuffer = 16384;
} // namespace

audio::Sound* AudioManager::CreateKitSound(const char* nameOrData, audio::CreateSoundInfo info, uint32_t mode,
                                           bool hardwareDecoding, AudioClip*)
{
    if (m_System == nullptr || nameOrData == nullptr)
        return nullptr;
    std::vector<uint16_t> widePath;
    if ((mode & kOpenedFromCaller) == 0)
    {
        // A path: handed to the layer as UTF-16 ending in a zero unit.
        if (!Utf8ToUtf16String(std::string(nameOrData), widePath))
        {
            RecordKitError(audio::kErrFileNotFound);
            return nullptr;
        }
        widePath.push_back(0);
        widePath.push_back(0);
        nameOrData = reinterpret_cast<const char*>(widePath.data());
        mode |= audio::kUnicode;
    }
    if ((mode & audio::kCreateStream) != 0)
    {
        if (info.suggestedSoundType == audio::kTypeMpeg)
            info.suggestedSoundType = audio::kTypeAudioQueue;
        info.audioQueuePolicy = hardwareDecoding ? audio::kQueueHardwareFirst : audio::kQueueSoftwareOnly;
    }
    audio::Sound* sound = nullptr;
    int32_t result = m_System->CreateSound(nameOrData, mode, &info, &sound);
    if (result == audio::kErrFormat)
    {
        info.suggestedSoundType = audio::kTypeMpeg;
        result = m_System->CreateSound(nameOrData, mode, &info, &sound);
    }
    if (result != audio::kOk)
    {
        RecordKitError(result);
        return nullptr;
    }
    m_System->SetSoundMode(sound, audio::kLoopOff);
    return sound;
}

audio::Sound* AudioManager::CreateDownloadSound(WWW* download, bool threeD, int32_t audioType, int32_t format,
                                                int32_t frequency, int32_t channels, bool stream, bool compressed)
{
    if (m_System == nullptr || download == nullptr)
        return nullptr;
    audio::CreateSoundInfo info;
    info.decodeBufferSize = kDownloadDecodeBuffer;
    info.suggestedSoundType = audioType;
    info.defaultFrequency = frequency;
    info.format = format;
    info.numChannels = channels;
    info.userData = download;
    info.userOpen = &DownloadOpen;
    info.userClose = &DownloadClose;
    info.userRead = &DownloadRead;
    info.userSeek = &DownloadSeek;
    uint32_t mode = audio::kSoftware | (threeD ? audio::k3D : audio::k2D) | audio::kLoopNormal | audio::k3DCustomRolloff |
                    audio::kOpenUser;
    mode |= audioType == audio::kTypeMpeg ? audio::kMpegSearch : audio::kIgnoreTags;
    if (audioType == audio::kTypeRaw)
        mode |= audio::kOpenRaw;
    mode |= stream ? audio::kCreateStream : compressed ? audio::kCreateCompressedSample : audio::kCreateSample;
    if (!stream && audioType == audio::kTypeMpeg)
        mode |= audio::kAccurateTime;
    audio::Sound* sound = nullptr;
    const int32_t result = m_System->CreateSound(reinterpret_cast<const char*>(download), mode, &info, &sound);
    if (result != audio::kOk)
    {
        RecordKitError(result);
        return nullptr;
    }
    m_System->SetSoundMode(sound, audio::kLoopOff);
    return sound;
}

audio::Channel AudioManager::PlayKitSound(audio::Sound* sound, bool paused)
{
    audio::Channel channel;
    if (m_System == nullptr)
        return channel;
    const int32_t result = m_System->PlaySound(sound, paused || m_Paused, &channel);
    if (result != audio::kOk)
    {
        RecordKitError(result);
        return audio::Channel{};
    }
    return channel;
}
