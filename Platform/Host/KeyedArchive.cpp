// Writing and reading the keyed-archive form of a text (a binary property list).
#include "Platform/Host/KeyedArchive.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace host
{
namespace
{
constexpr char kMagic[] = "bplist00";
constexpr size_t kMagicSize = 8;
constexpr size_t kTrailerSize = 32;

// ---- UTF-8 and UTF-16 ----

bool IsAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// Lenient decoding: a malformed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    size_t i = 0;
    while (i < text.size())
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t code = 0xFFFD;
        size_t length = 1;
        if (c < 0x80)
            code = c;
        else if ((c >> 5) == 0x6)
            length = 2, code = c & 0x1F;
        else if ((c >> 4) == 0xE)
            length = 3, code = c & 0x0F;
        else if ((c >> 3) == 0x1E)
            length = 4, code = c & 0x07;
        else
            length = 0;
        if (length > 1)
        {
            bool valid = i + length <= text.size();
            for (size_t k = 1; valid && k < length; ++k)
            {
                const unsigned char next = static_cast<unsigned char>(text[i + k]);
                valid = (next >> 6) == 0x2;
                code = (code << 6) | (next & 0x3F);
            }
            if (!valid || code > 0x10FFFF)
                code = 0xFFFD, length = 1;
        }
        i += length == 0 ? 1 : length;
        if (length == 0)
            code = 0xFFFD;
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
        else
            out += static_cast<char16_t>(code);
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (code >= 0xD800 && code < 0xE000)
            code = 0xFFFD;
        AppendUtf8(out, code);
    }
    return out;
}

// ---- Writing ----

void AppendBigEndian(std::string& out, uint64_t value, size_t size)
{
    for (size_t i = size; i-- > 0;)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The marker of a collection or string with its count (counts of 15 and more follow as an int).
void AppendMarker(std::string& out, uint8_t kind, uint64_t count)
{
    if (count < 15)
    {
        out += static_cast<char>(kind | count);
        return;
    }
    out += static_cast<char>(kind | 0x0F);
    if (count <= 0xFF)
        out += '\x10', AppendBigEndian(out, count, 1);
    else if (count <= 0xFFFF)
        out += '\x11', AppendBigEndian(out, count, 2);
    else if (count <= 0xFFFFFFFFu)
        out += '\x12', AppendBigEndian(out, count, 4);
    else
        out += '\x13', AppendBigEndian(out, count, 8);
}

std::string AsciiObject(const std::string& text)
{
    std::string out;
    AppendMarker(out, 0x50, text.size());
    return out + text;
}

std::string TextObject(const std::string& utf8)
{
    if (IsAscii(utf8))
        return AsciiObject(utf8);
    const std::u16string units = Utf8ToUtf16(utf8);
    std::string out;
    AppendMarker(out, 0x60, units.size());
    for (char16_t unit : units)
        AppendBigEndian(out, unit, 2);
    return out;
}

size_t BytesFor(uint64_t value)
{
    return value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : value <= 0xFFFFFFFFu ? 4 : 8;
}

// ---- Reading ----

struct Reader
{
    const std::string& data;
    size_t offsetSize = 0;
    size_t refSize = 0;
    uint64_t objectCount = 0;
    uint64_t tableOffset = 0;

    bool ReadUnsigned(uint64_t at, size_t size, uint64_t& value) const
    {
        if (size == 0 || size > 8 || at > data.size() || size > data.size() - at)
            return false;
        value = 0;
        for (size_t i = 0; i < size; ++i)
            value = (value << 8) | static_cast<unsigned char>(data[at + i]);
        return true;
    }

    // Where object i starts, checked to lie inside the object area.
    bool ObjectOffset(uint64_t index, uint64_t& offset) const
    {
        if (index >= objectCount)
            return false;
        return ReadUnsigned(tableOffset + index * offsetSize, offsetSize, offset) && offset >= kMagicSize &&
               offset < tableOffset;
    }

    // The marker of object i and the count it carries; at is moved past the count.
    bool Marker(uint64_t index, uint8_t& kind, uint64_t& count, uint64_t& at) const
    {
        if (!ObjectOffset(index, at))
            return false;
        const uint8_t marker = static_cast<uint8_t>(data[at++]);
        kind = marker & 0xF0;
        count = marker & 0x0F;
        if (count != 0x0F || kind == 0x10 || kind == 0x80)
            return at <= tableOffset;
        uint64_t intMarker = 0;
        if (!ReadUnsigned(at, 1, intMarker) || (intMarker & 0xF0) != 0x10 || (intMarker & 0x0F) > 3)
            return false;
        const size_t size = size_t(1) << (intMarker & 0x0F);
        if (!ReadUnsigned(at + 1, size, count))
            return false;
        at += 1 + size;
        return at <= tableOffset;
    }

    bool Text(uint64_t index, std::string& utf8) const
    {
        uint8_t kind = 0;
        uint64_t count = 0, at = 0;
        if (!Marker(index, kind, count, at))
            return false;
        if (kind == 0x50)
        {
            if (count > tableOffset - at)
                return false;
            utf8.assign(data, at, count);
            return IsAscii(utf8);
        }
        if (kind == 0x60)
        {
            if (count > (tableOffset - at) / 2)
                return false;
            std::u16string units;
            units.reserve(count);
            for (uint64_t i = 0; i < count; ++i)
            {
                uint64_t unit = 0;
                ReadUnsigned(at + 2 * i, 2, unit);
                units += static_cast<char16_t>(unit);
            }
            utf8 = Utf16ToUtf8(units);
            return true;
        }
        return false;
    }

    bool Uid(uint64_t index, uint64_t& value) const
    {
        uint8_t kind = 0;
        uint64_t count = 0, at = 0;
        return Marker(index, kind, count, at) && kind == 0x80 && count < 8 && at + count + 1 <= tableOffset &&
               ReadUnsigned(at, count + 1, value);
    }

    // The references of an array (0xA0) or the keys then values of a dictionary (0xD0).
    bool References(uint64_t index, uint8_t wanted, std::vector<uint64_t>& refs) const
    {
        uint8_t kind = 0;
        uint64_t count = 0, at = 0;
        if (!Marker(index, kind, count, at) || kind != wanted)
            return false;
        const uint64_t total = wanted == 0xD0 ? count * 2 : count;
        if (count > objectCount || total > (tableOffset - at) / refSize)
            return false;
        refs.resize(total);
        for (uint64_t i = 0; i < total; ++i)
            if (!ReadUnsigned(at + i * refSize, refSize, refs[i]) || refs[i] >= objectCount)
                return false;
        return true;
    }

    // The value under a text key of dictionary object i.
    bool Lookup(uint64_t index, const char* key, uint64_t& value) const
    {
        std::vector<uint64_t> refs;
        if (!References(index, 0xD0, refs))
            return false;
        const size_t count = refs.size() / 2;
        for (size_t i = 0; i < count; ++i)
        {
            std::string name;
            if (Text(refs[i], name) && name == key)
            {
                value = refs[count + i];
                return true;
            }
        }
        return false;
    }
};
} // namespace

std::string ArchiveText(const std::string& utf8)
{
    // Objects in order: the archiver's dictionary, its four keys, its four values, the top
    // dictionary's key and value, and the two archived objects.
    std::vector<std::string> objects;
    objects.push_back(std::string("\xD4\x01\x02\x03\x04\x05\x06\x07\x08", 9));
    objects.push_back(AsciiObject("$version"));
    objects.push_back(AsciiObject("$archiver"));
    objects.push_back(AsciiObject("$top"));
    objects.push_back(AsciiObject("$objects"));
    objects.push_back(std::string("\x12\x00\x01\x86\xA0", 5));  // 100000
    objects.push_back(AsciiObject("NSKeyedArchiver"));
    objects.push_back(std::string("\xD1\x09\x0A", 3));
    objects.push_back(std::string("\xA2\x0B\x0C", 3));
    objects.push_back(AsciiObject("root"));
    objects.push_back(std::string("\x80\x01", 2));  // reference to object 1 of "$objects"
    objects.push_back(AsciiObject("$null"));
    objects.push_back(TextObject(utf8));

    std::string out(kMagic, kMagicSize);
    std::vector<uint64_t> offsets;
    for (const std::string& object : objects)
    {
        offsets.push_back(out.size());
        out += object;
    }
    const uint64_t tableOffset = out.size();
    const size_t offsetSize = BytesFor(tableOffset);
    for (uint64_t offset : offsets)
        AppendBigEndian(out, offset, offsetSize);
    out.append(6, '\0');
    out += static_cast<char>(offsetSize);
    out += static_cast<char>(1);  // object reference size
    AppendBigEndian(out, objects.size(), 8);
    AppendBigEndian(out, 0, 8);  // the top object
    AppendBigEndian(out, tableOffset, 8);
    return out;
}

bool LooksLikeArchive(const std::string& data)
{
    return data.size() >= kMagicSize && data.compare(0, kMagicSize, kMagic) == 0;
}

bool UnarchiveText(const std::string& data, std::string& utf8)
{
    if (!LooksLikeArchive(data) || data.size() < kMagicSize + kTrailerSize)
        return false;
    Reader reader{data};
    const uint64_t trailer = data.size() - kTrailerSize;
    uint64_t offsetSize = 0, refSize = 0, top = 0;
    if (!reader.ReadUnsigned(trailer + 6, 1, offsetSize) || !reader.ReadUnsigned(trailer + 7, 1, refSize) ||
        !reader.ReadUnsigned(trailer + 8, 8, reader.objectCount) || !reader.ReadUnsigned(trailer + 16, 8, top) ||
        !reader.ReadUnsigned(trailer + 24, 8, reader.tableOffset))
        return false;
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || reader.objectCount == 0 ||
        reader.tableOffset < kMagicSize || reader.tableOffset > trailer ||
        reader.objectCount > (trailer - reader.tableOffset) / offsetSize || top >= reader.objectCount)
        return false;
    reader.offsetSize = static_cast<size_t>(offsetSize);
    reader.refSize = static_cast<size_t>(refSize);

    std::string archiver;
    uint64_t archiverRef = 0, topRef = 0, rootRef = 0, objectsRef = 0, root = 0;
    if (!reader.Lookup(top, "$archiver", archiverRef) || !reader.Text(archiverRef, archiver) ||
        archiver != "NSKeyedArchiver")
        return false;
    if (!reader.Lookup(top, "$top", topRef) || !reader.Lookup(topRef, "root", rootRef) || !reader.Uid(rootRef, root))
        return false;
    std::vector<uint64_t> archived;
    // Reference 0 is the archive's null object.
    if (!reader.Lookup(top, "$objects", objectsRef) || !reader.References(objectsRef, 0xA0, archived) ||
        root == 0 || root >= archived.size())
        return false;
    return reader.Text(archived[root], utf8);
}
} // namespace host
