#include "Game/Shell/BootTableText.h"

#include <charconv>
#include <limits>

namespace BootTableText
{
namespace
{
// Splits at line feeds after checking the count, so a huge asset allocates nothing.
bool BootTextLines(std::string_view text, int32_t expected, std::vector<std::string_view>& lines, std::string& error)
{
    size_t count = 1;
    for (char c : text)
        count += c == '\n' ? 1 : 0;
    const bool trailingEmpty = !text.empty() && text.back() == '\n';
    if (trailingEmpty)
        --count;
    if (count != static_cast<size_t>(expected))
    {
        error = "expected " + std::to_string(expected) + " lines, found " + std::to_string(count);
        return false;
    }
    lines.reserve(count);
    size_t start = 0;
    for (size_t i = 0; i < count; ++i)
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

// The first `wanted` tab-separated fields; false when the line has fewer.
bool BootTextFields(std::string_view line, size_t wanted, std::string_view* fields)
{
    size_t start = 0;
    for (size_t i = 0; i < wanted; ++i)
    {
        if (start > line.size())
            return false;
        size_t end = line.find('\t', start);
        if (end == std::string_view::npos)
            end = line.size();
        fields[i] = line.substr(start, end - start);
        start = end + 1;
    }
    return true;
}

std::string_view BootTextTrim(std::string_view field)
{
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!field.empty() && blank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && blank(field.back()))
        field.remove_suffix(1);
    if (field.size() > 1 && field.front() == '+' && field[1] != '-')
        field.remove_prefix(1);
    return field;
}

bool BootTextInt(std::string_view field, int32_t& value)
{
    field = BootTextTrim(field);
    auto [end, status] = std::from_chars(field.data(), field.data() + field.size(), value);
    return !field.empty() && status == std::errc() && end == field.data() + field.size();
}

bool BootTextDouble(std::string_view field, double& value)
{
    field = BootTextTrim(field);
    auto [end, status] = std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::general);
    return !field.empty() && status == std::errc() && end == field.data() + field.size();
}

// Narrowing as the managed language does it: beyond float's range is infinity.
float BootTextNarrow(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::string BootTextLineError(size_t index, const char* what)
{
    return "line " + std::to_string(index + 1) + ": " + what;
}
} // namespace

bool ParseGunLevels(std::string_view text, std::vector<GunLevelRow>& rows, std::string& error)
{
    std::vector<std::string_view> lines;
    if (!BootTextLines(text, kGunLevelLines, lines, error))
        return false;
    std::vector<GunLevelRow> parsed(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        std::string_view fields[6];
        if (!BootTextFields(lines[i], 6, fields))
        {
            error = BootTextLineError(i, "fewer than six fields");
            return false;
        }
        for (int k = 0; k < 5; ++k)
        {
            double value = 0.0;
            if (!BootTextDouble(fields[k], value))
            {
                error = BootTextLineError(i, "a value is not a number");
                return false;
            }
            parsed[i].values[k] = BootTextNarrow(value);
        }
        if (!BootTextInt(fields[5], parsed[i].extra))
        {
            error = BootTextLineError(i, "the sixth field is not an integer");
            return false;
        }
    }
    rows = std::move(parsed);
    return true;
}

bool ParseFormations(std::string_view text, std::vector<FormationPair>& pairs, std::string& error)
{
    std::vector<std::string_view> lines;
    if (!BootTextLines(text, kFormationLines, lines, error))
        return false;
    std::vector<FormationPair> parsed(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        std::string_view fields[2];
        if (!BootTextFields(lines[i], 2, fields))
        {
            error = BootTextLineError(i, "fewer than two fields");
            return false;
        }
        if (!BootTextInt(fields[0], parsed[i].a) || !BootTextInt(fields[1], parsed[i].b))
        {
            error = BootTextLineError(i, "a field is not an integer");
            return false;
        }
    }
    pairs = std::move(parsed);
    return true;
}
} // namespace BootTableText
