// libFuzzer target over what audio clips read from outside: the first byte picks the road.
//  0: the bytes as a sound file (WAV, Ogg Vorbis or anything else) decoded through the audio layer;
//  1: raw PCM, its format, channel count and rate taken from the next bytes;
//  2: a companion-file range, its offset and size taken from the next bytes, over a file of the rest;
//  3: an AudioClip body as stored in a serialized file, read and loaded through the audio manager.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "Platform/Audio/AudioDecoders.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

namespace
{
AudioManager* s_Manager = nullptr;
std::string s_FilePath;

// Decodes what the decoder gives, a bounded number of frames.
void Drain(audio::detail::Decoder& decoder)
{
    std::vector<float> frames(size_t(1024) * size_t(decoder.channels));
    uint32_t got = 0;
    for (int i = 0; i < 256 && decoder.Read(frames.data(), 1024, &got) == audio::kOk && got > 0; ++i)
    {
    }
    decoder.SeekFrame(0);
}

uint32_t Word(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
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
    s_FilePath = "/tmp/orvel-audio-fuzz-" + std::to_string(getpid()) + ".resS";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t road = data[0] % 4;
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    std::unique_ptr<audio::detail::Decoder> decoder;
    if (road == 0)
    {
        if (audio::detail::OpenDecoder(audio::detail::MakeMemorySource(body, length), 0, {}, &decoder) == audio::kOk)
            Drain(*decoder);
    }
    else if (road == 1 && length >= 3)
    {
        audio::CreateSoundInfo info;
        info.suggestedSoundType = audio::kTypeRaw;
        info.format = body[0] % 7;
        info.numChannels = body[1] % 10;
        info.defaultFrequency = int32_t(body[2]) * 1000;
        if (audio::detail::OpenDecoder(audio::detail::MakeMemorySource(body + 3, length - 3), 0, info, &decoder) ==
            audio::kOk)
            Drain(*decoder);
    }
    else if (road == 2 && length >= 8)
    {
        std::FILE* file = std::fopen(s_FilePath.c_str(), "wb");
        if (file == nullptr)
            return 0;
        std::fwrite(body + 8, 1, length - 8, file);
        std::fclose(file);
        std::unique_ptr<audio::detail::ByteSource> source;
        if (audio::detail::MakeFileSource(s_FilePath, Word(body), Word(body + 4), &source) == audio::kOk &&
            audio::detail::OpenDecoder(std::move(source), 0, {}, &decoder) == audio::kOk)
            Drain(*decoder);
        std::remove(s_FilePath.c_str());
    }
    else if (road == 3)
    {
        Object* object = Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault);
        AudioClip& clip = *static_cast<AudioClip*>(object);
        const std::vector<UInt8> bytes(body, body + length);
        ReadObjectFromMemory(clip, bytes, kNoTransferInstructionFlags);
        clip.FinishLoad(0);
        clip.GetLength();
        audio::Channel channel = clip.CreateChannel();
        if (!channel.IsNull())
            s_Manager->GetKitSystem()->Stop(channel);
        DeleteObjectImmediately(object);
    }
    return 0;
}
