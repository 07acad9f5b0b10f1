// Standard and custom number formats over a decimal digit buffer.
#include "Platform/Bcl/NumberFormatter.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"

namespace bcl
{
namespace
{
constexpr int32_t kNumberFormatterMaxPrecision = 99;

[[noreturn]] void RaiseBadNumberFormat()
{
    managed::Raise(managed::CreateException(System::FormatException::Class(), "Format specifier was invalid."));
}

void Trim(NumberBuffer& number)
{
    size_t end = number.digits.find_last_not_of('0');
    number.digits.resize(end == std::string::npos ? 0 : end + 1);
    if (number.digits.empty())
    {
        number.scale = 0;
        number.negative = false;
    }
}

// Keeps pos significant digits, half away from zero; a number rounded to nothing loses its sign.
void Round(NumberBuffer& number, int32_t pos)
{
    if (pos < 0)
        pos = 0;
    if (static_cast<size_t>(pos) >= number.digits.size())
        return;
    bool up = number.digits[static_cast<size_t>(pos)] >= '5';
    number.digits.resize(static_cast<size_t>(pos));
    if (up)
    {
        int32_t i = pos;
        while (i > 0 && number.digits[static_cast<size_t>(i - 1)] == '9')
            --i;
        if (i > 0)
        {
            number.digits.resize(static_cast<size_t>(i));
            ++number.digits.back();
        }
        else
        {
            number.digits = "1";
            ++number.scale;
        }
    }
    Trim(number);
}

char DigitAt(const NumberBuffer& number, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < number.digits.size() ? number.digits[static_cast<size_t>(index)]
                                                                             : '0';
}

// The integer part (grouped in threes when asked) and decimals digits after the point.
void AppendFixed(const NumberBuffer& number, int32_t decimals, bool group, std::string& out)
{
    std::string whole;
    if (number.scale > 0)
    {
        for (int32_t i = 0; i < number.scale; ++i)
        {
            whole.push_back(DigitAt(number, i));
            int32_t left = number.scale - 1 - i;
            if (group && left > 0 && left % 3 == 0)
                whole.push_back(',');
        }
    }
    else
        whole = "0";
    out += whole;
    if (decimals > 0)
    {
        out.push_back('.');
        for (int32_t i = 0; i < decimals; ++i)
            out.push_back(DigitAt(number, number.scale + i));
    }
}

void AppendExponent(int32_t exponent, char letter, int32_t minDigits, bool plusSign, std::string& out)
{
    out.push_back(letter);
    if (exponent < 0)
        out.push_back('-');
    else if (plusSign)
        out.push_back('+');
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%0*d", minDigits, exponent < 0 ? -exponent : exponent);
    out += buffer;
}

bool FormatStandard(NumberBuffer number, char kind, int32_t precision, bool isInteger, std::string& out)
{
    switch (kind)
    {
    case 'D':
    case 'd':
    {
        if (!isInteger)
            RaiseBadNumberFormat();
        int32_t width = precision < 0 ? 1 : precision;
        std::string digits;
        for (int32_t i = 0; i < number.scale; ++i)
            digits.push_back(DigitAt(number, i));
        if (static_cast<int32_t>(digits.size()) < width)
            digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
        out = (number.negative ? "-" : "") + digits;
        return true;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    {
        int32_t decimals = precision < 0 ? 2 : precision;
        Round(number, number.scale + decimals);
        if (number.negative)
            out.push_back('-');
        AppendFixed(number, decimals, kind == 'N' || kind == 'n', out);
        return true;
    }
    case 'P':
    case 'p':
    {
        int32_t decimals = precision < 0 ? 2 : precision;
        if (!number.digits.empty())
            number.scale += 2;
        Round(number, number.scale + decimals);
        if (number.negative)
            out.push_back('-');
        AppendFixed(number, decimals, true, out);
        out += " %";  // the invariant culture's percent pattern
        return true;
    }
    case 'C':
    case 'c':
    {
        int32_t decimals = precision < 0 ? 2 : precision;
        Round(number, number.scale + decimals);
        std::string amount;
        AppendFixed(number, decimals, true, amount);
        out = number.negative ? "(\xC2\xA4" + amount + ")" : "\xC2\xA4" + amount;
        return true;
    }
    case 'E':
    case 'e':
    {
        int32_t decimals = precision < 0 ? 6 : precision;
        Round(number, decimals + 1);
        if (number.negative)
            out.push_back('-');
        out.push_back(DigitAt(number, 0));
        if (decimals > 0)
        {
            out.push_back('.');
            for (int32_t i = 1; i <= decimals; ++i)
                out.push_back(DigitAt(number, i));
        }
        AppendExponent(number.digits.empty() ? 0 : number.scale - 1, kind, 3, true, out);
        return true;
    }
    default:
        return false;
    }
}

// ---- Custom formats ----

// The section of a custom format for the number's sign: positive;negative;zero.
std::u16string_view ChooseSection(std::u16string_view format, int32_t section)
{
    size_t start = 0;
    for (int32_t current = 0;; ++current)
    {
        size_t i = start;
        for (; i < format.size() && format[i] != u';'; ++i)
        {
            if (format[i] == u'\\')
                ++i;
            else if (format[i] == u'\'' || format[i] == u'"')
            {
                char16_t quote = format[i];
                while (++i < format.size() && format[i] != quote)
                {
                }
            }
        }
        size_t end = i < format.size() ? i : format.size();
        if (current == section)
            return format.substr(start, end - start);
        if (i >= format.size())
            return std::u16string_view();  // no such section
        start = i + 1;
    }
}

int32_t SectionCount(std::u16string_view format)
{
    int32_t count = 1;
    for (int32_t s = 1; s < 3; ++s)
    {
        std::u16string_view section = ChooseSection(format, s);
        if (section.data() == nullptr)
            break;
        count = s + 1;
    }
    return count;
}

struct SectionLayout
{
    int32_t digitCount = 0;
    int32_t decimalPos = -1;
    int32_t firstDigit = 0x7fffffff;
    int32_t lastDigit = 0;
    bool groupThousands = false;
    int32_t scaleAdjust = 0;
    bool scientific = false;
};

SectionLayout ReadLayout(std::u16string_view section)
{
    SectionLayout layout;
    int32_t thousandPos = -1;
    int32_t thousandCount = 0;
    for (size_t i = 0; i < section.size(); ++i)
    {
        char16_t ch = section[i];
        switch (ch)
        {
        case u'#':
            ++layout.digitCount;
            break;
        case u'0':
            if (layout.firstDigit == 0x7fffffff)
                layout.firstDigit = layout.digitCount;
            ++layout.digitCount;
            layout.lastDigit = layout.digitCount;
            break;
        case u'.':
            if (layout.decimalPos < 0)
                layout.decimalPos = layout.digitCount;
            break;
        case u',':
            if (layout.digitCount > 0 && layout.decimalPos < 0)
            {
                if (thousandPos >= 0)
                {
                    if (thousandPos == layout.digitCount)
                    {
                        ++thousandCount;
                        break;
                    }
                    layout.groupThousands = true;
                }
                thousandPos = layout.digitCount;
                thousandCount = 1;
            }
            break;
        case u'%':
            layout.scaleAdjust += 2;
            break;
        case u'\u2030':
            layout.scaleAdjust += 3;
            break;
        case u'\'':
        case u'"':
            while (++i < section.size() && section[i] != ch)
            {
            }
            break;
        case u'\\':
            ++i;
            break;
        case u'E':
        case u'e':
        {
            size_t next = i + 1;
            if (next < section.size() && (section[next] == u'+' || section[next] == u'-'))
                ++next;
            if (next < section.size() && section[next] == u'0')
            {
                layout.scientific = true;
                while (next < section.size() && section[next] == u'0')
                    ++next;
                i = next - 1;
            }
            break;
        }
        default:
            break;
        }
    }
    if (layout.decimalPos < 0)
        layout.decimalPos = layout.digitCount;
    if (thousandPos >= 0)
    {
        if (thousandPos == layout.decimalPos)
            layout.scaleAdjust -= thousandCount * 3;  // "0," divides by a thousand
        else
            layout.groupThousands = true;
    }
    return layout;
}

void AppendUtf16(std::string& out, char16_t c)
{
    if (c < 0x80)
        out.push_back(static_cast<char>(c));
    else
        managed::AppendUtf8(out, c);
}

std::string FormatSection(NumberBuffer number, std::u16string_view section, bool showSign)
{
    SectionLayout layout = ReadLayout(section);
    int32_t exponent = 0;
    if (!number.digits.empty())
    {
        number.scale += layout.scaleAdjust;
        Round(number, layout.scientific ? layout.digitCount
                                        : number.scale + layout.digitCount - layout.decimalPos);
    }
    int32_t firstDigit = layout.firstDigit < layout.decimalPos ? layout.decimalPos - layout.firstDigit : 0;
    int32_t lastDigit = layout.lastDigit > layout.decimalPos ? layout.decimalPos - layout.lastDigit : 0;
    int32_t digPos;
    int32_t adjust;
    if (layout.scientific)
    {
        digPos = layout.decimalPos;
        adjust = 0;
        exponent = number.digits.empty() ? 0 : number.scale - layout.decimalPos;
    }
    else
    {
        digPos = number.scale > layout.decimalPos ? number.scale : layout.decimalPos;
        adjust = number.scale - layout.decimalPos;
    }
    std::string out;
    if (showSign && number.negative)
        out.push_back('-');
    size_t dig = 0;
    auto nextDigit = [&]() -> char { return dig < number.digits.size() ? number.digits[dig] : '\0'; };
    bool decimalWritten = false;
    bool group = layout.groupThousands;
    for (size_t i = 0; i < section.size(); ++i)
    {
        char16_t ch = section[i];
        if (adjust > 0 && (ch == u'#' || ch == u'0' || ch == u'.'))
        {
            // Integer digits beyond the placeholders go before the first one.
            while (adjust > 0)
            {
                char d = nextDigit();
                out.push_back(d != '\0' ? d : '0');
                if (d != '\0')
                    ++dig;
                if (group && digPos > 1 && (digPos - 1) % 3 == 0)
                    out.push_back(',');
                --digPos;
                --adjust;
            }
        }
        switch (ch)
        {
        case u'#':
        case u'0':
        {
            char c;
            if (adjust < 0)
            {
                ++adjust;
                c = digPos <= firstDigit ? '0' : '\0';
            }
            else
            {
                char d = nextDigit();
                if (d != '\0')
                {
                    c = d;
                    ++dig;
                }
                else
                    c = digPos > lastDigit ? '0' : '\0';
            }
            if (c != '\0')
            {
                out.push_back(c);
                if (group && digPos > 1 && (digPos - 1) % 3 == 0)
                    out.push_back(',');
            }
            --digPos;
            break;
        }
        case u'.':
            if (digPos != 0 || decimalWritten)
                break;
            if (lastDigit < 0 || (layout.decimalPos < layout.digitCount && nextDigit() != '\0'))
            {
                out.push_back('.');
                decimalWritten = true;
            }
            break;
        case u',':
            break;  // grouping and scaling are placed by the digits
        case u'\u2030':
            AppendUtf16(out, ch);
            break;
        case u'\'':
        case u'"':
            while (++i < section.size() && section[i] != ch)
                AppendUtf16(out, section[i]);
            break;
        case u'\\':
            if (i + 1 < section.size())
                AppendUtf16(out, section[++i]);
            break;
        case u'E':
        case u'e':
        {
            size_t next = i + 1;
            bool plus = false;
            if (layout.scientific && next < section.size() && (section[next] == u'+' || section[next] == u'-'))
            {
                plus = section[next] == u'+';
                ++next;
            }
            if (layout.scientific && next < section.size() && section[next] == u'0')
            {
                int32_t zeros = 0;
                while (next < section.size() && section[next] == u'0')
                {
                    ++zeros;
                    ++next;
                }
                AppendExponent(exponent, static_cast<char>(ch), zeros > 10 ? 10 : zeros, plus, out);
                i = next - 1;
            }
            else
                AppendUtf16(out, ch);
            break;
        }
        default:
            AppendUtf16(out, ch);
            break;
        }
    }
    return out;
}

std::string FormatCustom(const NumberBuffer& number, std::u16string_view format)
{
    int32_t sections = SectionCount(format);
    if (number.digits.empty() && sections == 3 && !ChooseSection(format, 2).empty())
        return FormatSection(number, ChooseSection(format, 2), false);
    if (number.negative && sections >= 2 && !ChooseSection(format, 1).empty())
    {
        // The negative section carries its own sign; a value it rounds to zero takes the zero form.
        std::u16string_view negative = ChooseSection(format, 1);
        NumberBuffer probe = number;
        SectionLayout layout = ReadLayout(negative);
        probe.scale += layout.scaleAdjust;
        Round(probe, layout.scientific ? layout.digitCount : probe.scale + layout.digitCount - layout.decimalPos);
        if (probe.digits.empty())
            return FormatSection(NumberBuffer{}, sections == 3 && !ChooseSection(format, 2).empty()
                                                     ? ChooseSection(format, 2)
                                                     : ChooseSection(format, 0),
                                 false);
        return FormatSection(number, negative, false);
    }
    return FormatSection(number, ChooseSection(format, 0), true);
}
} // namespace

NumberBuffer UnsignedNumber(uint64_t value)
{
    NumberBuffer number;
    if (value == 0)
        return number;
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%" PRIu64, value);
    number.digits = buffer;
    number.scale = static_cast<int32_t>(number.digits.size());
    Trim(number);
    return number;
}

NumberBuffer IntegerNumber(int64_t value)
{
    NumberBuffer number = UnsignedNumber(value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
    number.negative = value < 0;
    return number;
}

NumberBuffer FloatingNumber(double value, int32_t precision)
{
    NumberBuffer number;
    if (value == 0)
        return number;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*e", precision - 1, value);
    const char* p = buffer;
    if (*p == '-')
    {
        number.negative = true;
        ++p;
    }
    for (; *p != 'e' && *p != '\0'; ++p)
    {
        if (*p >= '0' && *p <= '9')
            number.digits.push_back(*p);
    }
    int32_t exponent = *p == 'e' ? static_cast<int32_t>(std::strtol(p + 1, nullptr, 10)) : 0;
    number.scale = exponent + 1;
    Trim(number);
    return number;
}

bool FormatNumber(NumberBuffer number, std::u16string_view format, bool isInteger, std::string& out)
{
    out.clear();
    if (format.empty())
        return false;
    char16_t kind = format[0];
    bool letter = (kind >= u'A' && kind <= u'Z') || (kind >= u'a' && kind <= u'z');
    bool standard = letter;
    int32_t precision = -1;
    if (letter && format.size() > 1)
    {
        precision = 0;
        for (size_t i = 1; i < format.size() && standard; ++i)
        {
            if (format[i] < u'0' || format[i] > u'9')
                standard = false;
            else
                precision = precision * 10 + (format[i] - u'0');
            if (precision > kNumberFormatterMaxPrecision)
                RaiseBadNumberFormat();
        }
    }
    if (!standard)
    {
        out = FormatCustom(number, format);
        return true;
    }
    if (FormatStandard(number, static_cast<char>(kind), precision, isInteger, out))
        return true;
    if (kind == u'G' || kind == u'g' || kind == u'R' || kind == u'r' || kind == u'X' || kind == u'x')
        return false;
    RaiseBadNumberFormat();
}
} // namespace bcl
