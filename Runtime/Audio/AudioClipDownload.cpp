// The layer's file callbacks over a web download. They run on the layer's threads while the download
// keeps receiving, so every access holds the download's partial-data lock.
#include <algorithm>
#include <cstring>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Networking/WWW.h"

namespace
{
struct DownloadHandle
{
    uint32_t position = 0;
    uint32_t expectedSize = 0;
};

class PartialDataLock
{
public:
    explicit PartialDataLock(WWW& download) : m_Download(download) { m_Download.LockPartialData(); }
    ~PartialDataLock() { m_Download.UnlockPartialData(); }

private:
    WWW& m_Download;
};

uint32_t Received(WWW& download)
{
    const int32_t size = download.GetPartialSize();
    return size > 0 ? static_cast<uint32_t>(size) : 0;
}
} // namespace

uint32_t ExpectedDownloadSize(uint32_t received, float progress)
{
    const double expected = double(received) / double(progress);
    if (!(expected < 4294967295.0))
        return 0xFFFFFFFFu;
    return std::max(received, static_cast<uint32_t>(expected));
}

int32_t DownloadOpen(const void*, uint32_t* fileSize, void** handle, void* userData)
{
    auto* download = static_cast<WWW*>(userData);
    if (download == nullptr)
        return audio::kErrInvalidParam;
    PartialDataLock lock(*download);
    const uint32_t received = Received(*download);
    const float progress = download->GetProgress();
    if (received == 0 || !(progress > 0.0f))
        return audio::kErrNotReady;
    auto* opened = new DownloadHandle();
    opened->expectedSize = ExpectedDownloadSize(received, progress);
    *fileSize = opened->expectedSize;
    *handle = opened;
    return audio::kOk;
}

int32_t DownloadClose(void* handle, void* userData)
{
    if (userData == nullptr)
        return audio::kErrInvalidParam;
    delete static_cast<DownloadHandle*>(handle);
    return audio::kOk;
}

int32_t DownloadRead(void* handle, void* buffer, uint32_t wanted, uint32_t* got, void* userData)
{
    auto* download = static_cast<WWW*>(userData);
    auto* opened = static_cast<DownloadHandle*>(handle);
    *got = 0;
    if (download == nullptr || opened == nullptr)
        return audio::kErrInvalidParam;
    PartialDataLock lock(*download);
    const uint32_t received = Received(*download);
    if (received < opened->position)
        return audio::kErrNotReady;
    const uint32_t count = std::min(wanted, received - opened->position);
    if (count > 0)
        std::memcpy(buffer, download->GetPartialData() + opened->position, count);
    opened->position += count;
    *got = count;
    if (count == wanted)
        return audio::kOk;
    // Short: the end only once the download is done; before that what there is, or not-ready.
    if (download->IsDone())
        return audio::kErrFileEof;
    return count > 0 ? audio::kOk : audio::kErrNotReady;
}

int32_t DownloadSeek(void* handle, uint32_t position, void* userData)
{
    auto* download = static_cast<WWW*>(userData);
    auto* opened = static_cast<DownloadHandle*>(handle);
    if (download == nullptr || opened == nullptr)
        return audio::kErrInvalidParam;
    PartialDataLock lock(*download);
    if (position > Received(*download) || position > opened->expectedSize)
        return audio::kErrFileCouldNotSeek;
    opened->position = position;
    return audio::kOk;
}
