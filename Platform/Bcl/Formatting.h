#pragma once
// Formatting and parsing with the class library's invariant-culture texts: composite formats
// ("{0}", "{1,5}", "{2:X4}"), number formats (standard D, X, F, N, P, E, C, G, R, custom "#,##0.00"
// and the defaults of ToString) and
// Parse for the integer and floating types. Script text is only ever data here: a malformed
// composite format raises FormatException, never reads past its arguments.
#include <cstdint>
#include <initializer_list>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/String.h"

namespace bcl
{
managed::Ref<System::String> Int32ToString(int32_t value, System::String* format = nullptr);
managed::Ref<System::String> Int64ToString(int64_t value, System::String* format = nullptr);
managed::Ref<System::String> DoubleToString(double value, System::String* format = nullptr);
managed::Ref<System::String> SingleToString(float value, System::String* format = nullptr);
// Any object as String.Format shows it (boxed numbers with their format).
managed::Ref<System::String> ObjectToString(System::Object* value, System::String* format = nullptr);

managed::Ref<System::String> FormatObjects(System::String* format, managed::Array<System::Object>* args);

template <typename A>
managed::Ref<System::Object> FormatArgument(A&& value)
{
    using U = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<U, std::nullptr_t>)
        return nullptr;
    else if constexpr (managed::IsRefType<U>::value)
        return managed::Ref<System::Object>(reinterpret_cast<System::Object*>(value.Get()));
    else if constexpr (std::is_pointer_v<U> && managed::IsManagedClass<std::remove_pointer_t<U>>)
        return managed::Ref<System::Object>(reinterpret_cast<System::Object*>(value));
    else
        return managed::Box(value);
}

// String.Format(format, args...): arguments are boxed as the managed language would.
template <typename... A>
managed::Ref<System::String> Format(System::String* format, A&&... args)
{
    auto array = managed::Array<System::Object>::New(static_cast<int32_t>(sizeof...(A)));
    int32_t index = 0;
    ((void)((*array)[index++] = FormatArgument(managed::PassOn<A>(args))), ...);
    return FormatObjects(format, array);
}

// Parsing: null raises ArgumentNullException, a malformed text FormatException, a value out of
// range OverflowException; the Try forms return false instead.
int32_t ParseInt32(System::String* text);
int64_t ParseInt64(System::String* text);
double ParseDouble(System::String* text);
bool TryParseInt32(System::String* text, int32_t& value);
bool TryParseDouble(System::String* text, double& value);
} // namespace bcl
