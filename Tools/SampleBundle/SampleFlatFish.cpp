#include "Tools/SampleBundle/SampleFlatFish.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampletable
{
namespace
{
constexpr int32_t kFlatClipClass = 74;
constexpr int32_t kFlatControllerClass = 91;
constexpr char kFlatBodyPath[] = "Body";
// The swimming fish's sources, in the order of the flat kinds' local IDs, and the local IDs of its clips.
constexpr const char* kFlatClipSources[] = {"FishSwim.clip", "FishHit.clip", "FishDie.clip"};
constexpr int32_t kSwimmingClipLocalIDs[] = {1800, 1801, 1802};
constexpr char kFlatControllerSource[] = "FishController.controller";

struct FlatQuaternion
{
    double x, y, z, w;
};

// The flat fish's own turn undone: the conjugate of its Euler (90, 0, 90).
constexpr FlatQuaternion kIntoFlatFrame = {-0.5, 0.5, -0.5, 0.5};

FlatQuaternion FlatMultiply(const FlatQuaternion& a, const FlatQuaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// One curve of the body's attribute: the line holding its values (a constant's own line, a dense curve's sample
// line) and the values.
struct FlatCurve
{
    size_t line = 0;
    bool dense = false;
    std::vector<double> values;
};

std::vector<std::string> FlatLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The body's curves of the attribute by component; an attribute the clip lacks gives none.
bool FlatFindCurves(const std::vector<std::string>& lines, const std::string& attribute, const char* components,
                    std::map<char, FlatCurve>& found, std::string& error)
{
    for (size_t i = 0; i < lines.size(); ++i)
    {
        std::istringstream words(lines[i]);
        std::string kind, path, name;
        words >> kind >> path >> name;
        if ((kind != "dense" && kind != "constant") || path != kFlatBodyPath || name.size() != attribute.size() + 2 ||
            name.compare(0, attribute.size() + 1, attribute + ".") != 0)
            continue;
        const char component = name.back();
        if (std::string(components).find(component) == std::string::npos)
            continue;
        FlatCurve curve;
        curve.dense = kind == "dense";
        curve.line = i;
        if (curve.dense)
        {
            curve.line = i + 1;
            while (curve.line < lines.size() && (lines[curve.line].empty() || lines[curve.line][0] == '#'))
                ++curve.line;
            std::istringstream samples(curve.line < lines.size() ? lines[curve.line] : "");
            std::string word;
            samples >> word;
            if (word != "sample")
            {
                error = "the dense curve " + name + " has no sample line";
                return false;
            }
            words.swap(samples);
        }
        for (double value; words >> value;)
            curve.values.push_back(value);
        if (curve.values.empty() || (!curve.dense && curve.values.size() != 1))
        {
            error = "the curve " + name + " has no value";
            return false;
        }
        found[component] = curve;
    }
    if (!found.empty() && found.size() != std::string(components).size())
    {
        error = "the body's " + attribute + " has only some of its curves";
        return false;
    }
    for (const auto& [component, curve] : found)
        if (curve.dense != found.begin()->second.dense || curve.values.size() != found.begin()->second.values.size())
        {
            error = "the body's " + attribute + " curves are not alike";
            return false;
        }
    return true;
}

std::string FlatValues(const std::vector<double>& values)
{
    std::string text;
    char number[32];
    for (double value : values)
    {
        std::snprintf(number, sizeof(number), " %.4f", value + 0.0);  // no "-0.0000"
        text += number;
    }
    return text;
}

// Writes the curves' new values back into their lines.
void FlatStore(std::vector<std::string>& lines, const FlatCurve& curve, const std::vector<double>& values)
{
    std::string& line = lines[curve.line];
    if (curve.dense)
    {
        line = "sample" + FlatValues(values);
        return;
    }
    // "constant PATH ATTRIBUTE V": the value is the line's last word.
    line = line.substr(0, line.find_last_of(' ')) + FlatValues(values);
}

std::string FlatReadSource(const char* name)
{
    std::ifstream in(std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

// The swimming fish's controller over the flat kinds' clips, under a name of its own.
std::string FlatControllerText(const std::string& text)
{
    std::string flat;
    for (const std::string& line : FlatLines(text))
    {
        std::istringstream words(line);
        std::string word;
        int32_t localID = 0;
        words >> word;
        std::string kept = line;
        if (word == "name")
            kept = line + " (lying flat)";
        else if (word == "clip" && words >> localID)
            for (size_t i = 0; i < std::size(kSwimmingClipLocalIDs); ++i)
                if (localID == kSwimmingClipLocalIDs[i])
                    kept = "clip " + std::to_string(kFlatFishClipLocalID + int32_t(i));
        flat += kept + "\n";
    }
    return flat;
}
} // namespace

bool FlatFishClipText(const std::string& text, std::string& flat, std::string& error)
{
    std::vector<std::string> lines = FlatLines(text);
    std::map<char, FlatCurve> rotation, position;
    if (!FlatFindCurves(lines, "m_LocalRotation", "xyzw", rotation, error) ||
        !FlatFindCurves(lines, "m_LocalPosition", "xyz", position, error))
        return false;
    if (!rotation.empty())
    {
        std::map<char, std::vector<double>> turned;
        for (size_t i = 0; i < rotation['x'].values.size(); ++i)
        {
            const FlatQuaternion q = FlatMultiply(kIntoFlatFrame, {rotation['x'].values[i], rotation['y'].values[i],
                                                                   rotation['z'].values[i], rotation['w'].values[i]});
            turned['x'].push_back(q.x);
            turned['y'].push_back(q.y);
            turned['z'].push_back(q.z);
            turned['w'].push_back(q.w);
        }
        for (const auto& [component, curve] : rotation)
            FlatStore(lines, curve, turned[component]);
    }
    if (!position.empty())
    {
        std::map<char, std::vector<double>> placed;
        for (size_t i = 0; i < position['x'].values.size(); ++i)
        {
            const std::array<float, 3> at = InFlatFishFrame(
                {float(position['x'].values[i]), float(position['y'].values[i]), float(position['z'].values[i])});
            placed['x'].push_back(at[0]);
            placed['y'].push_back(at[1]);
            placed['z'].push_back(at[2]);
        }
        for (const auto& [component, curve] : position)
            FlatStore(lines, curve, placed[component]);
    }
    flat.clear();
    for (const std::string& line : lines)
        flat += line + "\n";
    return true;
}

bool AddFlatFishAnimation(SerializedFileWriter& file)
{
    for (size_t i = 0; i < std::size(kFlatClipSources); ++i)
    {
        const std::string text = FlatReadSource(kFlatClipSources[i]);
        std::string flat, error;
        std::vector<uint8_t> body;
        if (text.empty())
            error = "cannot read it";
        else if (FlatFishClipText(text, flat, error))
            AnimationClipFixtureBody(flat, body, error);
        if (body.empty())
        {
            fprintf(stderr, "orvel-sample-bundle: cannot build the flat fish's clip from '%s': %s\n",
                    kFlatClipSources[i], error.c_str());
            return false;
        }
        file.AddObject(kFlatFishClipLocalID + int32_t(i), kFlatClipClass, body);
    }
    const std::string text = FlatReadSource(kFlatControllerSource);
    std::vector<uint8_t> body;
    std::string error = "cannot read it";
    if (text.empty() || !AnimatorControllerFixtureBody(FlatControllerText(text), body, error))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot build the flat fish's controller from '%s': %s\n",
                kFlatControllerSource, error.c_str());
        return false;
    }
    file.AddObject(kFlatFishControllerLocalID, kFlatControllerClass, body);
    return true;
}
} // namespace sampletable
