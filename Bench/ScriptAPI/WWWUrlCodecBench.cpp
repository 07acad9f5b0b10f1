// URL escaping of 1 MiB of mixed bytes (letters, blanks, reserved and non-ASCII bytes) by the script
// side's codec against libcurl's escaping as the floor. Both give their own text: the codec writes
// blanks as '+', libcurl as "%20"; the work per byte is the same.
#include <curl/curl.h>

#include <cstdint>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/WWWUrlCodec.h"

namespace
{
constexpr int32_t kUrlCodecBenchBytes = 1 << 20;

std::vector<uint8_t> UrlCodecBenchInput()
{
    std::vector<uint8_t> bytes(kUrlCodecBenchBytes);
    uint32_t state = 12345;
    for (uint8_t& b : bytes)
    {
        state = state * 1103515245u + 12345u;
        const uint32_t pick = (state >> 16) % 10;
        // Mostly letters, some blanks, reserved and high bytes, as form values are.
        b = pick < 6 ? static_cast<uint8_t>('a' + (state >> 8) % 26) : pick < 7 ? ' ' : pick < 8 ? '&' : static_cast<uint8_t>(0x80 + (state >> 8) % 0x80);
    }
    return bytes;
}

void BM_WWWUrlCodecUrlEncode(benchmark::State& state)
{
    const std::vector<uint8_t> input = UrlCodecBenchInput();
    managed::Ref<managed::Array<uint8_t>> bytes = managed::Array<uint8_t>::New(kUrlCodecBenchBytes);
    std::copy(input.begin(), input.end(), bytes->Data());
    for (auto _ : state)
    {
        managed::Ref<managed::Array<uint8_t>> escaped = OrvelEngine::WWWUrlCodec::UrlEncode(bytes);
        benchmark::DoNotOptimize(escaped.Get());
    }
    state.SetBytesProcessed(state.iterations() * kUrlCodecBenchBytes);
}
BENCHMARK(BM_WWWUrlCodecUrlEncode)->Unit(benchmark::kMillisecond);

void BM_CurlEasyEscapeFloor(benchmark::State& state)
{
    const std::vector<uint8_t> input = UrlCodecBenchInput();
    CURL* curl = curl_easy_init();
    for (auto _ : state)
    {
        char* escaped = curl_easy_escape(curl, reinterpret_cast<const char*>(input.data()), kUrlCodecBenchBytes);
        benchmark::DoNotOptimize(escaped);
        curl_free(escaped);
    }
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(state.iterations() * kUrlCodecBenchBytes);
}
BENCHMARK(BM_CurlEasyEscapeFloor)->Unit(benchmark::kMillisecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
