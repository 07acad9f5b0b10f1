#include "Tools/AudioSynth/AudioSynth.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <vorbis/vorbisenc.h>

namespace synth
{
namespace
{
constexpr double kTwoPi = 6.283185307179586;

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

int32_t Quantise(float v, double scale, double low, double high)
{
    double q = std::round(double(v) * scale);
    return static_cast<int32_t>(q < low ? low : q > high ? high : q);
}
} // namespace

std::vector<float> Tone(float frequency, float amplitude, int32_t rate, int32_t channels, int32_t frames)
{
    std::vector<float> out(size_t(frames) * size_t(channels));
    for (int32_t i = 0; i < frames; ++i)
    {
        const float v = amplitude * static_cast<float>(std::sin(kTwoPi * frequency * i / rate));
        for (int32_t c = 0; c < channels; ++c)
            out[size_t(i) * channels + c] = v;
    }
    return out;
}

std::vector<float> Sweep(float from, float to, float amplitude, int32_t rate, int32_t frames)
{
    std::vector<float> out(static_cast<size_t>(frames));
    double phase = 0.0;
    for (int32_t i = 0; i < frames; ++i)
    {
        const double f = from + (to - from) * double(i) / frames;
        out[static_cast<size_t>(i)] = amplitude * static_cast<float>(std::sin(phase));
        phase += kTwoPi * f / rate;
    }
    return out;
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& frames, int32_t channels, int32_t rate, WavLayout layout)
{
    const int32_t bits = layout == kWavPcm8 ? 8 : layout == kWavPcm24 ? 24 : (layout == kWavPcm32 || layout == kWavFloat32) ? 32 : 16;
    const uint32_t bytesPerSample = static_cast<uint32_t>(bits / 8);
    const uint32_t dataSize = static_cast<uint32_t>(frames.size()) * bytesPerSample;
    const bool extensible = layout == kWavExtensible16;
    const uint32_t fmtSize = extensible ? 40 : 16;
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 4 + 8 + fmtSize + 8 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, fmtSize);
    Put16(out, extensible ? 0xFFFE : layout == kWavFloat32 ? 3 : 1);
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate) * channels * bytesPerSample);
    Put16(out, channels * bytesPerSample);
    Put16(out, static_cast<uint32_t>(bits));
    if (extensible)
    {
        Put16(out, 22);
        Put16(out, static_cast<uint32_t>(bits));
        Put32(out, channels == 1 ? 4u : 3u);
        static const uint8_t kPcmGuid[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        for (uint8_t byte : kPcmGuid)
            out.push_back(byte);
    }
    PutTag(out, "data");
    Put32(out, dataSize);
    for (float v : frames)
    {
        switch (layout)
        {
        case kWavPcm8: out.push_back(static_cast<uint8_t>(Quantise(v, 127.0, -128, 127) + 128)); break;
        case kWavPcm24:
        {
            const uint32_t q = static_cast<uint32_t>(Quantise(v, 8388607.0, -8388608, 8388607));
            out.push_back(static_cast<uint8_t>(q));
            out.push_back(static_cast<uint8_t>(q >> 8));
            out.push_back(static_cast<uint8_t>(q >> 16));
            break;
        }
        case kWavPcm32: Put32(out, static_cast<uint32_t>(Quantise(v, 2147483647.0, -2147483648.0, 2147483647.0))); break;
        case kWavFloat32:
        {
            uint32_t bitsValue;
            std::memcpy(&bitsValue, &v, 4);
            Put32(out, bitsValue);
            break;
        }
        default: Put16(out, static_cast<uint32_t>(Quantise(v, 32767.0, -32768, 32767)) & 0xFFFF); break;
        }
    }
    return out;
}

std::vector<uint8_t> EncodeOgg(const std::vector<float>& frames, int32_t channels, int32_t rate, float quality)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
    {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    auto append = [&out](const ogg_page& p) {
        const size_t at = out.size();
        out.resize(at + size_t(p.header_len) + size_t(p.body_len));
        std::memcpy(out.data() + at, p.header, size_t(p.header_len));
        std::memcpy(out.data() + at + size_t(p.header_len), p.body, size_t(p.body_len));
    };
    while (ogg_stream_flush(&stream, &page) != 0)
        append(page);
    const size_t total = frames.size() / size_t(channels);
    size_t done = 0;
    bool finished = false;
    while (!finished)
    {
        const size_t n = total - done < 1024 ? total - done : 1024;
        if (n > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int32_t c = 0; c < channels; ++c)
                    buffer[c][i] = frames[(done + i) * channels + c];
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        done += n;
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    append(page);
                    if (ogg_page_eos(&page))
                        finished = true;
                }
            }
        }
        if (n == 0)
            finished = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        append(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
} // namespace synth
