#pragma once
// System.String: immutable UTF-16 text with a 32-bit length. A null reference is distinct from
// the empty string. Literals: "text"_s (using namespace managed::literals) or ORVEL_STR("text")
// give an interned string that is listed in the scripts' metadata.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"
#include "Platform/Managed/Ref.h"

namespace System
{
class String : public Object
{
    ORVEL_CLASS(String)
public:
    int32_t m_Length;
    char16_t m_FirstChar;  // the characters follow in place, NUL-terminated

    // Creation. Invalid UTF-8 decodes leniently; surrogate code units encoded on their own
    // (three-byte forms) come back as those units, so any UTF-16 text survives a round trip.
    static managed::Ref<String> New(const char* utf8);  // null gives null
    static managed::Ref<String> New(const char* utf8, size_t byteCount);
    static managed::Ref<String> New(std::string_view utf8);
    static managed::Ref<String> NewUtf16(const char16_t* chars, int32_t length);
    static managed::Ref<String> NewUninitialized(int32_t length);  // zero-filled characters
    static String* Empty();

    int32_t get_Length() const { return m_Length; }
    const char16_t* Chars() const { return &m_FirstChar; }
    char16_t* MutableChars() { return &m_FirstChar; }
    char16_t get_Chars(int32_t index) const;  // bounds-checked

    std::string ToUtf8() const;
    std::u16string_view View() const { return std::u16string_view(Chars(), static_cast<size_t>(m_Length)); }

    // Text operations with the class library's ordinal semantics.
    static bool Equals(const String* a, const String* b);
    bool Equals(const String* other) const { return Equals(this, other); }
    static bool IsNullOrEmpty(const String* text) { return text == nullptr || text->m_Length == 0; }
    static managed::Ref<String> Concat(const String* a, const String* b);
    static managed::Ref<String> Concat(const String* a, const String* b, const String* c);
    static int32_t CompareOrdinal(const String* a, const String* b);
    int32_t GetHashCodeOrdinal() const;
    bool EqualsUtf8(std::string_view utf8) const;
    bool EqualsObject(Object* other);
    managed::Ref<String> ToStringSelf();

    managed::Ref<String> Substring(int32_t start) const;
    managed::Ref<String> Substring(int32_t start, int32_t length) const;
    int32_t IndexOf(char16_t value) const;
    int32_t IndexOf(const String* value) const;
    int32_t IndexOf(const String* value, int32_t startIndex) const;
    int32_t LastIndexOf(char16_t value) const;
    bool Contains(const String* value) const;
    bool StartsWith(const String* value) const;
    bool EndsWith(const String* value) const;
    managed::Ref<String> Replace(const String* oldValue, const String* newValue) const;
    managed::Ref<String> Trim() const;
    managed::Ref<String> ToLowerInvariant() const;
    managed::Ref<String> ToUpperInvariant() const;
};
} // namespace System

namespace managed
{
// UTF-8 and UTF-16 conversion used by strings and the class library's encodings.
// A surrogate code unit without its partner is encoded as it stands (three bytes), or, with
// replaceLoneSurrogates (the class library's encoder), as U+FFFD.
std::string Utf16ToUtf8(const char16_t* chars, size_t length, bool replaceLoneSurrogates = false);
// Appends the UTF-8 form of one code point (below 0x110000).
void AppendUtf8(std::string& out, uint32_t codePoint);
// Lenient: malformed bytes become U+FFFD; lone surrogates encoded as three bytes come back.
std::u16string Utf8ToUtf16(const char* bytes, size_t length);

// Interned literal strings, never freed. Interning allocates outside the table's lock.
System::String* InternLiteral(std::string_view utf8);
// Lists a literal for the scripts' metadata; its slot, when given, is filled at start-up by
// InternRegisteredLiterals, so that script code reads its literals without taking any lock.
void RegisterLiteral(const char* utf8, std::atomic<System::String*>* slot = nullptr);
void InternRegisteredLiterals();
std::vector<std::string> RegisteredLiterals();  // sorted

template <size_t N>
struct FixedString
{
    char text[N];
    constexpr FixedString(const char (&value)[N])
    {
        for (size_t i = 0; i < N; ++i)
            text[i] = value[i];
    }
};

// No static guard here: a guard's lock held across the interning allocation could keep a
// collection from stopping a thread that waits on it. A literal used before start-up (or in a
// program that never starts the runtime) is interned at its first use; interning is idempotent.
template <FixedString S>
struct Literal
{
    static inline std::atomic<System::String*> s_Value{nullptr};
    struct Registration
    {
        Registration() { RegisterLiteral(S.text, &s_Value); }
    };
    static inline const Registration registration{};
    static System::String* Get()
    {
        (void)&registration;
        if (System::String* value = s_Value.load(std::memory_order_acquire))
            return value;
        System::String* value = InternLiteral(S.text);
        s_Value.store(value, std::memory_order_release);
        return value;
    }
};

namespace literals
{
template <FixedString S>
System::String* operator""_s()
{
    return Literal<S>::Get();
}
} // namespace literals
} // namespace managed

#define ORVEL_STR(text) (::managed::Literal<::managed::FixedString(text)>::Get())
