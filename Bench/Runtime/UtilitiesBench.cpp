// Text conversion and hashing speed: our UTF-8 to UTF-16 conversion against ICU's, and MurmurHash64A against
// the standard library's string hash.
#include <benchmark/benchmark.h>

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Utilities/Hash.h"
#include "Runtime/Utilities/UTF8.h"

namespace
{
// Sample texts of about 16 KB: plain ASCII, and a mix of Latin, Cyrillic, CJK and emoji.
std::string MakeText(bool mixed)
{
    const char* const pieces[] = {"The player loop runs once per frame. ", "Caf\xC3\xA9 na\xC3\xAFve ",
                                  "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 ",
                                  "\xE6\xB8\xB8\xE6\x88\x8F\xE5\xBC\x95\xE6\x93\x8E ", "\xF0\x9F\x98\x80 "};
    std::string text;
    for (int i = 0; text.size() < 16384; ++i)
        text += mixed ? pieces[i % 5] : pieces[0];
    return text;
}

void ConvertWithOurs(benchmark::State& state, bool mixed)
{
    const std::string text = MakeText(mixed);
    std::vector<uint16_t> out(text.size());
    for (auto _ : state)
    {
        size_t count = 0;
        benchmark::DoNotOptimize(Utf8ToUtf16Buffer(text.data(), text.size(), out.data(), &count));
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void ConvertWithIcuStrings(benchmark::State& state, bool mixed)
{
    const std::string text = MakeText(mixed);
    std::vector<UChar> out(text.size());
    for (auto _ : state)
    {
        int32_t count = 0;
        UErrorCode error = U_ZERO_ERROR;
        u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &count, text.data(),
                      static_cast<int32_t>(text.size()), &error);
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void ConvertWithIcuConverter(benchmark::State& state, bool mixed)
{
    const std::string text = MakeText(mixed);
    std::vector<UChar> out(text.size());
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("UTF-8", &error);
    for (auto _ : state)
    {
        error = U_ZERO_ERROR;
        const int32_t count = ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                            static_cast<int32_t>(text.size()), &error);
        benchmark::DoNotOptimize(count);
    }
    ucnv_close(converter);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void HashWithMurmur64A(benchmark::State& state)
{
    const std::string data(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(MurmurHash64A(data.data(), data.size(), 0xdeadbeef186726feull));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void HashWithStandardLibrary(benchmark::State& state)
{
    const std::string data(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(std::hash<std::string_view>()(std::string_view(data)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
} // namespace

BENCHMARK_CAPTURE(ConvertWithOurs, ascii, false);
BENCHMARK_CAPTURE(ConvertWithIcuStrings, ascii, false);
BENCHMARK_CAPTURE(ConvertWithIcuConverter, ascii, false);
BENCHMARK_CAPTURE(ConvertWithOurs, mixed, true);
BENCHMARK_CAPTURE(ConvertWithIcuStrings, mixed, true);
BENCHMARK_CAPTURE(ConvertWithIcuConverter, mixed, true);
BENCHMARK(HashWithMurmur64A)->Arg(12)->Arg(64)->Arg(4096);
BENCHMARK(HashWithStandardLibrary)->Arg(12)->Arg(64)->Arg(4096);

BENCHMARK_MAIN();
