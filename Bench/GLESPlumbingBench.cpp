// OpenGL ES plumbing: fixed-function key lookup in the ordered caches against a hash map, a redundant cached
// uniform set against a raw upload, and a program linked from the binary cache against a compile (llvmpipe).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/Host/HostSettings.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/UniformValueCacheGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Hash.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Keys of the kind a scene produces: up to two textures with a few combiner words, lighting on or off.
std::vector<FixedFunctionKey> MakeKeys(size_t count)
{
    std::mt19937 random(7);
    std::vector<FixedFunctionKey> keys;
    const uint32_t words[] = {0x01000101u, 0x01010000u, 0x01000001u, 0x0101A100u};
    for (size_t i = 0; i < count; ++i)
    {
        DeviceStateGLES state;
        state.activeTextureUnits = int(random() % 3);
        for (int u = 0; u < state.activeTextureUnits; ++u)
        {
            state.textureUnits[u].dimension = 2;
            state.textureUnits[u].colorCombiner = int32_t(words[random() % 4]);
            state.textureUnits[u].alphaCombiner = int32_t(words[random() % 4]);
            SetTexGenMode(state.textureUnits[u], 0);
        }
        state.lightingEnabled = random() % 2 == 0;
        state.colorMaterialMode = 0;
        state.lightCount = int(random() % 3);
        state.alphaTestFunc = uint8_t(random() % 2 == 0 ? 255 : 5);
        state.vertexColorPresent = random() % 2 == 0;
        keys.push_back(BuildFixedFunctionKey(state, int(random() % 2)));
    }
    return keys;
}

struct KeyHash
{
    size_t operator()(const FixedFunctionKey& key) const { return size_t(MurmurHash64A(&key, sizeof(key), 0)); }
};
struct KeyEqual
{
    bool operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const
    {
        return memcmp(&a, &b, sizeof(a)) == 0;
    }
};

void BM_KeyLookup_OrderedCaches(benchmark::State& state)
{
    std::vector<FixedFunctionKey> keys = MakeKeys(256);
    std::map<FixedFunctionKey, int, FixedFunctionProgramOrder> programs;
    std::map<FixedFunctionKey, int, FixedFunctionVertexOrder> vertex;
    std::map<FixedFunctionKey, int, FixedFunctionFragmentOrder> fragment;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        programs.emplace(keys[i], int(i));
        vertex.emplace(keys[i], int(i));
        fragment.emplace(keys[i], int(i));
    }
    size_t i = 0;
    for (auto _ : state)
    {
        const FixedFunctionKey& key = keys[i++ & 255];
        // The per-draw path: a program-cache hit.
        benchmark::DoNotOptimize(programs.find(key)->second);
    }
}
BENCHMARK(BM_KeyLookup_OrderedCaches);

void BM_KeyLookup_UnorderedMap(benchmark::State& state)
{
    std::vector<FixedFunctionKey> keys = MakeKeys(256);
    std::unordered_map<FixedFunctionKey, int, KeyHash, KeyEqual> programs;
    for (size_t i = 0; i < keys.size(); ++i)
        programs.emplace(keys[i], int(i));
    size_t i = 0;
    for (auto _ : state)
    {
        const FixedFunctionKey& key = keys[i++ & 255];
        benchmark::DoNotOptimize(programs.find(key)->second);
    }
}
BENCHMARK(BM_KeyLookup_UnorderedMap);

// An off-screen OpenGL ES 2.0 context with the device's capability set-up, the home in a temporary folder.
class BenchContext
{
public:
    BenchContext()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Home = pattern;
        host::SetContainerPath(m_Home);
        GLContextSettings settings;
        settings.api = kGLContextES2;
        m_Context = GLContext::Create(settings);
        if (m_Context && m_Context->MakeCurrent(nullptr))
        {
            InitCapsGLES20Shared(GetDeviceCapabilities());
            SetCurrentDeviceStateGLES(&m_State);
        }
        else
            m_Context.reset();
    }
    ~BenchContext()
    {
        SetCurrentDeviceStateGLES(nullptr);
        m_Context.reset();
        std::error_code ignored;
        if (!m_Home.empty())
            std::filesystem::remove_all(m_Home, ignored);
        host::SetContainerPath("");
    }
    bool IsValid() const { return m_Context != nullptr; }

private:
    std::string m_Home;
    std::unique_ptr<GLContext> m_Context;
    DeviceStateGLES m_State;
};

const char* const kProgramText =
    "!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute highp vec4 _glesVertex;\nattribute lowp vec4 _glesColor;\nuniform highp mat4 glstate_matrix_mvp;\n"
    "uniform highp vec4 _Tint;\nvarying lowp vec4 c;\n"
    "void main() { c = _glesColor * _Tint; gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "varying lowp vec4 c;\nuniform sampler2D _MainTex;\n"
    "void main() { gl_FragColor = c * texture2D(_MainTex, c.xy); }\n"
    "#endif\n";

// The program above, in use, with the location of its "_Tint" vector.
struct TintProgram
{
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program{CreateProgramFromSource(kProgramText, kGfxRendererOpenGLES20, record)};
    GlslGpuProgramGLES::Variant& variant = static_cast<GlslGpuProgramGLES*>(program.get())->GetVariant(0);
    int location = -1;
    TintProgram()
    {
        GetGL().glUseProgram(variant.program);
        location = GetGL().glGetUniformLocation(variant.program, "_Tint");
    }
};
const float kTint[4] = {0.5f, 0.25f, 1.0f, 1.0f};

void BM_SetUniform4_Redundant(benchmark::State& state)
{
    BenchContext context;
    if (!context.IsValid())
        return state.SkipWithError("no OpenGL ES context");
    TintProgram tint;
    for (auto _ : state)
        SetUniform4(tint.variant.cache, false, tint.location, kTint);
}
BENCHMARK(BM_SetUniform4_Redundant);

void BM_SetUniform4_RawUpload(benchmark::State& state)
{
    BenchContext context;
    if (!context.IsValid())
        return state.SkipWithError("no OpenGL ES context");
    TintProgram tint;
    const GLFunctions& gl = GetGL();
    for (auto _ : state)
        gl.glUniform4fv(tint.location, 1, kTint);
}
BENCHMARK(BM_SetUniform4_RawUpload);

void CreatePrograms(benchmark::State& state, bool binaryCache)
{
    BenchContext context;
    if (!context.IsValid())
        return state.SkipWithError("no OpenGL ES context");
    DeviceCapsGLES& gles = GetDeviceCapsGLESStorage();
    gles.programBinaryCache = binaryCache && gles.programBinaryCache;
    if (binaryCache && !gles.programBinaryCache)
        return state.SkipWithError("no program-binary cache");
    {
        GpuProgramCreationRecord record; // fills the cache
        std::unique_ptr<GpuProgram> first(CreateProgramFromSource(kProgramText, kGfxRendererOpenGLES20, record));
    }
    for (auto _ : state)
    {
        GpuProgramCreationRecord record;
        std::unique_ptr<GpuProgram> program(CreateProgramFromSource(kProgramText, kGfxRendererOpenGLES20, record));
        benchmark::DoNotOptimize(program->IsUsable());
    }
}

void BM_ProgramCreate_FromBinaryCache(benchmark::State& state) { CreatePrograms(state, true); }
BENCHMARK(BM_ProgramCreate_FromBinaryCache)->Unit(benchmark::kMicrosecond);

void BM_ProgramCreate_Compile(benchmark::State& state) { CreatePrograms(state, false); }
BENCHMARK(BM_ProgramCreate_Compile)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    // The driver query prints the extension list; keep the report readable.
    SetConsolePrintHook([](int, const char*, va_list) { return 0; });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
