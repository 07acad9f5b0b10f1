#pragma once
// The audio asset: the encoded bytes of one sound file and the choice of how the audio layer holds
// them (decoded in memory, compressed in memory, or streamed). The clip makes the layer's sound and
// hands channels to the sources that play it. A clip may also stream from a companion file beside its
// serialized file, or from a web download.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Audio/AudioLayer.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/ResourceImage.h"

class WWW;

class AudioClip : public NamedObject
{
    REGISTER_DERIVED_CLASS(AudioClip, NamedObject, 83)
    DECLARE_OBJECT_SERIALIZE()
public:
    AudioClip(MemLabelId label, ObjectCreationMode mode);
    ~AudioClip() override;

    void FinishLoad(int32_t mode) override;
    void FinishLoadThreaded() override;
    void Reset() override;

    bool LoadSound();
    void ReleaseSounds();
    bool EnsureReadyToPlay();
    audio::Channel CreateChannel();
    float GetLength() const;
    void Set3D(bool threeD);
    bool SetDownload(WWW* download, bool stream, bool compressed, int32_t audioType);
    bool SetDataFromMemory(const uint8_t* bytes, uint32_t size, bool threeD, bool useHardware, int32_t stream,
                           bool fromDownload, int32_t audioType, int32_t format);
    static int32_t TypeFromExtension(const std::string& extension);
    uint32_t GetMode() const;

    // Runtime clips made through the audio module; null (with the reason logged) on failure.
    static AudioClip* CreateClipFromDownload(WWW* download, bool threeD, bool stream, bool compressed, int32_t audioType);
    static AudioClip* CreateCompressedClip(WWW* source);

    // Streams from the range of a companion file (an empty path: from m_AudioData).
    void SetStreamingSource(const std::string& path, uint64_t offset, uint64_t size);
    bool HasAudioDataInMemory() const { return !m_AudioData.empty(); }
    const std::vector<uint8_t>& GetAudioData() const { return m_AudioData; }
    audio::Sound* GetCurrentSound() const { return m_Sound; }
    bool IsLoaded() const { return m_Loaded; }
    size_t GetStreamInstanceCount() const { return m_StreamInstances.size(); }
    const std::string& GetStreamingPath() const { return m_StreamingPath; }
    uint64_t GetStreamingOffset() const { return m_StreamingOffset; }
    uint64_t GetStreamingSize() const { return m_StreamingSize; }
    WWW* GetDownload() const { return m_Download; }
    int32_t GetFrequency() const { return m_Frequency; }
    int32_t GetChannelCount() const { return m_Channels; }
    int32_t GetBitsPerSample() const { return m_BitsPerSample; }

    // Serialized fields.
    int32_t m_Format = 0;
    int32_t m_Type = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int32_t m_Stream = 0;
    std::vector<uint8_t> m_AudioData;

private:
    audio::Sound* CreateSound();
    audio::CreateSoundInfo BuildCreateInfo() const;
    bool CreatesStream() const { return (GetMode() & audio::kCreateStream) != 0; }
    bool ReadStreamedData(BinaryReadTransfer& transfer);

    int32_t m_Frequency = 0;
    int32_t m_Channels = 0;
    int32_t m_BitsPerSample = 0;
    uint64_t m_StreamingOffset = 0;
    uint64_t m_StreamingSize = 0;
    std::string m_StreamingPath;
    WWW* m_Download = nullptr;
    bool m_StreamedFromDownload = false;
    bool m_StreamWhileDownloading = false;
    bool m_LoadAsCompressed = false;
    audio::Sound* m_Sound = nullptr;
    bool m_Loaded = false;
    std::vector<std::pair<audio::Sound*, audio::Channel>> m_StreamInstances;
};

// The layer's file callbacks over a download (the download is the sound's name and its user data).
int32_t DownloadOpen(const void* name, uint32_t* fileSize, void** handle, void* userData);
int32_t DownloadClose(void* handle, void* userData);
int32_t DownloadRead(void* handle, void* buffer, uint32_t wanted, uint32_t* got, void* userData);
int32_t DownloadSeek(void* handle, uint32_t position, void* userData);
// The size the open callback reports: received / progress, saturated at 0xFFFFFFFF and never below what
// was received.
uint32_t ExpectedDownloadSize(uint32_t received, float progress);

template <class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Format, "m_Format", 16);
    transfer.Transfer(m_Type, "m_Type", 16);
    transfer.Transfer(m_3D, "m_3D", 16);
    transfer.Transfer(m_UseHardware, "m_UseHardware", 16);
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream", 16);
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        if (m_Stream == 2 && ReadStreamedData(transfer))
            return;
    }
    int32_t byteCount = static_cast<int32_t>(m_AudioData.size());
    transfer.TransferTypeless(&byteCount, "m_AudioData", 0);
    if constexpr (TransferFunction::IsReading())
    {
        m_AudioData.assign(static_cast<size_t>(byteCount), 0);
        transfer.TransferTypelessData(byteCount, m_AudioData.data());
    }
    else
        transfer.TransferTypelessData(byteCount, m_AudioData.data());
}
