// orvel-player as a subprocess with OpenAL writing its output to a WAV file: the sample bundle's music
// source is heard at its pitch and pan from the first second on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tests/Classes/Player/PlayerRunWave.h"

namespace
{
using playerrunwave::ReadWave;
using playerrunwave::Wave;

std::string s_AudioRoot;

int RunQuietly(const std::string& command, std::string* output)
{
    const std::string log = s_AudioRoot + "/audio-run.log";
    const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    *output = text.str();
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The energy of both channels over frames [from, to) of the wave (clamped to it).
double WaveEnergy(const Wave& wave, long long from, long long to)
{
    const long long frames = static_cast<long long>(wave.samples.size() / 2);
    double energy = 0.0;
    for (long long i = std::max(from, 0LL); i < std::min(to, frames); ++i)
        energy += double(wave.samples[2 * i]) * wave.samples[2 * i] + double(wave.samples[2 * i + 1]) * wave.samples[2 * i + 1];
    return energy;
}

// The first frame from a frame on where the right channel is louder than the music can be.
long long FindClick(const Wave& wave, long long from)
{
    for (size_t i = size_t(std::max(from, 0LL)); i < wave.samples.size() / 2; ++i)
        if (std::fabs(wave.samples[2 * i + 1]) > 0.6f)
            return static_cast<long long>(i);
    return -1;
}

double Goertzel(const std::vector<float>& signal, double frequency, double rate)
{
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
    double s1 = 0.0, s2 = 0.0;
    for (float x : signal)
    {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return 2.0 * std::sqrt(std::fmax(s1 * s1 + s2 * s2 - coefficient * s1 * s2, 0.0)) / double(signal.size());
}
} // namespace

TEST(OrvelPlayerAudio, TheSampleMusicIsHeardInTheWrittenWaveAtItsPan)
{
    char pattern[] = "/tmp/orvel-player-audio-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    s_AudioRoot = pattern;
    std::string output;
    ASSERT_EQ(RunQuietly(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_AudioRoot + "/bundle'", &output), 0) << output;
    const std::string wavePath = s_AudioRoot + "/out.wav";
    {
        std::ofstream config(s_AudioRoot + "/alsoft.conf");
        config << "[general]\ndrivers = wave\nchannels = stereo\n[wave]\nfile = " << wavePath << "\n";
    }
    // The headless player does not pace its frames, while the wave writer takes the mix in real time: a fast
    // run of 180 frames may leave only a few milliseconds of sound. Longer runs follow until there is enough.
    Wave wave;
    size_t first = 0;
    for (int frameCount : {180, 900, 3000})
    {
        const std::string command = "ALSOFT_CONF='" + s_AudioRoot + "/alsoft.conf' ALSOFT_DRIVERS=wave " +
                                    std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_AudioRoot + "/bundle' --home '" +
                                    s_AudioRoot + "/home' --frames " + std::to_string(frameCount);
        ASSERT_EQ(RunQuietly(command, &output), 0) << output;
        wave = Wave();
        ASSERT_TRUE(ReadWave(wavePath, wave)) << output;
        ASSERT_EQ(wave.channels, 2);
        ASSERT_GT(wave.rate, 0);
        first = wave.samples.size();
        for (size_t i = 0; i < wave.samples.size(); ++i)
            if (std::fabs(wave.samples[i]) > 1e-3f)
            {
                first = i;
                break;
            }
        // The tone starts within the first seconds (the wave writer runs from the device's opening, and start-up
        // on a loaded machine takes a while).
        ASSERT_LT(first / 2, size_t(wave.rate) * 10) << "no sound in the first ten seconds";
        if (wave.samples.size() / 2 - first / 2 >= size_t(wave.rate) / 10)
            break;
    }
    // Up to half a second of sound from there: the 440 Hz tone, left above right as the pan of -0.5 makes it.
    const size_t from = first / 2;
    const size_t frames = std::min(size_t(wave.rate) / 2, wave.samples.size() / 2 - from);
    ASSERT_GE(frames, size_t(wave.rate) / 10) << "less than 100 ms of sound";
    std::vector<float> left, right;
    for (size_t i = from; i < from + frames; ++i)
    {
        left.push_back(wave.samples[2 * i]);
        right.push_back(wave.samples[2 * i + 1]);
    }
    const double leftLevel = Goertzel(left, 440.0, wave.rate), rightLevel = Goertzel(right, 440.0, wave.rate);
    EXPECT_GT(leftLevel, 0.05);
    EXPECT_GT(leftLevel, 10.0 * Goertzel(left, 600.0, wave.rate)); // a tone, not noise
    // Constant power at -0.5: right / left = tan(pi / 8).
    EXPECT_NEAR(rightLevel / leftLevel, std::tan(M_PI / 8.0), 0.05);
    std::system(("rm -rf '" + s_AudioRoot + "'").c_str());
}

// The click plays inside the reverb zone, then again once the script has switched the zone off: the wave holds a
// tail after the first click (energy from 50 to 300 ms after it above the steady music's) and none after the
// second; meanwhile the script lists the camera script's two cameras under names of their own and the webcam quad
// in the physics corner shows the camera's colour.
TEST(OrvelPlayerAudio, TheClickRingsInTheReverbZoneAndDryOnceItIsOffWhileTheWebcamQuadShowsTheCamera)
{
    char pattern[] = "/tmp/orvel-player-reverb-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    s_AudioRoot = pattern;
    std::string output;
    ASSERT_EQ(RunQuietly(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_AudioRoot + "/bundle'", &output), 0) << output;
    const std::string wavePath = s_AudioRoot + "/out.wav", shot = s_AudioRoot + "/webcam.png";
    {
        std::ofstream config(s_AudioRoot + "/alsoft.conf");
        config << "[general]\ndrivers = wave\nchannels = stereo\n[wave]\nfile = " << wavePath << "\n";
        std::ofstream cameras(s_AudioRoot + "/cameras.script");
        cameras << "camera Sample Cam back\ncamera Sample Cam front\nframe 5 colour FF8020\n";
    }
    const std::string command = "ALSOFT_CONF='" + s_AudioRoot + "/alsoft.conf' ALSOFT_DRIVERS=wave " +
                                std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_AudioRoot + "/bundle' --home '" +
                                s_AudioRoot + "/home' --size 750x1334 --camera-script '" + s_AudioRoot +
                                "/cameras.script' --stop-after-log 'SampleReverb: done' 2 --screenshot '" + shot + "'";
    ASSERT_EQ(RunQuietly(command, &output), 0) << output;
    // The webcam and the reverb zone run on clocks of their own: each part's lines are in order, the two parts
    // in either order.
    for (const std::vector<const char*>& part :
         {std::vector<const char*>{"SampleWebcam: devices Sample Cam, Sample Cam 1", "SampleWebcam: playing yes at 320 x 240"},
          std::vector<const char*>{"SampleReverb: zone on, click", "SampleReverb: zone off, click", "SampleReverb: done"}})
    {
        size_t at = 0;
        for (const char* line : part)
        {
            at = output.find(line, at);
            ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << output;
        }
    }

    Wave wave;
    ASSERT_TRUE(ReadWave(wavePath, wave)) << output;
    ASSERT_EQ(wave.channels, 2);
    const long long ms = wave.rate / 1000;
    const long long first = FindClick(wave, 0);
    ASSERT_GE(first, 0) << "no click in the wave";
    const long long second = FindClick(wave, first + 1000 * ms);
    ASSERT_GE(second, 0) << "no second click in the wave";
    // What follows a click beyond what the same stretch of music before it holds.
    const auto tail = [&](long long click) {
        return WaveEnergy(wave, click + 50 * ms, click + 300 * ms) - WaveEnergy(wave, click - 300 * ms, click - 50 * ms);
    };
    EXPECT_GT(tail(first), 0.5) << "a reverb tail after the click inside the zone";
    EXPECT_LT(std::fabs(tail(second)), tail(first) * 0.2) << "no tail once the zone is off";

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, 750u);
    // The quad's middle in the corner's strip at the lower left.
    const uint8_t* pixel = &image.rgba[(size_t(1264) * image.width + 234) * 4];
    EXPECT_NEAR(pixel[0], 0xFF, 4);
    EXPECT_NEAR(pixel[1], 0x80, 4);
    EXPECT_NEAR(pixel[2], 0x20, 4);
    std::system(("rm -rf '" + s_AudioRoot + "'").c_str());
}
