#include "Tools/SampleBundle/SampleWarningSign.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleTextureBody.h"

namespace samplewarningsign
{
namespace
{
constexpr int32_t kTexture2DClass = 28;
constexpr int kMaxPictureSide = 256;

bool PictureFault(const char* reason)
{
    fprintf(stderr, "orvel-sample-bundle: %s: %s\n", ORVEL_WARNING_SIGN_PICTURE, reason);
    return false;
}
} // namespace

// The picture's text: "size W H", "colour C R G B A" lines naming each character, then H rows of W
// characters from the top; lines starting with '#' before the rows are comments.
bool AddWarningSign(SerializedFileWriter& file)
{
    std::ifstream in(ORVEL_WARNING_SIGN_PICTURE);
    if (!in)
        return PictureFault("cannot be read");
    int width = 0, height = 0;
    std::map<char, std::vector<uint8_t>> colours;
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line))
    {
        if (rows.empty() && (line.empty() || line[0] == '#'))
            continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (rows.empty() && word == "size")
        {
            if (!(words >> width >> height) || width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
                return PictureFault("the size is not two sides from 1 to 256");
            continue;
        }
        if (rows.empty() && word == "colour")
        {
            std::string name;
            int rgba[4] = {};
            if (!(words >> name >> rgba[0] >> rgba[1] >> rgba[2] >> rgba[3]) || name.size() != 1)
                return PictureFault("a colour line is not a character and four values");
            std::vector<uint8_t>& colour = colours[name[0]];
            for (int value : rgba)
            {
                if (value < 0 || value > 255)
                    return PictureFault("a colour value lies outside 0 to 255");
                colour.push_back(uint8_t(value));
            }
            continue;
        }
        if (int(line.size()) != width)
            return PictureFault("a row is not as wide as the size says");
        rows.push_back(line);
    }
    if (width == 0 || int(rows.size()) != height)
        return PictureFault("the rows do not fill the size");
    std::vector<uint8_t> bottomUp;
    bottomUp.reserve(size_t(width) * size_t(height) * 4);
    for (int y = height - 1; y >= 0; --y)
        for (char c : rows[size_t(y)])
        {
            auto colour = colours.find(c);
            if (colour == colours.end())
                return PictureFault("a row uses a character no colour names");
            bottomUp.insert(bottomUp.end(), colour->second.begin(), colour->second.end());
        }
    const std::vector<uint8_t> body = RgbaTextureBody("WarningSign", width, height, bottomUp, false, true);
    if (body.empty())
        return PictureFault("the pixels do not fill the texture");
    file.AddObject(kWarningSignLocalID, kTexture2DClass, body);
    return true;
}
} // namespace samplewarningsign
