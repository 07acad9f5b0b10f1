// The game's synthesised sounds as the bundle stores them: one per sound table row, audible, never clipping,
// short sounds short and the tracks long, and each decoding through the audio layer (WAV, or Ogg Vorbis for the
// tracks) to what was made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Platform/Audio/AudioDecoders.h"
#include "Tools/AudioSynth/AudioSynth.h"
#include "Tools/AudioSynth/GameSounds.h"

using namespace audio;
using namespace audio::detail;

TEST(GameSounds, EveryRowHasOneAudibleClipThatDecodesAsStored)
{
    const std::vector<synth::GameSound> sounds = synth::GameSounds();
    std::set<int32_t> rows;
    for (const synth::GameSound& sound : sounds)
    {
        SCOPED_TRACE(sound.row);
        EXPECT_TRUE(rows.insert(sound.row).second) << "one clip a row";
        float peak = 0.0f;
        for (float v : sound.frames)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << sound.what;
        EXPECT_LE(peak, 0.9f) << sound.what;
        const double seconds = double(sound.frames.size()) / synth::kGameSoundRate;
        if (sound.music)
            EXPECT_GT(seconds, 1.5) << sound.what;
        else
            EXPECT_LT(seconds, 1.0) << sound.what;
        // The tracks are kept compressed, the rest as 16-bit WAV: both decode to the clip's length.
        const std::vector<uint8_t> bytes = sound.music
                                               ? synth::EncodeOgg(sound.frames, 1, synth::kGameSoundRate, 0.3f)
                                               : synth::EncodeWav(sound.frames, 1, synth::kGameSoundRate, synth::kWavPcm16);
        std::unique_ptr<Decoder> decoder;
        ASSERT_EQ(OpenDecoder(MakeMemorySource(bytes.data(), bytes.size()), 0, {}, &decoder), kOk);
        EXPECT_EQ(decoder->type, sound.music ? kTypeOggVorbis : kTypeWav);
        EXPECT_EQ(decoder->rate, synth::kGameSoundRate);
        EXPECT_EQ(decoder->frames, uint32_t(sound.frames.size()));
    }
    EXPECT_EQ(rows.size(), size_t(synth::kGameSoundLastRow - synth::kGameSoundFirstRow + 1));
    EXPECT_EQ(*rows.begin(), synth::kGameSoundFirstRow);
    EXPECT_EQ(*rows.rbegin(), synth::kGameSoundLastRow);
}
