// The shader-language front end in MB/s: a whole parse of the error shader and of a 50 KB text of many
// subshaders, against scanning the same bytes alone and against one memchr pass over them (the floor).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ShaderParse.h"
#include "Runtime/Utilities/FileUtilities.h"

namespace
{
std::string ReadSource(const char* name)
{
    const std::string path = std::string(ORVEL_SHADER_SOURCES_DIR) + "/" + name;
    std::string text;
    ReadStringFromFile(&text, path);
    return text;
}

const std::string& ErrorShader()
{
    static const std::string text = ReadSource("ErrorShader.shader");
    return text;
}

// The kept multi-subshader text with its subshaders repeated until the text holds 50 KB.
const std::string& LargeShader()
{
    static const std::string text = [] {
        const std::string source = ReadSource("MultiSubShader.shader");
        const size_t first = source.find("SubShader");
        const size_t fallback = source.rfind("Fallback");
        if (first == std::string::npos || fallback == std::string::npos || fallback < first)
            return source;
        const std::string subShaders = source.substr(first, fallback - first);
        std::string result = source.substr(0, first);
        while (result.size() + subShaders.size() < 50 * 1024)
            result += subShaders;
        return result + source.substr(fallback);
    }();
    return text;
}

void Parse(benchmark::State& state, const std::string& text)
{
    InitializeThreadMemory();
    for (auto _ : state)
    {
        Vitrail::ShaderDiagnostics errors;
        Vitrail::ParserShader* shader = Vitrail::ParseShaderText(text.data(), text.size(), 11, &errors);
        if (shader == nullptr)
        {
            state.SkipWithError("the text did not parse");
            break;
        }
        Vitrail::DestroyParsedShader(shader);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void Scan(benchmark::State& state, const std::string& text)
{
    InitializeThreadMemory();
    for (auto _ : state)
        benchmark::DoNotOptimize(Vitrail::CountShaderTokens(text.data(), text.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void Memchr(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
    {
        // A byte no shader text holds: the pass reads everything.
        const void* found = memchr(text.data(), 0x01, text.size());
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_ParseErrorShader(benchmark::State& state) { Parse(state, ErrorShader()); }
void BM_ScanErrorShader(benchmark::State& state) { Scan(state, ErrorShader()); }
void BM_MemchrErrorShader(benchmark::State& state) { Memchr(state, ErrorShader()); }
void BM_ParseLargeShader(benchmark::State& state) { Parse(state, LargeShader()); }
void BM_ScanLargeShader(benchmark::State& state) { Scan(state, LargeShader()); }
void BM_MemchrLargeShader(benchmark::State& state) { Memchr(state, LargeShader()); }
} // namespace

BENCHMARK(BM_ParseErrorShader);
BENCHMARK(BM_ScanErrorShader);
BENCHMARK(BM_MemchrErrorShader);
BENCHMARK(BM_ParseLargeShader);
BENCHMARK(BM_ScanLargeShader);
BENCHMARK(BM_MemchrLargeShader);

BENCHMARK_MAIN();
