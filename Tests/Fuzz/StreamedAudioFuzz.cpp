// libFuzzer target over audio streamed from a download while it arrives: the first byte picks the type (by the
// URL's extension or given), whether the clip streams or loads whole and whether it stays compressed, the second
// the size of the pieces the download grows by; the rest is the download. After each piece the clip is asked to
// get ready and played for a moment; when the download is done it is played and its length asked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

namespace
{
AudioManager* s_Manager = nullptr;

// A download whose bytes the target hands over piece by piece.
class PiecewiseDownload final : public WWW
{
public:
    explicit PiecewiseDownload(std::string url) : WWW(false, 0, 0), m_URL(std::move(url)) {}
    const uint8_t* GetData() override { return bytes.data(); }
    const uint8_t* GetPartialData() override { return bytes.data(); }
    int32_t GetSize() override { return static_cast<int32_t>(bytes.size()); }
    int32_t GetPartialSize() override { return static_cast<int32_t>(bytes.size()); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() override { return progress; }
    float GetUploadProgress() override { return 1.0f; }
    std::string GetUrl() override { return m_URL; }
    std::string GetResponseHeaders() override { return ""; }
    bool IsDownloadingDone() override { return done; }
    int32_t GetRequestKind() override { return 1; }
    bool IsDone() override { return done; }
    uint64_t ExpectedLength() override { return total; }

    std::vector<uint8_t> bytes;
    float progress = 0.0f;
    bool done = false;
    uint64_t total = 0;

private:
    std::string m_URL;
};

void PlayBriefly(AudioClip& clip)
{
    audio::Channel channel = clip.CreateChannel();
    if (!channel.IsNull())
    {
        s_Manager->Update();
        s_Manager->GetKitSystem()->Stop(channel);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    StartEngineForFuzzing();
    s_Manager = static_cast<AudioManager*>(
        Object::CreateObjectByClassID(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    s_Manager->m_DisableAudio = true; // the no-sound output: no device needed
    SetGlobalManager(kAudioManager, s_Manager);
    s_Manager->FinishLoad(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const char* const kURLs[] = {"http://h/a/clip.wav", "http://h/a/clip.mp3", "http://h/a/clip.xm",
                                        "http://h/a/clip"};
    const uint8_t choice = data[0];
    const size_t piece = 64 + size_t(data[1]) * 16;
    data += 2;
    size -= 2;
    auto* download = new PiecewiseDownload(kURLs[choice % 4]);
    download->total = size;
    const int32_t type = (choice & 0x10) != 0 ? int32_t(choice >> 5) * 3 : 0;
    AudioClip* clip = AudioClip::CreateClipFromDownload(download, false, (choice & 4) != 0, (choice & 8) != 0, type);
    if (clip != nullptr)
    {
        for (size_t at = 0; at < size;)
        {
            const size_t next = piece < size - at ? at + piece : size;
            download->bytes.assign(data, data + next);
            download->progress = float(next) / float(size);
            at = next;
            if (at < size && clip->EnsureReadyToPlay())
                PlayBriefly(*clip);
        }
        download->done = true;
        download->progress = 1.0f;
        if (clip->EnsureReadyToPlay())
        {
            clip->GetLength();
            PlayBriefly(*clip);
        }
        DeleteObjectImmediately(clip);
    }
    download->Release();
    return 0;
}
