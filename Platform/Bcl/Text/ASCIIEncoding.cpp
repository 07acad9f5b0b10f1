// The 7-bit encoding.
#include "Platform/Bcl/Text/ASCIIEncoding.h"

#include <string>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/MakeOnce.h"
#include "Platform/Managed/Runtime.h"

namespace System::Text
{
ORVEL_DEFINE_CLASS(ASCIIEncoding, Encoding, "mscorlib.dll", "System.Text", "ASCIIEncoding")
{
    c.Serializable();
}

Encoding* Encoding::get_ASCII()
{
    static std::atomic<Encoding*> s_Encoding{nullptr};
    return managed::MakeOnce(s_Encoding, [] { return managed::Ref<Encoding>(managed::New<ASCIIEncoding>()); });
}

managed::Ref<managed::Array<uint8_t>> ASCIIEncoding::GetBytes_Impl(System::String* text)
{
    if (text == nullptr)
        managed::RaiseArgumentNull("s");
    std::u16string_view chars = text->View();
    std::string ascii;
    ascii.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i)
    {
        // A surrogate pair is one character and gives one "?".
        if (chars[i] >= 0xd800 && chars[i] <= 0xdbff && i + 1 < chars.size() && chars[i + 1] >= 0xdc00 &&
            chars[i + 1] <= 0xdfff)
            ++i;
        ascii.push_back(chars[i] < 0x80 ? static_cast<char>(chars[i]) : '?');
    }
    auto bytes = managed::Array<uint8_t>::New(static_cast<int32_t>(ascii.size()));
    std::copy(ascii.begin(), ascii.end(), bytes->Data());
    return bytes;
}

managed::Ref<System::String> ASCIIEncoding::GetString_Impl(managed::Array<uint8_t>* bytes, int32_t index,
                                                           int32_t count)
{
    if (bytes == nullptr)
        managed::RaiseArgumentNull("bytes");
    if (index < 0 || count < 0 || int64_t(index) + count > bytes->get_Length())
        managed::RaiseArgumentOutOfRange(index < 0 ? "index" : "count");
    managed::Ref<System::String> text = System::String::NewUninitialized(count);
    char16_t* chars = text->MutableChars();
    const uint8_t* data = bytes->Data() + index;
    for (int32_t i = 0; i < count; ++i)
        chars[i] = data[i] < 0x80 ? data[i] : u'?';
    return text;
}
} // namespace System::Text
