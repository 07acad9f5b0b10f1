// The decoders and byte sources: every WAV layout, raw PCM, Ogg Vorbis, and what hostile bytes get.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Platform/Audio/AudioDecoders.h"
#include "Tests/Platform/Audio/LoopbackSystem.h"
#include "Tools/AudioSynth/AudioSynth.h"

using namespace audio;
using namespace audio::detail;

namespace
{
// The decoder of owned bytes (the bytes must outlive it).
int32_t Open(const std::vector<uint8_t>& bytes, std::unique_ptr<Decoder>* decoder, const CreateSoundInfo& info = {},
             uint32_t mode = 0)
{
    return OpenDecoder(MakeMemorySource(bytes.data(), bytes.size()), mode, info, decoder);
}

std::vector<float> ReadAll(Decoder& decoder)
{
    std::vector<float> out;
    std::vector<float> chunk(256 * size_t(decoder.channels));
    uint32_t got = 0;
    while (decoder.Read(chunk.data(), 256, &got) == kOk && got > 0)
        out.insert(out.end(), chunk.begin(), chunk.begin() + got * decoder.channels);
    return out;
}

void PutLE32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = static_cast<uint8_t>(v >> (8 * i));
}
} // namespace

TEST(AudioLayerDecode, WavLayoutsDecodeToTheirSamples)
{
    const std::vector<float> frames = {0.0f, 0.5f, -0.5f, 0.25f, 0.999f, -1.0f};
    struct Case
    {
        synth::WavLayout layout;
        int32_t format;
        int32_t bits;
        float tolerance;
    } cases[] = {
        {synth::kWavPcm8, kFormatPcm8, 8, 1.0f / 64},     {synth::kWavPcm16, kFormatPcm16, 16, 1e-4f},
        {synth::kWavPcm24, kFormatPcm24, 24, 1e-6f},      {synth::kWavPcm32, kFormatPcm32, 32, 1e-6f},
        {synth::kWavFloat32, kFormatPcmFloat, 32, 0.0f}, {synth::kWavExtensible16, kFormatPcm16, 16, 1e-4f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bits);
        const std::vector<uint8_t> bytes = synth::EncodeWav(frames, 2, 22050, c.layout);
        std::unique_ptr<Decoder> decoder;
        ASSERT_EQ(Open(bytes, &decoder), kOk);
        EXPECT_EQ(decoder->type, kTypeWav);
        EXPECT_EQ(decoder->format, c.format);
        EXPECT_EQ(decoder->bits, c.bits);
        EXPECT_EQ(decoder->channels, 2);
        EXPECT_EQ(decoder->rate, 22050);
        EXPECT_EQ(decoder->frames, 3u);
        const std::vector<float> decoded = ReadAll(*decoder);
        ASSERT_EQ(decoded.size(), frames.size());
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_NEAR(decoded[i], frames[i], c.tolerance) << i;
    }
}

TEST(AudioLayerDecode, HostileOrForeignBytesAnswerTheFormatError)
{
    const std::vector<uint8_t> good = synth::EncodeWav(synth::Tone(440, 0.5f, 8000, 1, 100), 1, 8000, synth::kWavPcm16);
    auto with = [&good](size_t at, uint32_t value, bool sixteen = false) {
        std::vector<uint8_t> bytes = good;
        if (sixteen)
        {
            bytes[at] = static_cast<uint8_t>(value);
            bytes[at + 1] = static_cast<uint8_t>(value >> 8);
        }
        else
            PutLE32(bytes, at, value);
        return bytes;
    };
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty-ish", {'R', 'I', 'F', 'F'}},
        {"no channels", with(22, 0, true)},
        {"nine channels", with(22, 9, true)},
        {"rate 0", with(24, 0)},
        {"rate above 384000", with(24, 384001)},
        {"fmt chunk larger than the file", with(16, 0xFFFFFFF0u)},
        {"12-bit samples", with(34, 12, true)},
        {"block align not matching", with(32, 7, true)},
        {"AIFF", {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F', 0, 0, 0, 0}},
        {"MPEG frame", {0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Ogg page that is not Vorbis", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const auto& [name, bytes] : cases)
    {
        std::unique_ptr<Decoder> decoder;
        EXPECT_EQ(Open(bytes, &decoder), kErrFormat) << name;
    }
    // A data chunk that claims more than the file holds plays what is there.
    std::unique_ptr<Decoder> decoder;
    ASSERT_EQ(Open(with(40, 0x7FFFFFFF), &decoder), kOk);
    EXPECT_EQ(decoder->frames, 100u);
}

TEST(AudioLayerDecode, DamagedOggNeverCrashesAndRawPcmUsesTheInfo)
{
    std::vector<uint8_t> ogg = synth::EncodeOgg(synth::Tone(440, 0.5f, 48000, 2, 48000), 2, 48000, 0.4f);
    ASSERT_FALSE(ogg.empty());
    std::unique_ptr<Decoder> decoder;
    ASSERT_EQ(Open(ogg, &decoder), kOk);
    EXPECT_EQ(decoder->type, kTypeOggVorbis);
    EXPECT_EQ(decoder->frames, 48000u);
    EXPECT_EQ(ReadAll(*decoder).size(), 96000u);
    for (size_t i = 200; i < ogg.size(); i += 97)
        ogg[i] ^= 0x5A;
    decoder.reset();
    if (Open(ogg, &decoder) == kOk)
        ReadAll(*decoder);

    const std::vector<uint8_t> raw = {0x00, 0x40, 0x00, 0xC0}; // 16-bit 0.5, -0.5
    CreateSoundInfo info;
    info.suggestedSoundType = kTypeRaw;
    info.format = kFormatPcm16;
    info.numChannels = 1;
    info.defaultFrequency = 8000;
    ASSERT_EQ(Open(raw, &decoder, info), kOk);
    EXPECT_EQ(decoder->frames, 2u);
    EXPECT_EQ(ReadAll(*decoder), (std::vector<float>{0.5f, -0.5f}));
    info.numChannels = 9;
    EXPECT_EQ(Open(raw, &decoder, info), kErrFormat);
}

TEST(AudioLayerDecode, FileWindowsAreCheckedAgainstTheFile)
{
    const std::vector<uint8_t> wav = synth::EncodeWav(synth::Tone(440, 0.5f, 8000, 1, 800), 1, 8000, synth::kWavPcm16);
    const std::string path = (std::filesystem::temp_directory_path() / "orvel-audio-window.resS").string();
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const char padding[37] = {};
        std::fwrite(padding, 1, sizeof padding, file);
        std::fwrite(wav.data(), 1, wav.size(), file);
        std::fclose(file);
    }
    std::unique_ptr<ByteSource> source;
    ASSERT_EQ(MakeFileSource(path, 37, wav.size(), &source), kOk);
    std::unique_ptr<Decoder> decoder;
    ASSERT_EQ(OpenDecoder(std::move(source), 0, {}, &decoder), kOk);
    EXPECT_EQ(decoder->frames, 800u);
    EXPECT_EQ(MakeFileSource(path, 38, wav.size(), &source), kErrFileCouldNotSeek);
    EXPECT_EQ(MakeFileSource(path, 0xFFFFFFFFFFFFFFF0ull, 0x20, &source), kErrFileCouldNotSeek);
    EXPECT_EQ(MakeFileSource(path + ".missing", 0, 0, &source), kErrFileNotFound);
    std::filesystem::remove(path);
}

TEST(AudioLayerDecode, UnsupportedTypesAnswer25ThroughTheSystem)
{
    audiotest::LoopbackSystem loopback;
    const std::vector<uint8_t> wav = synth::EncodeWav(synth::Tone(440, 0.5f, 8000, 1, 80), 1, 8000, synth::kWavPcm16);
    const std::vector<uint8_t> junk(64, 0x33);
    for (int32_t type : {kTypeMpeg, kTypeIt, kTypeXm, kTypeMod, kTypeS3m, kTypeAiff})
    {
        CreateSoundInfo info;
        info.length = static_cast<uint32_t>(junk.size());
        info.suggestedSoundType = type;
        Sound* sound = nullptr;
        EXPECT_EQ(loopback.system->CreateSound(reinterpret_cast<const char*>(junk.data()), kOpenMemory, &info, &sound),
                  kErrFormat)
            << type;
        EXPECT_EQ(sound, nullptr);
    }
    for (int32_t type : {kTypeXma, kTypeAudioQueue})
    {
        CreateSoundInfo info;
        info.length = static_cast<uint32_t>(wav.size());
        info.suggestedSoundType = type;
        Sound* sound = nullptr;
        EXPECT_EQ(loopback.system->CreateSound(reinterpret_cast<const char*>(wav.data()), kOpenMemory, &info, &sound),
                  kErrFormat)
            << type;
    }
}

TEST(AudioLayerDecode, AnEmptyDataChunkMakesAnEmptySoundThatEndsAtOnce)
{
    audiotest::LoopbackSystem loopback;
    const std::vector<uint8_t> empty = synth::EncodeWav({}, 1, 8000, synth::kWavPcm16);
    Sound* sound = loopback.Create(empty, kCreateSample | k2D);
    ASSERT_NE(sound, nullptr);
    uint32_t length = 1;
    EXPECT_EQ(loopback.system->GetLength(sound, &length), kOk);
    EXPECT_EQ(length, 0u);
    Channel channel;
    ASSERT_EQ(loopback.system->PlaySound(sound, false, &channel), kOk);
    loopback.Render(480);
    bool playing = false;
    EXPECT_EQ(loopback.system->IsPlaying(channel, &playing), kErrInvalidHandle);
}
