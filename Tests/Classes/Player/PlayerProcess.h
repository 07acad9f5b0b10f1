#pragma once
// The player as a subprocess: a command (the player, the sample-bundle tool) run through the shell, its
// standard output and error together captured through a log file, and the player's PNG screen shots read back.
#include <png.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Put before a player that ends on its own log line, in place of a frame budget: a loaded machine spends any budget
// before a loading thread, a download or another process is done, at whatever pace the frames run. Only a line that
// never comes meets this wall-clock bound (timeout's status 124).
constexpr const char* kPlayerWallClockGuard = "timeout -s TERM 240 ";

struct PlayerProcessResult
{
    int exitCode = -1; // -1: the command did not exit normally
    std::string output;
};

inline PlayerProcessResult RunCapturingOutput(const std::string& command, const std::string& log)
{
    PlayerProcessResult result;
    const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
    if (status != -1 && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

// A new folder "/tmp/orvel-player-NAME-XXXXXX" with the sample bundle written into its "bundle": the folder, or
// empty with the reason in failure.
inline std::string MakeSampleBundleFolder(const std::string& name, std::string& failure)
{
    std::string pattern = "/tmp/orvel-player-" + name + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
    {
        failure = "cannot make " + pattern;
        return {};
    }
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + pattern + "/bundle'", pattern + "/made.log");
    if (made.exitCode != 0)
        failure = "the bundle: " + made.output;
    return pattern;
}

struct PlayerScreenshot
{
    png_uint_32 width = 0, height = 0;
    png_uint_32 fileFormat = 0; // as stored
    std::vector<uint8_t> rgba;  // top row first
};

inline bool ReadPlayerScreenshot(const std::string& path, PlayerScreenshot& image)
{
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str()))
        return false;
    image.fileFormat = reader.format;
    reader.format = PNG_FORMAT_RGBA;
    image.width = reader.width;
    image.height = reader.height;
    image.rgba.resize(PNG_IMAGE_SIZE(reader));
    return png_image_finish_read(&reader, nullptr, image.rgba.data(), 0, nullptr) != 0;
}

// How two screen shots of one size differ: the pixels whose colour channels differ by more than 2, outside the
// parts skip(x, y) answers true for (the top row is y 0), and the first of them.
struct PlayerScreenshotDifference
{
    size_t pixels = 0;
    int firstX = -1, firstY = -1;
};

template <typename Skip>
PlayerScreenshotDifference CompareScreenshots(const PlayerScreenshot& before, const PlayerScreenshot& after, Skip skip)
{
    PlayerScreenshotDifference difference;
    for (int y = 0; y < int(before.height); ++y)
        for (int x = 0; x < int(before.width); ++x)
        {
            if (skip(x, y))
                continue;
            const size_t at = (size_t(y) * before.width + size_t(x)) * 4;
            bool differs = false;
            for (size_t c = 0; c < 3; ++c)
                differs |= std::abs(int(after.rgba[at + c]) - int(before.rgba[at + c])) > 2;
            if (differs && difference.pixels++ == 0)
            {
                difference.firstX = x;
                difference.firstY = y;
            }
        }
    return difference;
}

// The output's lines that carry the prefix, without it and what comes before it, in order; lines equal to one of
// the extra texts come along whole.
inline std::vector<std::string> PrefixedLines(const std::string& output, const std::string& prefix,
                                              const std::vector<std::string>& extra = {})
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
    {
        const size_t at = line.find(prefix);
        if (at != std::string::npos)
            lines.push_back(line.substr(at + prefix.size()));
        else
            for (const std::string& text : extra)
                if (line == text)
                    lines.push_back(line);
    }
    return lines;
}
