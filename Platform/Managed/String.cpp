// System.String: creation, UTF-8 and UTF-16 conversion, ordinal operations and literals.
#include "Platform/Managed/String.h"
#include "Platform/Managed/NameHash.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <mutex>
#include <set>
#include <unordered_map>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/CaseMapping.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"

namespace System
{
// The length sits right after the header, the characters after the length.
constexpr size_t kStringCharsOffset = managed::kObjectHeaderSize + sizeof(int32_t);

ORVEL_DEFINE_CLASS(String, Object, "mscorlib.dll", "System", "String")
{
    c.Sealed().Serializable();
    c.Record()->isVariableSize = true;
    c.Record()->typeCode = managed::kTypeString;
    c.Record()->instanceSize = static_cast<uint32_t>(kStringCharsOffset);
    c.Record()->ops.construct = nullptr;  // strings are made with their length
    c.RawField("m_stringLength", &managed::core::Int32()->byValue, 16, managed::kFieldAttrPrivate);
    c.RawField("m_firstChar", &managed::core::Char()->byValue, 20, managed::kFieldAttrPrivate);
    ORVEL_METHOD(get_Length);
    ORVEL_METHOD(get_Chars);
    c.OverrideEquals<&String::EqualsObject>();
    c.OverrideGetHashCode<&String::GetHashCodeOrdinal>();
    c.OverrideToString<&String::ToStringSelf>();
}



managed::Ref<String> String::NewUninitialized(int32_t length)
{
    if (length < 0)
        managed::RaiseArgumentOutOfRange("length");
    size_t size = kStringCharsOffset + (static_cast<size_t>(length) + 1) * sizeof(char16_t);
    Object* memory = managed::AllocateObject(Class(), size);
    auto* text = reinterpret_cast<String*>(memory);
    text->m_Length = length;
    return managed::Ref<String>(text, managed::kAdopt);
}

managed::Ref<String> String::NewUtf16(const char16_t* chars, int32_t length)
{
    managed::Ref<String> text = NewUninitialized(length);
    if (length > 0)
        std::memcpy(text->MutableChars(), chars, static_cast<size_t>(length) * sizeof(char16_t));
    return text;
}

managed::Ref<String> String::New(const char* utf8)
{
    if (utf8 == nullptr)
        return nullptr;
    return New(utf8, std::strlen(utf8));
}

managed::Ref<String> String::New(std::string_view utf8)
{
    return New(utf8.data(), utf8.size());
}

managed::Ref<String> String::New(const char* utf8, size_t byteCount)
{
    std::u16string chars = managed::Utf8ToUtf16(utf8, byteCount);
    if (chars.size() > 0x7fffffffu)
        managed::RaiseArgumentOutOfRange("byteCount");
    return NewUtf16(chars.data(), static_cast<int32_t>(chars.size()));
}

String* String::Empty()
{
    static std::atomic<String*> s_Empty{nullptr};  // no static guard across the interning
    if (String* empty = s_Empty.load(std::memory_order_acquire))
        return empty;
    String* empty = managed::InternLiteral("");
    s_Empty.store(empty, std::memory_order_release);
    return empty;
}

char16_t String::get_Chars(int32_t index) const
{
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Length))
        managed::RaiseIndexOutOfRange();
    return Chars()[index];
}

std::string String::ToUtf8() const
{
    return managed::Utf16ToUtf8(Chars(), static_cast<size_t>(m_Length));
}

bool String::Equals(const String* a, const String* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->m_Length != b->m_Length)
        return false;
    return std::memcmp(a->Chars(), b->Chars(), static_cast<size_t>(a->m_Length) * sizeof(char16_t)) == 0;
}

bool String::EqualsObject(Object* other)
{
    if (other == nullptr || other->m_Class != Class())
        return false;
    return Equals(this, reinterpret_cast<String*>(other));
}

managed::Ref<String> String::ToStringSelf()
{
    return managed::Ref<String>(this);
}

bool String::EqualsUtf8(std::string_view utf8) const
{
    return View() == managed::Utf8ToUtf16(utf8.data(), utf8.size());
}

int32_t String::GetHashCodeOrdinal() const
{
    // The class library's string hash: two interleaved running hashes over the characters.
    uint32_t hash1 = (5381u << 16) + 5381u;
    uint32_t hash2 = hash1;
    const char16_t* chars = Chars();
    for (int32_t i = 0; i < m_Length; i += 2)
    {
        hash1 = ((hash1 << 5) + hash1) ^ chars[i];
        if (i + 1 < m_Length)
            hash2 = ((hash2 << 5) + hash2) ^ chars[i + 1];
    }
    return static_cast<int32_t>(hash1 + hash2 * 1566083941u);
}

managed::Ref<String> String::Concat(const String* a, const String* b)
{
    int64_t length = int64_t(a ? a->m_Length : 0) + int64_t(b ? b->m_Length : 0);
    if (length > 0x3fffffff)
        managed::RaiseOutOfMemory();
    managed::Ref<String> text = NewUninitialized(static_cast<int32_t>(length));
    char16_t* out = text->MutableChars();
    if (a && a->m_Length)
        out = std::copy(a->Chars(), a->Chars() + a->m_Length, out);
    if (b && b->m_Length)
        std::copy(b->Chars(), b->Chars() + b->m_Length, out);
    return text;
}

managed::Ref<String> String::Concat(const String* a, const String* b, const String* c)
{
    managed::Ref<String> ab = Concat(a, b);
    return Concat(ab, c);
}

int32_t String::CompareOrdinal(const String* a, const String* b)
{
    if (a == b)
        return 0;
    if (a == nullptr)
        return -1;
    if (b == nullptr)
        return 1;
    int result = a->View().compare(b->View());
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

managed::Ref<String> String::Substring(int32_t start) const
{
    return Substring(start, m_Length - start);
}

managed::Ref<String> String::Substring(int32_t start, int32_t length) const
{
    if (start < 0 || start > m_Length)
        managed::RaiseArgumentOutOfRange("startIndex");
    if (length < 0 || start > m_Length - length)
        managed::RaiseArgumentOutOfRange("length");
    return NewUtf16(Chars() + start, length);
}

int32_t String::IndexOf(char16_t value) const
{
    size_t found = View().find(value);
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

int32_t String::IndexOf(const String* value) const
{
    return IndexOf(value, 0);
}

int32_t String::IndexOf(const String* value, int32_t startIndex) const
{
    if (value == nullptr)
        managed::RaiseArgumentNull("value");
    if (startIndex < 0 || startIndex > m_Length)
        managed::RaiseArgumentOutOfRange("startIndex");
    size_t found = View().find(value->View(), static_cast<size_t>(startIndex));
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

int32_t String::LastIndexOf(char16_t value) const
{
    size_t found = View().rfind(value);
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

bool String::Contains(const String* value) const
{
    return IndexOf(value) >= 0;
}

bool String::StartsWith(const String* value) const
{
    if (value == nullptr)
        managed::RaiseArgumentNull("value");
    return View().substr(0, static_cast<size_t>(value->m_Length)) == value->View();
}

bool String::EndsWith(const String* value) const
{
    if (value == nullptr)
        managed::RaiseArgumentNull("value");
    return value->m_Length <= m_Length &&
           View().substr(static_cast<size_t>(m_Length - value->m_Length)) == value->View();
}

managed::Ref<String> String::Replace(const String* oldValue, const String* newValue) const
{
    if (oldValue == nullptr)
        managed::RaiseArgumentNull("oldValue");
    if (oldValue->m_Length == 0)
        managed::RaiseArgument("String cannot be of zero length.");
    std::u16string result;
    std::u16string_view source = View();
    std::u16string_view replacement = newValue ? newValue->View() : std::u16string_view();
    size_t position = 0;
    for (;;)
    {
        size_t found = source.find(oldValue->View(), position);
        if (found == std::u16string_view::npos)
            break;
        result.append(source.substr(position, found - position));
        result.append(replacement);
        position = found + static_cast<size_t>(oldValue->m_Length);
    }
    if (position == 0)
        return managed::Ref<String>(const_cast<String*>(this));
    result.append(source.substr(position));
    return NewUtf16(result.data(), static_cast<int32_t>(result.size()));
}

static bool IsWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= 0x09 && c <= 0x0d) || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
           c == 0x3000;
}

managed::Ref<String> String::Trim() const
{
    int32_t start = 0;
    int32_t end = m_Length;
    while (start < end && IsWhiteSpace(Chars()[start]))
        ++start;
    while (end > start && IsWhiteSpace(Chars()[end - 1]))
        --end;
    if (start == 0 && end == m_Length)
        return managed::Ref<String>(const_cast<String*>(this));
    return NewUtf16(Chars() + start, end - start);
}

managed::Ref<String> String::ToLowerInvariant() const
{
    managed::Ref<String> text = NewUtf16(Chars(), m_Length);
    for (char16_t& c : std::span<char16_t>(text->MutableChars(), static_cast<size_t>(m_Length)))
    {
        c = managed::ToLowerInvariant(c);
    }
    return text;
}

managed::Ref<String> String::ToUpperInvariant() const
{
    managed::Ref<String> text = NewUtf16(Chars(), m_Length);
    for (char16_t& c : std::span<char16_t>(text->MutableChars(), static_cast<size_t>(m_Length)))
    {
        c = managed::ToUpperInvariant(c);
    }
    return text;
}
} // namespace System

namespace managed
{
std::string Utf16ToUtf8(const char16_t* chars, size_t length, bool replaceLoneSurrogates)
{
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i)
    {
        uint32_t c = chars[i];
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < length && chars[i + 1] >= 0xdc00 && chars[i + 1] <= 0xdfff)
        {
            c = 0x10000 + ((c - 0xd800) << 10) + (chars[i + 1] - 0xdc00);
            ++i;
        }
        else if (replaceLoneSurrogates && c >= 0xd800 && c <= 0xdfff)
            c = 0xfffd;
        AppendUtf8(out, c);
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80)
        out.push_back(static_cast<char>(c));
    else if (c < 0x800)
    {
        out.push_back(static_cast<char>(0xc0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
    else if (c < 0x10000)
    {
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
    else
    {
        out.push_back(static_cast<char>(0xf0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
}

std::u16string Utf8ToUtf16(const char* bytes, size_t length)
{
    std::u16string out;
    out.reserve(length);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    auto continuation = [&](size_t at) { return at < length && (in[at] & 0xc0) == 0x80; };
    while (i < length)
    {
        unsigned char lead = in[i];
        if (lead < 0x80)
        {
            out.push_back(lead);
            ++i;
        }
        else if (lead >= 0xc2 && lead <= 0xdf && continuation(i + 1))
        {
            out.push_back(static_cast<char16_t>(((lead & 0x1f) << 6) | (in[i + 1] & 0x3f)));
            i += 2;
        }
        else if (lead >= 0xe0 && lead <= 0xef && continuation(i + 1) && continuation(i + 2))
        {
            uint32_t c = ((lead & 0x0fu) << 12) | ((in[i + 1] & 0x3fu) << 6) | (in[i + 2] & 0x3fu);
            if (c < 0x800)
            {
                out.push_back(0xfffd);  // overlong
                ++i;
                continue;
            }
            out.push_back(static_cast<char16_t>(c));  // surrogates included, so lone ones survive
            i += 3;
        }
        else if (lead >= 0xf0 && lead <= 0xf4 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3))
        {
            uint32_t c = ((lead & 0x07u) << 18) | ((in[i + 1] & 0x3fu) << 12) | ((in[i + 2] & 0x3fu) << 6) |
                         (in[i + 3] & 0x3fu);
            if (c < 0x10000 || c > 0x10ffff)
            {
                out.push_back(0xfffd);
                ++i;
                continue;
            }
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xd800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + (c & 0x3ff)));
            i += 4;
        }
        else
        {
            out.push_back(0xfffd);
            ++i;
        }
    }
    return out;
}

namespace
{
// The mutex guards the maps only: no managed allocation is made while it is held.
struct LiteralTable
{
    std::mutex mutex;
    std::unordered_map<std::string, System::String*> interned;
    NameTable<System::String> lookup;  // the same, read without the lock (views of the map's keys)
    std::set<std::string> registered;
    std::vector<std::pair<const char*, std::atomic<System::String*>*>> slots;
};
LiteralTable& GetLiteralTable()
{
    static LiteralTable* const table = new LiteralTable();
    return *table;
}
} // namespace

System::String* InternLiteral(std::string_view utf8)
{
    LiteralTable& table = GetLiteralTable();
    if (System::String* known = table.lookup.Find(utf8))
        return known;
    std::string key(utf8);
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        auto found = table.interned.find(key);
        if (found != table.interned.end())
            return found->second;
    }
    // The allocation may wait at a safepoint: it is made with the table unlocked, and a thread
    // that lost the race drops its copy afterwards.
    Ref<System::String> text = System::String::New(utf8);
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        auto [at, added] = table.interned.emplace(std::move(key), text.Get());
        if (!added)
            return at->second;  // `text` goes with this scope, the table unlocked
        at->second->LockWord().fetch_or(kLockFlagImmortal, std::memory_order_relaxed);
        table.lookup.Insert(at->first, at->second);
        return text.Detach();  // the table's count, never released
    }
}

void RegisterLiteral(const char* utf8, std::atomic<System::String*>* slot)
{
    LiteralTable& table = GetLiteralTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.registered.insert(utf8);
    if (slot != nullptr)
        table.slots.emplace_back(utf8, slot);
}

void InternRegisteredLiterals()
{
    LiteralTable& table = GetLiteralTable();
    std::vector<std::pair<const char*, std::atomic<System::String*>*>> slots;
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        slots = table.slots;
    }
    for (const auto& [text, slot] : slots)
    {
        if (slot->load(std::memory_order_acquire) == nullptr)
            slot->store(InternLiteral(text), std::memory_order_release);
    }
}

std::vector<std::string> RegisteredLiterals()
{
    LiteralTable& table = GetLiteralTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    return std::vector<std::string>(table.registered.begin(), table.registered.end());
}
} // namespace managed
