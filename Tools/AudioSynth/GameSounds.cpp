#include "Tools/AudioSynth/GameSounds.h"

#include <algorithm>
#include <cmath>

namespace synth
{
namespace
{
constexpr double kPi = 3.141592653589793;
constexpr double kRate = double(kGameSoundRate);

enum class Wave
{
    Sine,
    Soft,  // sine with a little of its octave and fifth: a rounder, brighter tone
    Buzz,  // a few odd harmonics: a voice-like buzz
};

double WaveAt(Wave wave, double phase)
{
    switch (wave)
    {
    case Wave::Soft:
        return 0.7 * std::sin(phase) + 0.2 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase);
    case Wave::Buzz:
        return 0.6 * std::sin(phase) + 0.25 * std::sin(3.0 * phase) + 0.15 * std::sin(5.0 * phase);
    default:
        return std::sin(phase);
    }
}

// A note gliding from one frequency to another, with a short attack and an exponential fall; an optional
// vibrato (depth as a fraction of the frequency, rate in Hz).
struct Note
{
    double from = 440.0, to = 440.0;
    double seconds = 0.2;
    double amplitude = 0.5;
    double attack = 0.005;
    double fall = 8.0;  // the envelope falls as exp(-fall * t)
    Wave wave = Wave::Sine;
    double vibratoDepth = 0.0, vibratoRate = 0.0;
};

std::vector<float> Render(const Note& note)
{
    const size_t count = size_t(note.seconds * kRate);
    std::vector<float> out(count);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double t = double(i) / kRate;
        const double along = count > 1 ? double(i) / double(count - 1) : 0.0;
        double frequency = note.from * std::pow(note.to / note.from, along);
        if (note.vibratoDepth > 0.0)
            frequency *= 1.0 + note.vibratoDepth * std::sin(2.0 * kPi * note.vibratoRate * t);
        const double attack = note.attack > 0.0 ? std::min(1.0, t / note.attack) : 1.0;
        // The last 5 ms fade to nothing, so a clip never ends on a click.
        const double tail = std::min(1.0, (note.seconds - t) / 0.005);
        out[i] = float(note.amplitude * attack * tail * std::exp(-note.fall * t) * WaveAt(note.wave, phase));
        phase += 2.0 * kPi * frequency / kRate;
    }
    return out;
}

// A plain note gliding from one frequency to another over the seconds, at the amplitude, falling as given.
Note Glide(double from, double to, double seconds, double amplitude, double fall)
{
    Note note;
    note.from = from;
    note.to = to;
    note.seconds = seconds;
    note.amplitude = amplitude;
    note.fall = fall;
    return note;
}

// Noise through a one-pole low-pass filter (cut-off as a fraction 0..1), falling as exp(-fall * t).
std::vector<float> Noise(double seconds, double amplitude, double fall, double smooth, uint32_t seed)
{
    const size_t count = size_t(seconds * kRate);
    std::vector<float> out(count);
    uint32_t state = seed;
    double filtered = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const double white = double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
        filtered += smooth * (white - filtered);
        const double t = double(i) / kRate;
        const double tail = std::min(1.0, (seconds - t) / 0.005);
        out[i] = float(amplitude * tail * std::exp(-fall * t) * filtered);
    }
    return out;
}

// Adds a part into the clip from the given time on, growing the clip as needed.
void Mix(std::vector<float>& into, const std::vector<float>& part, double atSeconds)
{
    const size_t start = size_t(atSeconds * kRate);
    if (into.size() < start + part.size())
        into.resize(start + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i)
        into[start + i] += part[i];
}

// Notes one after the other (frequencies in Hz, each the given length).
std::vector<float> Run(const std::vector<double>& frequencies, double each, double amplitude, Wave wave, double fall)
{
    std::vector<float> out;
    for (size_t i = 0; i < frequencies.size(); ++i)
    {
        Note note = Glide(frequencies[i], frequencies[i], each * 1.6, amplitude, fall);  // rings into the next
        note.wave = wave;
        Mix(out, Render(note), each * double(i));
    }
    return out;
}

// The note of a semitone above A4 (negative: below).
double Semitone(int n)
{
    return 440.0 * std::pow(2.0, double(n) / 12.0);
}

// A background track: a chord progression, each chord a soft pad with an arpeggio over it, ending where it began
// so the tracks follow one another without a jump.
std::vector<float> Track(int root, double beat, const std::vector<std::vector<int>>& chords)
{
    std::vector<float> out;
    double at = 0.0;
    for (const std::vector<int>& chord : chords)
    {
        for (int step : chord)
        {
            const double tone = Semitone(root + step - 12);
            Note pad = Glide(tone, tone, beat * 4.2, 0.08, 0.5);
            pad.attack = 0.08;
            pad.wave = Wave::Soft;
            Mix(out, Render(pad), at);
        }
        for (int k = 0; k < 4; ++k)
        {
            const double tone = Semitone(root + chord[size_t(k) % chord.size()] + (k == 3 ? 12 : 0));
            Note arp = Glide(tone, tone, beat * 1.2, 0.12, 3.0);
            arp.wave = Wave::Soft;
            Mix(out, Render(arp), at + beat * double(k));
        }
        at += beat * 4.0;
    }
    out.resize(size_t(at * kRate), 0.0f);
    return out;
}

GameSound Sound(int32_t row, const char* what, std::vector<float> frames, bool music = false)
{
    GameSound sound;
    sound.row = row;
    sound.what = what;
    sound.music = music;
    sound.frames = std::move(frames);
    // Never louder than the mixer takes without clipping.
    float peak = 0.0f;
    for (float v : sound.frames)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0.9f)
        for (float& v : sound.frames)
            v *= 0.9f / peak;
    return sound;
}

std::vector<float> Fire(int gun)
{
    Note pew = Glide(1500.0 - 180.0 * gun, 260.0 - 20.0 * gun, 0.16 + 0.02 * gun, 0.45, 14.0);
    pew.wave = Wave::Soft;
    std::vector<float> out = Render(pew);
    Mix(out, Noise(0.06, 0.25, 40.0, 0.5, 11u + uint32_t(gun)), 0.0);
    return out;
}

std::vector<float> FishCall(int k)
{
    const double from = 180.0 + 40.0 * (k % 5);
    Note bubble = Glide(from, from * (2.0 + 0.2 * (k % 3)), 0.2 + 0.03 * (k % 4), 0.4, 6.0);
    bubble.vibratoDepth = 0.06;
    bubble.vibratoRate = 18.0 + 3.0 * k;
    std::vector<float> out = Render(bubble);
    Note second = bubble;
    second.from *= 1.3;
    second.to *= 1.3;
    second.seconds *= 0.7;
    Mix(out, Render(second), bubble.seconds * 0.5);
    return out;
}

std::vector<float> Voice(double from, double to, double seconds, double fall)
{
    Note voice = Glide(from, to, seconds, 0.45, fall);
    voice.attack = 0.02;
    voice.wave = Wave::Buzz;
    voice.vibratoDepth = 0.02;
    voice.vibratoRate = 6.0;
    return Render(voice);
}
} // namespace

std::vector<GameSound> GameSounds()
{
    std::vector<GameSound> sounds;
    Note click = Glide(2600.0, 1800.0, 0.05, 0.4, 60.0);
    click.attack = 0.001;
    sounds.push_back(Sound(1001, "button click", Render(click)));
    sounds.push_back(Sound(1002, "entering a room: a rising arpeggio",
                           Run({Semitone(3), Semitone(7), Semitone(10), Semitone(15)}, 0.09, 0.35, Wave::Soft, 6.0)));
    Note blip = Glide(1100.0, 1600.0, 0.08, 0.4, 25.0);
    blip.attack = 0.001;
    sounds.push_back(Sound(1003, "bet change blip", Render(blip)));
    sounds.push_back(Sound(1004, "coin chime", Run({Semitone(34), Semitone(39)}, 0.06, 0.35, Wave::Sine, 9.0)));
    sounds.push_back(Sound(1005, "alert: two beeps", Run({880.0, 660.0}, 0.15, 0.35, Wave::Soft, 2.0)));
    sounds.push_back(Sound(1006, "rising effect", Render(Glide(300.0, 1200.0, 0.3, 0.35, 4.0))));
    std::vector<float> cannon = Render(Glide(110.0, 55.0, 0.25, 0.6, 12.0));
    Mix(cannon, Noise(0.12, 0.3, 25.0, 0.2, 7u), 0.0);
    sounds.push_back(Sound(1007, "cannon thump", cannon));
    sounds.push_back(Sound(1008, "panel whoosh", Noise(0.3, 0.5, 6.0, 0.08, 5u)));
    sounds.push_back(Sound(1009, "draw music loop",
                           Run({Semitone(3), Semitone(10), Semitone(7), Semitone(15), Semitone(12), Semitone(7),
                                Semitone(10), Semitone(3)},
                               0.25, 0.25, Wave::Soft, 3.0),
                           true));
    std::vector<float> levelUp = Run({Semitone(7), Semitone(19)}, 0.15, 0.4, Wave::Buzz, 3.0);
    sounds.push_back(Sound(1010, "level voice: ta-da", levelUp));
    sounds.push_back(Sound(1011, "upgrade voice: three rising notes",
                           Run({Semitone(0), Semitone(4), Semitone(7)}, 0.12, 0.4, Wave::Buzz, 4.0)));
    sounds.push_back(Sound(1012, "chain kill voice: a trill",
                           Run({Semitone(12), Semitone(14), Semitone(12), Semitone(14), Semitone(12), Semitone(19)},
                               0.07, 0.35, Wave::Buzz, 5.0)));
    std::vector<float> tableKill = Voice(160.0, 520.0, 0.8, 2.0);
    Mix(tableKill, Voice(200.0, 650.0, 0.7, 2.5), 0.05);
    sounds.push_back(Sound(1013, "table kill voice: a big rising cheer", tableKill));
    sounds.push_back(Sound(1014, "kill voice: a short hey", Voice(260.0, 190.0, 0.25, 6.0)));
    sounds.push_back(Sound(1015, "big kill voice: a long whoa", Voice(200.0, 140.0, 0.5, 3.0)));
    std::vector<float> splash = Noise(0.18, 0.5, 16.0, 0.35, 3u);
    Mix(splash, Render(Glide(180.0, 90.0, 0.12, 0.4, 12.0)), 0.0);
    sounds.push_back(Sound(1016, "net splash", splash));
    // Four tracks a little apart in key and pace.
    const std::vector<std::vector<int>> progression = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
    sounds.push_back(Sound(1017, "background track 1", Track(-9, 0.45, progression), true));
    sounds.push_back(Sound(1018, "background track 2", Track(-7, 0.42, progression), true));
    sounds.push_back(Sound(1019, "background track 3", Track(-4, 0.48, progression), true));
    sounds.push_back(Sound(1020, "background track 4", Track(-11, 0.44, progression), true));
    for (int gun = 0; gun < 5; ++gun)
        sounds.push_back(Sound(1021 + gun, ("cannon fire of gun " + std::to_string(gun)).c_str(), Fire(gun)));
    for (int32_t row = 1026; row <= kGameSoundLastRow; ++row)
        sounds.push_back(Sound(row, "fish call", FishCall(row - 1026)));
    return sounds;
}
} // namespace synth
