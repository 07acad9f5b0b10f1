// UTF-8 and UTF-16 encodings with the class library's replacement rules.
#include "Platform/Bcl/Text/Encoding.h"

#include <string>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/MakeOnce.h"
#include "Platform/Managed/Runtime.h"

namespace System::Text
{
ORVEL_DEFINE_CLASS(Encoding, Object, "mscorlib.dll", "System.Text", "Encoding")
{
    c.Abstract().Serializable();
}
ORVEL_DEFINE_CLASS(UTF8Encoding, Encoding, "mscorlib.dll", "System.Text", "UTF8Encoding")
{
    c.Serializable();
}
ORVEL_DEFINE_CLASS(UnicodeEncoding, Encoding, "mscorlib.dll", "System.Text", "UnicodeEncoding")
{
    c.Serializable();
}

namespace
{
managed::Ref<managed::Array<uint8_t>> ToArray(const std::string& bytes)
{
    auto array = managed::Array<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), array->Data());
    return array;
}

void CheckRange(managed::Array<uint8_t>* bytes, int32_t index, int32_t count)
{
    if (bytes == nullptr)
        managed::RaiseArgumentNull("bytes");
    if (index < 0)
        managed::RaiseArgumentOutOfRange("index");
    if (count < 0)
        managed::RaiseArgumentOutOfRange("count");
    if (int64_t(index) + count > bytes->get_Length())
        managed::RaiseArgumentOutOfRange("bytes");
}

std::u16string DecodeUtf8Strict(const unsigned char* in, size_t length)
{
    std::u16string out;
    out.reserve(length);
    size_t i = 0;
    auto cont = [&](size_t at) { return at < length && (in[at] & 0xc0) == 0x80; };
    while (i < length)
    {
        unsigned char lead = in[i];
        uint32_t c;
        size_t size;
        if (lead < 0x80)
        {
            c = lead;
            size = 1;
        }
        else if (lead >= 0xc2 && lead <= 0xdf && cont(i + 1))
        {
            c = ((lead & 0x1fu) << 6) | (in[i + 1] & 0x3fu);
            size = 2;
        }
        else if (lead >= 0xe0 && lead <= 0xef && cont(i + 1) && cont(i + 2))
        {
            c = ((lead & 0x0fu) << 12) | ((in[i + 1] & 0x3fu) << 6) | (in[i + 2] & 0x3fu);
            size = 3;
            if (c < 0x800 || (c >= 0xd800 && c <= 0xdfff))
                size = 0;
        }
        else if (lead >= 0xf0 && lead <= 0xf4 && cont(i + 1) && cont(i + 2) && cont(i + 3))
        {
            c = ((lead & 0x07u) << 18) | ((in[i + 1] & 0x3fu) << 12) | ((in[i + 2] & 0x3fu) << 6) | (in[i + 3] & 0x3fu);
            size = 4;
            if (c < 0x10000 || c > 0x10ffff)
                size = 0;
        }
        else
            size = 0;
        if (size == 0)
        {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        if (c >= 0x10000)
        {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xd800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + (c & 0x3ff)));
        }
        else
            out.push_back(static_cast<char16_t>(c));
        i += size;
    }
    return out;
}
} // namespace

Encoding* Encoding::get_UTF8()
{
    static std::atomic<Encoding*> s_Encoding{nullptr};
    return managed::MakeOnce(s_Encoding, [] { return managed::Ref<Encoding>(managed::New<UTF8Encoding>()); });
}

Encoding* Encoding::get_Unicode()
{
    static std::atomic<Encoding*> s_Encoding{nullptr};
    return managed::MakeOnce(s_Encoding, [] { return managed::Ref<Encoding>(managed::New<UnicodeEncoding>()); });
}

managed::Ref<System::String> Encoding::GetString(managed::Array<uint8_t>* bytes)
{
    if (bytes == nullptr)
        managed::RaiseArgumentNull("bytes");
    return GetString(bytes, 0, bytes->get_Length());
}

int32_t Encoding::GetByteCount(System::String* text)
{
    return GetBytes(text)->get_Length();
}

managed::Ref<managed::Array<uint8_t>> Encoding::GetBytes_Impl(System::String*)
{
    managed::RaiseNotSupported(nullptr);
}

managed::Ref<System::String> Encoding::GetString_Impl(managed::Array<uint8_t>*, int32_t, int32_t)
{
    managed::RaiseNotSupported(nullptr);
}

managed::Ref<managed::Array<uint8_t>> UTF8Encoding::GetBytes_Impl(System::String* text)
{
    if (text == nullptr)
        managed::RaiseArgumentNull("s");
    return ToArray(managed::Utf16ToUtf8(text->Chars(), static_cast<size_t>(text->get_Length()), true));
}

managed::Ref<System::String> UTF8Encoding::GetString_Impl(managed::Array<uint8_t>* bytes, int32_t index, int32_t count)
{
    CheckRange(bytes, index, count);
    std::u16string chars = DecodeUtf8Strict(bytes->Data() + index, static_cast<size_t>(count));
    return System::String::NewUtf16(chars.data(), static_cast<int32_t>(chars.size()));
}

managed::Ref<managed::Array<uint8_t>> UnicodeEncoding::GetBytes_Impl(System::String* text)
{
    if (text == nullptr)
        managed::RaiseArgumentNull("s");
    std::string bytes;
    bytes.reserve(size_t(text->get_Length()) * 2);
    for (char16_t c : text->View())
    {
        bytes.push_back(static_cast<char>(c & 0xff));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return ToArray(bytes);
}

managed::Ref<System::String> UnicodeEncoding::GetString_Impl(managed::Array<uint8_t>* bytes, int32_t index,
                                                             int32_t count)
{
    CheckRange(bytes, index, count);
    std::u16string chars;
    const uint8_t* data = bytes->Data() + index;
    for (int32_t i = 0; i + 1 < count; i += 2)
        chars.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    if (count % 2 != 0)
        chars.push_back(0xfffd);  // a trailing odd byte
    return System::String::NewUtf16(chars.data(), static_cast<int32_t>(chars.size()));
}
} // namespace System::Text
