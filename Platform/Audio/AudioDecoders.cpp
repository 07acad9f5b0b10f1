#include "Platform/Audio/AudioDecoders.h"

#include <cstring>
#include <vector>

#include <vorbis/vorbisfile.h>

namespace audio::detail
{
namespace
{
uint32_t ReadLE32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t ReadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

int32_t BitsOfFormat(int32_t format)
{
    switch (format)
    {
    case kFormatPcm8: return 8;
    case kFormatPcm16: return 16;
    case kFormatPcm24: return 24;
    case kFormatPcm32:
    case kFormatPcmFloat: return 32;
    default: return 0;
    }
}

bool ReadExactly(ByteSource& source, void* buffer, uint32_t size)
{
    uint32_t got = 0;
    source.Read(buffer, size, &got);
    return got == size;
}

float SampleToFloat(const uint8_t* p, int32_t format)
{
    switch (format)
    {
    case kFormatPcm8: return (static_cast<int32_t>(p[0]) - 128) * (1.0f / 128.0f);
    case kFormatPcm16: return static_cast<int16_t>(ReadLE16(p)) * (1.0f / 32768.0f);
    case kFormatPcm24:
    {
        const int32_t v = static_cast<int32_t>((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24)) >> 8;
        return static_cast<float>(v) * (1.0f / 8388608.0f);
    }
    case kFormatPcm32: return static_cast<float>(static_cast<int32_t>(ReadLE32(p))) * (1.0f / 2147483648.0f);
    default:
    {
        float f;
        const uint32_t bitsValue = ReadLE32(p);
        std::memcpy(&f, &bitsValue, 4);
        return f == f ? f : 0.0f; // NaN samples become silence
    }
    }
}

// PCM frames in a byte range of the source: WAV data chunks and raw data.
class PcmDecoder final : public Decoder
{
public:
    PcmDecoder(std::unique_ptr<ByteSource> source, uint64_t dataOffset, uint64_t dataSize)
        : m_Source(std::move(source)), m_DataOffset(dataOffset), m_DataSize(dataSize)
    {
    }

    int32_t Read(float* out, uint32_t wanted, uint32_t* got) override
    {
        *got = 0;
        const uint32_t frameBytes = static_cast<uint32_t>(channels * (bits / 8));
        const uint64_t bytesLeft = m_DataSize - m_Consumed;
        uint64_t toRead = uint64_t(wanted) * frameBytes;
        if (toRead > bytesLeft)
            toRead = bytesLeft;
        if (toRead == 0 && m_Pending == 0)
            return kErrFileEof;
        m_Bytes.resize(static_cast<size_t>(toRead) + m_Pending);
        uint32_t read = 0;
        int32_t result = kErrFileEof;
        if (toRead > 0)
            result = m_Source->Read(m_Bytes.data() + m_Pending, static_cast<uint32_t>(toRead), &read);
        const uint64_t have = m_Pending + read;
        const uint32_t frames = static_cast<uint32_t>(have / frameBytes);
        const int32_t samples = channels;
        for (uint32_t f = 0; f < frames; ++f)
            for (int32_t c = 0; c < samples; ++c)
                out[f * samples + c] = SampleToFloat(m_Bytes.data() + f * frameBytes + c * (bits / 8), format);
        // Bytes of an incomplete frame wait for the rest.
        m_Pending = static_cast<uint32_t>(have - uint64_t(frames) * frameBytes);
        if (m_Pending > 0)
            std::memmove(m_Bytes.data(), m_Bytes.data() + uint64_t(frames) * frameBytes, m_Pending);
        m_Consumed += read;
        *got = frames;
        if (frames == 0 && result == kErrNotReady)
            return kErrNotReady;
        if (frames == 0 && result != kOk)
            return kErrFileEof;
        return kOk;
    }

    int32_t SeekFrame(uint64_t frame) override
    {
        const uint64_t frameBytes = uint64_t(channels) * (bits / 8);
        uint64_t position = frame * frameBytes;
        if (position > m_DataSize)
            position = m_DataSize - m_DataSize % frameBytes;
        const int32_t result = m_Source->Seek(m_DataOffset + position);
        if (result != kOk)
            return result;
        m_Consumed = position;
        m_Pending = 0;
        return kOk;
    }

private:
    std::unique_ptr<ByteSource> m_Source;
    uint64_t m_DataOffset;
    uint64_t m_DataSize;
    uint64_t m_Consumed = 0;
    uint32_t m_Pending = 0;
    std::vector<uint8_t> m_Bytes;
};

bool ValidShape(int32_t channelCount, int64_t rate)
{
    return channelCount >= 1 && channelCount <= kMaxChannels && rate >= 1 && rate <= kMaxRate;
}

int32_t OpenWav(std::unique_ptr<ByteSource> source, std::unique_ptr<Decoder>* out)
{
    uint8_t header[12];
    if (source->Seek(0) != kOk || !ReadExactly(*source, header, 12))
        return kErrFormat;
    int32_t format = kFormatNone;
    int32_t channelCount = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    for (int chunkIndex = 0; chunkIndex < 256; ++chunkIndex)
    {
        uint8_t chunk[8];
        if (!ReadExactly(*source, chunk, 8))
            return kErrFormat;
        const uint64_t size = ReadLE32(chunk + 4);
        const uint64_t bodyStart = source->Tell();
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (size < 16 || size > 256)
                return kErrFormat;
            uint8_t fmt[256];
            if (!ReadExactly(*source, fmt, static_cast<uint32_t>(size)))
                return kErrFormat;
            uint16_t tag = ReadLE16(fmt);
            channelCount = ReadLE16(fmt + 2);
            rate = ReadLE32(fmt + 4);
            const uint16_t blockAlign = ReadLE16(fmt + 12);
            const uint16_t bits = ReadLE16(fmt + 14);
            if (tag == 0xFFFE)
            {
                if (size < 40)
                    return kErrFormat;
                tag = ReadLE16(fmt + 24); // the sub-format's first two bytes name PCM or float
            }
            if (tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32))
                format = bits == 8 ? kFormatPcm8 : bits == 16 ? kFormatPcm16 : bits == 24 ? kFormatPcm24 : kFormatPcm32;
            else if (tag == 3 && bits == 32)
                format = kFormatPcmFloat;
            else
                return kErrFormat;
            if (!ValidShape(channelCount, rate) || blockAlign != channelCount * (bits / 8))
                return kErrFormat;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat)
                return kErrFormat;
            uint64_t dataSize = size;
            const uint64_t total = source->Size();
            if (total != 0 && (bodyStart > total || dataSize > total - bodyStart))
                dataSize = total - bodyStart; // a cut file plays what it has
            auto decoder = std::make_unique<PcmDecoder>(std::move(source), bodyStart, dataSize);
            decoder->type = kTypeWav;
            decoder->format = format;
            decoder->channels = channelCount;
            decoder->bits = BitsOfFormat(format);
            decoder->rate = static_cast<int32_t>(rate);
            decoder->frames = dataSize / uint64_t(channelCount * (decoder->bits / 8));
            *out = std::move(decoder);
            return kOk;
        }
        // Chunks are padded to an even size.
        const uint64_t next = bodyStart + size + (size & 1);
        if (source->Seek(next) != kOk)
            return kErrFormat;
    }
    return kErrFormat;
}

size_t OggRead(void* ptr, size_t size, size_t count, void* data)
{
    auto* source = static_cast<ByteSource*>(data);
    const uint64_t wanted = uint64_t(size) * count;
    if (size == 0 || wanted > 0x7FFFFFFF)
        return 0;
    uint32_t got = 0;
    source->Read(ptr, static_cast<uint32_t>(wanted), &got);
    return got / size;
}

int OggSeek(void* data, ogg_int64_t offset, int whence)
{
    auto* source = static_cast<ByteSource*>(data);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<int64_t>(source->Tell());
    else if (whence == SEEK_END)
    {
        if (source->Size() == 0)
            return -1;
        base = static_cast<int64_t>(source->Size());
    }
    if ((offset < 0 && -offset > base) || offset > INT64_MAX - base)
        return -1;
    return source->Seek(static_cast<uint64_t>(base + offset)) == kOk ? 0 : -1;
}

long OggTell(void* data) { return static_cast<long>(static_cast<ByteSource*>(data)->Tell()); }

class OggDecoder final : public Decoder
{
public:
    explicit OggDecoder(std::unique_ptr<ByteSource> source) : m_Source(std::move(source)) {}
    ~OggDecoder() override
    {
        if (m_Open)
            ov_clear(&m_File);
    }

    int32_t Open()
    {
        const ov_callbacks callbacks = {&OggRead, &OggSeek, nullptr, &OggTell};
        if (ov_open_callbacks(m_Source.get(), &m_File, nullptr, 0, callbacks) < 0)
            return kErrFormat;
        m_Open = true;
        const vorbis_info* info = ov_info(&m_File, -1);
        if (info == nullptr || !ValidShape(info->channels, info->rate))
            return kErrFormat;
        type = kTypeOggVorbis;
        format = kFormatPcm16;
        channels = info->channels;
        bits = 16;
        rate = static_cast<int32_t>(info->rate);
        const ogg_int64_t total = ov_pcm_total(&m_File, -1);
        frames = total > 0 ? static_cast<uint64_t>(total) : 0;
        return kOk;
    }

    int32_t Read(float* out, uint32_t wanted, uint32_t* got) override
    {
        *got = 0;
        int holes = 0;
        while (*got < wanted)
        {
            float** pcm = nullptr;
            int section = 0;
            const long n = ov_read_float(&m_File, &pcm, static_cast<int>(wanted - *got), &section);
            if (n == OV_HOLE && ++holes < 16)
                continue;
            if (n <= 0)
                break;
            const vorbis_info* info = ov_info(&m_File, -1);
            if (info == nullptr || info->channels != channels || n > long(wanted - *got))
                break; // a chained stream with another shape ends the sound
            for (long f = 0; f < n; ++f)
                for (int32_t c = 0; c < channels; ++c)
                    out[(*got + f) * channels + c] = pcm[c][f];
            *got += static_cast<uint32_t>(n);
        }
        return *got == 0 ? kErrFileEof : kOk;
    }

    int32_t SeekFrame(uint64_t frame) override
    {
        return ov_pcm_seek(&m_File, static_cast<ogg_int64_t>(frame)) == 0 ? kOk : kErrFileCouldNotSeek;
    }

private:
    std::unique_ptr<ByteSource> m_Source;
    OggVorbis_File m_File{};
    bool m_Open = false;
};

int32_t OpenRaw(std::unique_ptr<ByteSource> source, const CreateSoundInfo& info, std::unique_ptr<Decoder>* out)
{
    const int32_t bits = BitsOfFormat(info.format);
    if (bits == 0 || !ValidShape(info.numChannels, info.defaultFrequency))
        return kErrFormat;
    const uint64_t size = source->Size();
    auto decoder = std::make_unique<PcmDecoder>(std::move(source), 0, size != 0 ? size : UINT64_MAX / 2);
    decoder->type = kTypeRaw;
    decoder->format = info.format;
    decoder->channels = info.numChannels;
    decoder->bits = bits;
    decoder->rate = info.defaultFrequency;
    decoder->frames = size / uint64_t(info.numChannels * (bits / 8));
    *out = std::move(decoder);
    return kOk;
}
} // namespace

int32_t OpenDecoder(std::unique_ptr<ByteSource> source, uint32_t mode, const CreateSoundInfo& info,
                    std::unique_ptr<Decoder>* out)
{
    if ((mode & kOpenRaw) != 0 || info.suggestedSoundType == kTypeRaw)
        return OpenRaw(std::move(source), info, out);
    uint8_t magic[12] = {};
    uint32_t got = 0;
    const int32_t read = source->Read(magic, sizeof magic, &got);
    if (read == kErrNotReady && got < sizeof magic)
        return kErrNotReady;
    if (got >= 12 && std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
        return OpenWav(std::move(source), out);
    if (got >= 4 && std::memcmp(magic, "OggS", 4) == 0)
    {
        if (source->Seek(0) != kOk)
            return kErrFormat;
        auto decoder = std::make_unique<OggDecoder>(std::move(source));
        const int32_t result = decoder->Open();
        if (result != kOk)
            return result;
        *out = std::move(decoder);
        return kOk;
    }
    return kErrFormat;
}
} // namespace audio::detail
