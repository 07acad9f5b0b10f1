#include "Runtime/Text/FormatTagParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{
const char* const kMarkupTagNames[kTagNameCount] = {"b", "i", "color", "size", "material",
                                                    "quad", "x", "y", "width", "height"};

struct MarkupNamedColor
{
    const char* name;
    ColorRGBA32 color;
};
const MarkupNamedColor kMarkupNamedColors[] = {
    {"red", ColorRGBA32(0xFF, 0x00, 0x00, 0xFF)},       {"cyan", ColorRGBA32(0x00, 0xFF, 0xFF, 0xFF)},
    {"blue", ColorRGBA32(0x00, 0x00, 0xFF, 0xFF)},      {"darkblue", ColorRGBA32(0x00, 0x00, 0xA0, 0xFF)},
    {"lightblue", ColorRGBA32(0xAD, 0xD8, 0xE6, 0xFF)}, {"purple", ColorRGBA32(0x80, 0x00, 0x80, 0xFF)},
    {"yellow", ColorRGBA32(0xFF, 0xFF, 0x00, 0xFF)},    {"lime", ColorRGBA32(0x00, 0xFF, 0x00, 0xFF)},
    {"fuchsia", ColorRGBA32(0xFF, 0x00, 0xFF, 0xFF)},   {"white", ColorRGBA32(0xFF, 0xFF, 0xFF, 0xFF)},
    {"silver", ColorRGBA32(0xC0, 0xC0, 0xC0, 0xFF)},    {"grey", ColorRGBA32(0x80, 0x80, 0x80, 0xFF)},
    {"black", ColorRGBA32(0x00, 0x00, 0x00, 0xFF)},     {"orange", ColorRGBA32(0xFF, 0xA5, 0x00, 0xFF)},
    {"brown", ColorRGBA32(0xA5, 0x2A, 0x2A, 0xFF)},     {"maroon", ColorRGBA32(0x80, 0x00, 0x00, 0xFF)},
    {"green", ColorRGBA32(0x00, 0x80, 0x00, 0xFF)},     {"olive", ColorRGBA32(0x80, 0x80, 0x00, 0xFF)},
    {"navy", ColorRGBA32(0x00, 0x00, 0x80, 0xFF)},      {"teal", ColorRGBA32(0x00, 0x80, 0x80, 0xFF)},
    {"aqua", ColorRGBA32(0x00, 0xFF, 0xFF, 0xFF)},      {"magenta", ColorRGBA32(0xFF, 0x00, 0xFF, 0xFF)},
};

uint32_t MarkupLower(uint32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

bool MarkupIsBlank(uint32_t c) { return c == ' ' || c == '\t'; }

// The name's characters at position, compared without regard to ASCII case; the text must not end inside.
bool MarkupNameAt(const MarkupText& text, int32_t position, const char* name, int32_t& end)
{
    int32_t p = position;
    for (const char* n = name; *n != 0; ++n, ++p)
        if (p >= text.length || MarkupLower(text.chars[p]) != uint32_t(*n))
            return false;
    end = p;
    return true;
}

bool MarkupEqualsIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
        if (MarkupLower(uint8_t(a[i])) != uint32_t(uint8_t(b[i])))
            return false;
    return i == a.size() && b[i] == 0;
}

int MarkupHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

size_t MarkupSkipBlanks(const std::string& value)
{
    size_t i = 0;
    while (i < value.size() && MarkupIsBlank(uint8_t(value[i])))
        ++i;
    return i;
}

const int32_t kMarkupTagBits[kTagNameQuad + 1] = {kFormatTagBold, kFormatTagItalic, kFormatTagColor,
                                                  kFormatTagSize, kFormatTagMaterial, kFormatTagQuad};
} // namespace

int32_t ParseTagInteger(const std::string& value)
{
    size_t i = MarkupSkipBlanks(value);
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    int64_t magnitude = 0;
    const int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        magnitude = std::min<int64_t>(magnitude * 10 + (value[i] - '0'), limit);
    const int64_t result = negative ? -magnitude : std::min<int64_t>(magnitude, limit - 1);
    return static_cast<int32_t>(result);
}

float ParseTagFloat(const std::string& value, float fallback)
{
    size_t i = MarkupSkipBlanks(value);
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    const size_t start = i;
    size_t digits = 0;
    auto skipDigits = [&] {
        while (i < value.size() && value[i] >= '0' && value[i] <= '9')
        {
            ++i;
            ++digits;
        }
    };
    skipDigits();
    if (i < value.size() && value[i] == '.')
    {
        ++i;
        skipDigits();
    }
    if (digits == 0)
        return fallback;
    size_t end = i;
    bool negativeExponent = false;
    if (i < value.size() && (value[i] == 'e' || value[i] == 'E'))
    {
        size_t e = i + 1;
        if (e < value.size() && (value[e] == '+' || value[e] == '-'))
            negativeExponent = value[e++] == '-';
        if (e < value.size() && value[e] >= '0' && value[e] <= '9')
        {
            while (e < value.size() && value[e] >= '0' && value[e] <= '9')
                ++e;
            end = e;
        }
    }
    double number = 0.0;
    const std::from_chars_result parsed = std::from_chars(value.data() + start, value.data() + end, number);
    if (parsed.ec == std::errc::result_out_of_range)
    {
        // Too large saturates, too small is zero.
        number = negativeExponent ? 0.0 : std::numeric_limits<double>::max();
    }
    else if (parsed.ec != std::errc())
        return fallback;
    const double limited = std::min<double>(number, std::numeric_limits<float>::max());
    return static_cast<float>(negative ? -limited : limited);
}

ColorRGBA32 ParseColorValue(const std::string& value)
{
    const ColorRGBA32 white(0xFF, 0xFF, 0xFF, 0xFF);
    if (value.empty() || value[0] != '#')
    {
        for (const MarkupNamedColor& named : kMarkupNamedColors)
            if (MarkupEqualsIgnoringCase(value, named.name))
                return named.color;
        return white;
    }
    std::string digits = value.substr(1);
    if (digits.size() == 3 || digits.size() == 4)
    {
        std::string doubled;
        for (char c : digits)
            doubled.append(2, c);
        digits = doubled;
    }
    if (digits.size() != 6 && digits.size() != 8)
        return white;
    uint8_t bytes[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    for (size_t i = 0; i < digits.size(); i += 2)
    {
        const int high = MarkupHexDigit(digits[i]), low = MarkupHexDigit(digits[i + 1]);
        if (high < 0 || low < 0)
            return white;
        bytes[i / 2] = uint8_t(high * 16 + low);
    }
    return ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
}

int MatchTagName(const MarkupText& text, int32_t& position, bool& closing)
{
    const int32_t p = position;
    if (p < 0 || p >= text.length || text.chars[p] != '<' || p + 1 >= text.length)
        return -1;
    closing = text.chars[p + 1] == '/';
    const int32_t nameStart = p + 1 + (closing ? 1 : 0);
    for (int t = 0; t < kTagNameCount; ++t)
    {
        int32_t end = 0;
        if (!MarkupNameAt(text, nameStart, kMarkupTagNames[t], end) || end >= text.length)
            continue;
        const uint16_t c = text.chars[end];
        if ((c == '=' && !closing) || (MarkupIsBlank(c) && t == kTagNameQuad) || c == '>')
        {
            position = end;
            return t;
        }
    }
    return -1;
}

int MatchTagAttribute(const MarkupText& text, int32_t& position)
{
    for (int t = 0; t < kTagNameCount; ++t)
    {
        int32_t end = 0;
        if (MarkupNameAt(text, position, kMarkupTagNames[t], end) && end < text.length && text.chars[end] == '=')
        {
            position = end;
            return t;
        }
    }
    return -1;
}

std::string ReadTagValue(const MarkupText& text, int32_t& position, bool stopAtSpace)
{
    std::string value;
    if (position >= text.length || text.chars[position] != '=')
        return value;
    ++position;
    while (position < text.length && text.chars[position] != '>' &&
           !(stopAtSpace && MarkupIsBlank(text.chars[position])))
        value.push_back(static_cast<char>(text.chars[position++] & 0xFF));
    if (value.size() > 2 && value.front() == value.back() && (value.front() == '\'' || value.front() == '"'))
        value = value.substr(1, value.size() - 2);
    return value;
}

void ParseQuadAttributes(const MarkupText& text, int32_t& position, FormatTag& tag)
{
    while (position < text.length && text.chars[position] != '>')
    {
        switch (MatchTagAttribute(text, position))
        {
        case kTagNameColor:
            tag.flags |= kFormatTagColor;
            tag.color = ParseColorValue(ReadTagValue(text, position, true));
            break;
        case kTagNameSize:
            tag.flags |= kFormatTagSize;
            tag.size = ParseTagInteger(ReadTagValue(text, position, true));
            break;
        case kTagNameMaterial:
            tag.flags |= kFormatTagMaterial;
            tag.material = ParseTagInteger(ReadTagValue(text, position, true));
            break;
        case kTagNameX:
            tag.quadX = ParseTagFloat(ReadTagValue(text, position, true), tag.quadX);
            break;
        case kTagNameY:
            tag.quadY = ParseTagFloat(ReadTagValue(text, position, true), tag.quadY);
            break;
        case kTagNameWidth:
            tag.quadWidth = ParseTagFloat(ReadTagValue(text, position, true), tag.quadWidth);
            break;
        case kTagNameHeight:
            tag.quadHeight = ParseTagFloat(ReadTagValue(text, position, true), tag.quadHeight);
            break;
        case -1:
            ++position;
            break;
        default:
            break; // b, i and quad take no value: the '=' is passed over next
        }
    }
}

bool AreFormatTagsBalanced(const std::vector<FormatTag>& tags)
{
    std::vector<int32_t> open;
    for (const FormatTag& tag : tags)
    {
        if ((tag.flags & kFormatTagClosing) == 0)
        {
            open.push_back(tag.flags);
            continue;
        }
        if (open.empty() || open.back() != (tag.flags & ~kFormatTagClosing))
            return false;
        open.pop_back();
    }
    return open.empty();
}

void ParseFormatTags(const uint16_t* chars, int32_t length, std::vector<FormatTag>& tags)
{
    tags.clear();
    const MarkupText text = {chars, chars != nullptr ? length : 0};
    int32_t position = 0;
    while (position < text.length)
    {
        const int32_t start = position;
        bool closing = false;
        const int name = MatchTagName(text, position, closing);
        if (name < 0)
        {
            ++position;
            continue;
        }
        FormatTag tag;
        tag.start = start;
        tag.flags = name > kTagNameQuad ? kFormatTagClosing
                                        : kMarkupTagBits[name] | (closing ? kFormatTagClosing : 0);
        if (!closing)
        {
            if (name == kTagNameColor)
                tag.color = ParseColorValue(ReadTagValue(text, position, false));
            else if (name == kTagNameSize)
                tag.size = ParseTagInteger(ReadTagValue(text, position, false));
            else if (name == kTagNameMaterial)
                tag.material = ParseTagInteger(ReadTagValue(text, position, false));
            else if (name == kTagNameQuad)
                ParseQuadAttributes(text, position, tag);
        }
        // A value cut off by the end of the text leaves the position there: the tag ends with the text.
        tag.length = std::min(position, text.length - 1) - start + 1;
        tags.push_back(tag);
        if (name == kTagNameQuad)
        {
            // A quad closes itself.
            FormatTag end = tag;
            end.flags |= kFormatTagClosing;
            end.length = 0;
            tags.push_back(end);
        }
        position += 1;
    }
    if (!AreFormatTagsBalanced(tags))
        tags.clear();
}
