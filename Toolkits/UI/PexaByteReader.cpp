#include "Toolkits/UI/PexaByteReader.h"

#include <string_view>

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(PexaByteReader, System::Object, "Assembly-CSharp.dll", "", "PexaByteReader") {}

namespace
{
constexpr std::u16string_view kCommentPrefix = u"//";
// Cells and values write a line break as these two characters.
constexpr std::u16string_view kEscapedLineBreak = u"\\n";
constexpr std::u16string_view kLineBreak = u"\n";

std::u16string Unescape(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        if (text.substr(i, kEscapedLineBreak.size()) == kEscapedLineBreak)
        {
            out += kLineBreak;
            i += kEscapedLineBreak.size();
        }
        else
            out += text[i++];
    }
    return out;
}

std::u16string_view Trimmed(std::u16string_view text)
{
    auto space = [](char16_t c) { return c == u' ' || (c >= 9 && c <= 13) || c == 0xA0 || c == 0xFEFF; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

Ref<String> Text(std::u16string_view text)
{
    return String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}

// A quoted cell writes its quote characters twice.
Ref<String> QuotedCell(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        out += text[i];
        if (text[i] == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
            ++i;
    }
    return Text(out);
}
} // namespace

void PexaByteReader::Ctor(managed::Array<uint8_t>* bytes)
{
    buffer = bytes;
    offset = 0;
}

void PexaByteReader::Ctor(OrvelEngine::TextAsset* asset)
{
    buffer = asset == nullptr ? nullptr : asset->get_bytes();
    offset = 0;
}

bool PexaByteReader::get_canRead()
{
    return buffer != nullptr && offset < buffer->get_Length();
}

Ref<String> PexaByteReader::ReadLine()
{
    Ref<managed::Array<uint8_t>> bytes = buffer;
    if (bytes == nullptr)
        return nullptr;
    const int32_t length = bytes->get_Length();
    const uint8_t* data = bytes->Data();
    int32_t at = offset < 0 ? 0 : offset;
    // A file saved with a byte-order mark would otherwise hide its first key behind it.
    if (at == 0 && length >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
        at = 3;
    while (at < length && data[at] < 32)
        ++at;
    if (at >= length)
    {
        offset = length;
        return nullptr;
    }
    int32_t end = at;
    while (end < length && data[end] != 10 && data[end] != 13)
        ++end;
    offset = end < length ? end + 1 : length;
    return String::New(reinterpret_cast<const char*>(data + at), static_cast<size_t>(end - at));
}

Ref<PexaByteReader::Table> PexaByteReader::ReadKeyValues()
{
    Ref<Table> table = managed::New<Table>();
    while (get_canRead())
    {
        Ref<String> line = ReadLine();
        if (line == nullptr)
            break;
        const std::u16string_view text = line->View();
        if (text.substr(0, kCommentPrefix.size()) == kCommentPrefix)
            continue;
        const size_t split = text.find(u'=');
        if (split == std::u16string_view::npos || split == 0 || split + 1 >= text.size())
            continue;
        const std::u16string_view key = Trimmed(text.substr(0, split));
        const std::u16string value = Unescape(Trimmed(text.substr(split + 1)));
        // A repeated key keeps its last value.
        table->set_Item(Text(key), Text(value));
    }
    return table;
}

PexaByteReader::Row* PexaByteReader::ReadCsvRow()
{
    if (rowList == nullptr)
        rowList = managed::New<Row>();
    Ref<Row> row = rowList;
    row->Clear();
    if (!get_canRead())
        return nullptr;
    Ref<String> line = ReadLine();
    if (line == nullptr)
        return nullptr;
    const std::u16string text = Unescape(line->View());
    const std::u16string_view chars(text);
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < chars.size(); ++i)
    {
        const char16_t c = chars[i];
        if (c == u'"')
        {
            if (!quoted)
            {
                start = i + 1;
                quoted = true;
            }
            else if (i + 1 == chars.size())
            {
                row->Add(QuotedCell(chars.substr(start, i - start)));
                return row.Get();
            }
            else if (chars[i + 1] == u'"')
                ++i;
            else
            {
                row->Add(QuotedCell(chars.substr(start, i - start)));
                if (chars[i + 1] == u',')
                    ++i;
                start = i + 1;
                quoted = false;
            }
        }
        else if (c == u',' && !quoted)
        {
            row->Add(Text(chars.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (start < chars.size())
        row->Add(Text(chars.substr(start)));
    return row.Get();
}
