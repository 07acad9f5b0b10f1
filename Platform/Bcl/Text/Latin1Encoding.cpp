// The 8-bit Western encoding.
#include "Platform/Bcl/Text/Latin1Encoding.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/MakeOnce.h"
#include "Platform/Managed/Runtime.h"

namespace System::Text
{
ORVEL_DEFINE_CLASS(Latin1Encoding, Encoding, "mscorlib.dll", "System.Text", "Latin1Encoding")
{
    c.Serializable();
}

Encoding* Encoding::get_Latin1()
{
    static std::atomic<Encoding*> s_Encoding{nullptr};
    return managed::MakeOnce(s_Encoding, [] { return managed::Ref<Encoding>(managed::New<Latin1Encoding>()); });
}

managed::Ref<managed::Array<uint8_t>> Latin1Encoding::GetBytes_Impl(System::String* text)
{
    if (text == nullptr)
        managed::RaiseArgumentNull("s");
    std::u16string_view chars = text->View();
    std::string latin1;
    latin1.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i)
    {
        // A surrogate pair is one character and gives one "?".
        if (chars[i] >= 0xd800 && chars[i] <= 0xdbff && i + 1 < chars.size() && chars[i + 1] >= 0xdc00 &&
            chars[i + 1] <= 0xdfff)
            ++i;
        latin1.push_back(chars[i] <= 0xff ? static_cast<char>(chars[i]) : '?');
    }
    auto bytes = managed::Array<uint8_t>::New(static_cast<int32_t>(latin1.size()));
    std::copy(latin1.begin(), latin1.end(), bytes->Data());
    return bytes;
}

managed::Ref<System::String> Latin1Encoding::GetString_Impl(managed::Array<uint8_t>* bytes, int32_t index,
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
        chars[i] = data[i];
    return text;
}
} // namespace System::Text
