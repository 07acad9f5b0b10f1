// System.Text.StringBuilder.
#include "Platform/Bcl/Text/StringBuilder.h"

#include "Platform/Bcl/Formatting.h"

namespace System::Text
{
ORVEL_DEFINE_CLASS(StringBuilder, Object, "mscorlib.dll", "System.Text", "StringBuilder")
{
    c.Sealed().Serializable();
}

void StringBuilder::Ctor(String* value)
{
    if (value)
        m_Chars.assign(value->View());
}

StringBuilder* StringBuilder::Append(String* value)
{
    if (value)
        m_Chars.append(value->View());
    return this;
}

StringBuilder* StringBuilder::Append(const char* utf8)
{
    if (utf8)
        m_Chars.append(managed::Utf8ToUtf16(utf8, std::char_traits<char>::length(utf8)));
    return this;
}

StringBuilder* StringBuilder::Append(char16_t value)
{
    m_Chars.push_back(value);
    return this;
}

StringBuilder* StringBuilder::Append(int32_t value)
{
    return Append(bcl::Int32ToString(value).Get());
}

StringBuilder* StringBuilder::Append(int64_t value)
{
    return Append(bcl::Int64ToString(value).Get());
}

StringBuilder* StringBuilder::Append(double value)
{
    return Append(bcl::DoubleToString(value).Get());
}

StringBuilder* StringBuilder::Append(Object* value)
{
    if (value)
        Append(bcl::ObjectToString(value).Get());
    return this;
}

StringBuilder* StringBuilder::AppendLine(String* value)
{
    Append(value);
    m_Chars.push_back(u'\n');
    return this;
}

StringBuilder* StringBuilder::Clear()
{
    m_Chars.clear();
    return this;
}

managed::Ref<String> StringBuilder::ToString_Impl()
{
    return String::NewUtf16(m_Chars.data(), static_cast<int32_t>(m_Chars.size()));
}
} // namespace System::Text
