#include "Tools/SampleBundle/SampleSounds.h"

#include <initializer_list>
#include <utility>

#include "Platform/Audio/AudioLayer.h"
#include "Tools/AudioSynth/AudioSynth.h"
#include "Tools/AudioSynth/GameSounds.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplesounds
{
namespace
{
constexpr uint16_t kClipClass = 83;

void CurveBody(ObjectBodyWriter& body, std::initializer_list<std::pair<float, float>> keys)
{
    body.Int32(static_cast<int32_t>(keys.size()));
    for (const auto& [time, value] : keys)
        body.Float(time).Float(value).Float(0.0f).Float(0.0f);
    body.Int32(2).Int32(2);
}

std::string GameSoundName(int32_t row)
{
    return "clip_" + std::to_string(row);
}
} // namespace

std::vector<uint8_t> AudioClipBody(const std::string& name, int32_t type, const std::vector<uint8_t>& bytes)
{
    const int32_t stream = type == audio::kTypeOggVorbis ? 1 : 0;
    ObjectBodyWriter body;
    body.String(name).Int32(0).Int32(type).Bool(false).Bool(false).Align().Int32(stream).Typeless(bytes);
    return body.Bytes();
}

std::vector<uint8_t> AudioSourceBody(int32_t gameObject, int32_t clip, bool playOnAwake, bool loop, float pan,
                                     bool bypassReverbZones)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.PPtr(0, clip).Bool(playOnAwake).Align();              // clip, play on awake
    body.Float(1.0f).Float(1.0f).Bool(loop).Bool(false).Align(); // volume, pitch, loop, mute
    body.Int32(128).Float(1.0f).Float(1.0f).Float(500.0f);     // priority, Doppler level, min and max distance
    body.Float(pan).Int32(0);                                   // pan, logarithmic rolloff
    body.Bool(false).Bool(false).Bool(bypassReverbZones).Align(); // effects, listener effects, reverb zones
    CurveBody(body, {{0.0f, 1.0f}, {1.0f, 0.0f}});              // rolloff
    CurveBody(body, {{0.0f, 1.0f}});                            // pan level
    CurveBody(body, {{0.0f, 0.0f}});                            // spread
    return body.Bytes();
}

void AddGameSoundClips(SerializedFileWriter& file)
{
    for (const synth::GameSound& sound : synth::GameSounds())
    {
        const std::vector<uint8_t> bytes =
            sound.music ? synth::EncodeOgg(sound.frames, 1, synth::kGameSoundRate, 0.3f)
                        : synth::EncodeWav(sound.frames, 1, synth::kGameSoundRate, synth::kWavPcm16);
        file.AddObject(kFirstGameSoundLocalID + (sound.row - synth::kGameSoundFirstRow), kClipClass,
                       AudioClipBody(GameSoundName(sound.row), sound.music ? audio::kTypeOggVorbis : audio::kTypeWav,
                                     bytes));
    }
}

int32_t GameSoundResourceCount()
{
    return synth::kGameSoundLastRow - synth::kGameSoundFirstRow + 1;
}

void AddGameSoundResources(ObjectBodyWriter& body)
{
    for (int32_t row = synth::kGameSoundFirstRow; row <= synth::kGameSoundLastRow; ++row)
        body.String("sound/" + GameSoundName(row)).PPtr(0, kFirstGameSoundLocalID + (row - synth::kGameSoundFirstRow));
}
} // namespace samplesounds
