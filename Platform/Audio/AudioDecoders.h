#pragma once
// Byte sources (memory, a window of a file, user file callbacks) and the decoders that turn them into
// float frames: WAV, Ogg Vorbis and raw PCM. Every size read from the bytes is checked before use.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Audio/AudioLayer.h"

namespace audio::detail
{
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // kOk with got == wanted, kErrFileEof with got < wanted at the end, kErrNotReady when the bytes have
    // not arrived yet (got may be 0).
    virtual int32_t Read(void* buffer, uint32_t wanted, uint32_t* got) = 0;
    virtual int32_t Seek(uint64_t position) = 0;
    virtual uint64_t Tell() const = 0;
    // Total size; 0 when not known.
    virtual uint64_t Size() const = 0;
};

// Bytes that stay owned by the caller for the source's lifetime.
std::unique_ptr<ByteSource> MakeMemorySource(const uint8_t* data, uint64_t size);
// The window [offset, offset + length) of a file (length 0: to the end); fails with kErrFileNotFound
// or kErrFileCouldNotSeek when the window is not inside the file.
int32_t MakeFileSource(const std::string& path, uint64_t offset, uint64_t length, std::unique_ptr<ByteSource>* out);
int32_t MakeUserSource(const void* name, const CreateSoundInfo& info, std::unique_ptr<ByteSource>* out);

class Decoder
{
public:
    virtual ~Decoder() = default;
    // Interleaved float frames. kOk (got may be less than wanted only at the end or when starving),
    // kErrFileEof when nothing more is to come, kErrNotReady when the bytes have not arrived yet.
    virtual int32_t Read(float* out, uint32_t frames, uint32_t* got) = 0;
    virtual int32_t SeekFrame(uint64_t frame) = 0;

    int32_t type = kTypeUnknown;
    int32_t format = kFormatNone;
    int32_t channels = 0;
    int32_t bits = 0;
    int32_t rate = 0;
    uint64_t frames = 0; // 0 when not known
};

constexpr int32_t kMaxChannels = 8;
constexpr int32_t kMaxRate = 384000;

// Picks the decoder from the bytes (a RIFF/WAVE or Ogg header) or, for raw data, from the info; every
// other type answers kErrFormat.
int32_t OpenDecoder(std::unique_ptr<ByteSource> source, uint32_t mode, const CreateSoundInfo& info,
                    std::unique_ptr<Decoder>* out);
} // namespace audio::detail
