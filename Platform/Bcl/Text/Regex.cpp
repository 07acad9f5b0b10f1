#define PCRE2_CODE_UNIT_WIDTH 16
#include "Platform/Bcl/Text/Regex.h"

#include <pcre2.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Bcl/Exceptions.h"

namespace System::Text::RegularExpressions
{
ORVEL_DEFINE_CLASS(Regex, Object, "System.dll", "System.Text.RegularExpressions", "Regex")
{
    c.Sealed();
}

namespace
{
struct RegexCodeFree
{
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct RegexMatchFree
{
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using RegexCode = std::unique_ptr<pcre2_code, RegexCodeFree>;

// Patterns are few and fixed in practice; a compiled pattern is kept for the process.
pcre2_code* RegexCompiled(std::u16string_view pattern)
{
    static std::mutex s_Lock;
    static std::map<std::u16string, RegexCode, std::less<>> s_Cache;
    std::lock_guard<std::mutex> lock(s_Lock);
    auto found = s_Cache.find(pattern);
    if (found != s_Cache.end())
        return found->second.get();
    int error = 0;
    PCRE2_SIZE offset = 0;
    RegexCode code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF | PCRE2_NO_UTF_CHECK,
                                 &error, &offset, nullptr));
    if (code == nullptr)
        return nullptr;
    pcre2_code* kept = code.get();
    s_Cache.emplace(std::u16string(pattern), std::move(code));
    return kept;
}
} // namespace

managed::Ref<managed::Array<System::String>> Regex::Split(System::String* input, System::String* pattern)
{
    if (input == nullptr)
        bcl::RaiseArgumentNull("input", nullptr);
    if (pattern == nullptr)
        bcl::RaiseArgumentNull("pattern", nullptr);
    pcre2_code* code = RegexCompiled(pattern->View());
    if (code == nullptr)
        bcl::RaiseArgument("The regular expression pattern is malformed.", "pattern");
    std::unique_ptr<pcre2_match_data, RegexMatchFree> data(pcre2_match_data_create_from_pattern(code, nullptr));

    const std::u16string_view text = input->View();
    std::vector<std::pair<size_t, size_t>> pieces;  // start, length
    size_t pieceStart = 0;
    size_t searchFrom = 0;
    while (searchFrom <= text.size())
    {
        const int result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), searchFrom,
                                       PCRE2_NO_UTF_CHECK, data.get(), nullptr);
        if (result < 0)
            break;
        const PCRE2_SIZE* span = pcre2_get_ovector_pointer(data.get());
        if (span[1] == span[0])
        {
            // An empty match splits nothing; step past it.
            searchFrom = span[1] + 1;
            continue;
        }
        pieces.emplace_back(pieceStart, span[0] - pieceStart);
        pieceStart = span[1];
        searchFrom = span[1];
    }
    pieces.emplace_back(pieceStart, text.size() - pieceStart);

    auto result = managed::Array<System::String>::New(static_cast<int32_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i)
        (*result)[static_cast<int32_t>(i)] =
            System::String::NewUtf16(text.data() + pieces[i].first, static_cast<int32_t>(pieces[i].second));
    return result;
}
} // namespace System::Text::RegularExpressions
