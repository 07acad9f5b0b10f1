#pragma once
// System.Text.StringBuilder: a mutable buffer of UTF-16 text.
#include <cstdint>
#include <string>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

namespace System::Text
{
class StringBuilder : public System::Object
{
    ORVEL_CLASS(StringBuilder)
public:
    std::u16string m_Chars;

    void Ctor() {}
    ORVEL_EXPOSE_CONSTRUCTOR(String*);
    void Ctor(System::String* value);
    StringBuilder* Append(System::String* value);
    ORVEL_EXPOSE_AS(Append, StringBuilder* (StringBuilder::*)(String*));
    StringBuilder* Append(const char* utf8);
    StringBuilder* Append(char16_t value);
    StringBuilder* Append(int32_t value);
    StringBuilder* Append(int64_t value);
    StringBuilder* Append(double value);
    StringBuilder* Append(System::Object* value);  // its ToString; null appends nothing
    StringBuilder* AppendLine(System::String* value);
    StringBuilder* Clear();
    int32_t get_Length() const { return static_cast<int32_t>(m_Chars.size()); }
    ORVEL_EXPOSE(get_Length);
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};
} // namespace System::Text
