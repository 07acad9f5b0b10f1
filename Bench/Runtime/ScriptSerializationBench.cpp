// Script field serialization against its floor: a 20-field script class read and written through
// TransferScriptInstance (one pass over the class's cached command list) against a hand-written
// native transfer of the same layout; and a 100,000-float array field against memcpy (and, for
// writing, against a native float vector through the same memory sink).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Metadata.h"
#include "Platform/Managed/Startup.h"
#include "Platform/Managed/String.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/Serialization/ScriptFieldTransfer.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

namespace ScriptSerializationBenchScripts
{
class Twenty : public System::Object
{
    ORVEL_CLASS(Twenty)
public:
    int32_t m_I0, m_I1, m_I2, m_I3, m_I4, m_I5;
    float m_F0, m_F1, m_F2, m_F3, m_F4, m_F5;
    bool m_B0, m_B1;
    uint8_t m_U0, m_U1;
    double m_D0, m_D1;
    int8_t m_S0;
    managed::Ref<System::String> m_Name;
};
ORVEL_DEFINE_CLASS(Twenty, System::Object, "Assembly-CSharp.dll", "ScriptSerializationBenchScripts", "Twenty")
{
    ORVEL_FIELD(m_I0);
    ORVEL_FIELD(m_I1);
    ORVEL_FIELD(m_I2);
    ORVEL_FIELD(m_I3);
    ORVEL_FIELD(m_I4);
    ORVEL_FIELD(m_I5);
    ORVEL_FIELD(m_F0);
    ORVEL_FIELD(m_F1);
    ORVEL_FIELD(m_F2);
    ORVEL_FIELD(m_F3);
    ORVEL_FIELD(m_F4);
    ORVEL_FIELD(m_F5);
    ORVEL_FIELD(m_B0);
    ORVEL_FIELD(m_B1);
    ORVEL_FIELD(m_U0);
    ORVEL_FIELD(m_U1);
    ORVEL_FIELD(m_D0);
    ORVEL_FIELD(m_D1);
    ORVEL_FIELD(m_S0);
    ORVEL_FIELD(m_Name);
}

class Samples : public System::Object
{
    ORVEL_CLASS(Samples)
public:
    managed::Ref<managed::Array<float>> m_Values;
};
ORVEL_DEFINE_CLASS(Samples, System::Object, "Assembly-CSharp.dll", "ScriptSerializationBenchScripts", "Samples")
{
    ORVEL_FIELD(m_Values);
}
} // namespace ScriptSerializationBenchScripts

namespace
{
using ScriptSerializationBenchScripts::Samples;
using ScriptSerializationBenchScripts::Twenty;

// The same layout as a native class with its own transfer routine.
struct NativeTwenty
{
    int32_t m_I0, m_I1, m_I2, m_I3, m_I4, m_I5;
    float m_F0, m_F1, m_F2, m_F3, m_F4, m_F5;
    bool m_B0, m_B1;
    uint8_t m_U0, m_U1;
    double m_D0, m_D1;
    int8_t m_S0;
    std::string m_Name;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_I0);
        TRANSFER(m_I1);
        TRANSFER(m_I2);
        TRANSFER(m_I3);
        TRANSFER(m_I4);
        TRANSFER(m_I5);
        TRANSFER(m_F0);
        TRANSFER(m_F1);
        TRANSFER(m_F2);
        TRANSFER(m_F3);
        TRANSFER(m_F4);
        TRANSFER(m_F5);
        TRANSFER(m_B0);
        transfer.Align();
        TRANSFER(m_B1);
        transfer.Align();
        TRANSFER(m_U0);
        transfer.Align();
        TRANSFER(m_U1);
        transfer.Align();
        TRANSFER(m_D0);
        TRANSFER(m_D1);
        TRANSFER(m_S0);
        transfer.Align();
        TRANSFER(m_Name);
    }
};

int QuietConsole(int, const char*, va_list)
{
    return 0;
}

// The bridge as far as script serialization needs it: the runtime and the script manager with the
// common classes of this program's image.
void StartBridge()
{
    SetConsolePrintHook(&QuietConsole);
    RunInitializeCallbacks();
    RegisterAllClasses();
    RegisterMonoManagerClass();
    InitializeAllClasses();
    ResolveManagerClassIDs();
    namespace fs = std::filesystem;
    const std::string folder =
        (fs::temp_directory_path() / ("script-serialization-bench-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat");
    const char* args[] = {""};
    StartScripting(folder.c_str(), folder.c_str(), 1, args);
    fs::remove_all(folder);
    Object* manager = Object::CreateObjectByClassID(MonoManager::kClassID, 0, kMemManager, kCreateObjectDefault);
    SetGlobalManager(kMonoManager, manager);
    static_cast<MonoManager*>(manager)->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp.dll"});
    static_cast<MonoManager*>(manager)->FinishLoad(0);
    SetConsolePrintHook(nullptr);
}

managed::Ref<Twenty> MakeTwenty()
{
    managed::Ref<Twenty> script = managed::New<Twenty>();
    script->m_I3 = 7;
    script->m_F2 = 1.5F;
    script->m_B1 = true;
    script->m_D1 = 3.25;
    script->m_Name = System::String::New("twenty fields");
    return script;
}

NativeTwenty MakeNativeTwenty()
{
    NativeTwenty native{};
    native.m_I3 = 7;
    native.m_F2 = 1.5F;
    native.m_B1 = true;
    native.m_D1 = 3.25;
    native.m_Name = "twenty fields";
    return native;
}

template <class Write>
void WriteInto(std::vector<UInt8>& bytes, Write write)
{
    bytes.clear();
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCacheWriter().InitWrite(sink);
    write(transfer);
    transfer.GetCacheWriter().CompleteWriting();
}

template <class Read>
void ReadFrom(const std::vector<UInt8>& bytes, Read read)
{
    MemoryCacheReader source(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCacheReader().InitRead(source, 0, bytes.size());
    read(transfer);
    transfer.GetCacheReader().End();
}

void BM_WriteTwentyFieldScript(benchmark::State& state)
{
    managed::Ref<Twenty> script = MakeTwenty();
    MonoScriptCache* cache = CreateMonoScriptCache(Twenty::Class());
    std::vector<UInt8> bytes;
    for (auto _ : state)
    {
        WriteInto(bytes, [&](BinaryWriteTransfer& t) { TransferScriptInstance(t, script.Get(), Twenty::Class(), cache); });
        benchmark::DoNotOptimize(bytes.data());
    }
    ReleaseMonoScriptCache(cache);
}
BENCHMARK(BM_WriteTwentyFieldScript);

void BM_WriteTwentyFieldNative(benchmark::State& state)
{
    NativeTwenty native = MakeNativeTwenty();
    std::vector<UInt8> bytes;
    for (auto _ : state)
    {
        WriteInto(bytes, [&](BinaryWriteTransfer& t) { native.Transfer(t); });
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WriteTwentyFieldNative);

void BM_ReadTwentyFieldScript(benchmark::State& state)
{
    managed::Ref<Twenty> script = MakeTwenty();
    MonoScriptCache* cache = CreateMonoScriptCache(Twenty::Class());
    std::vector<UInt8> bytes;
    WriteInto(bytes, [&](BinaryWriteTransfer& t) { TransferScriptInstance(t, script.Get(), Twenty::Class(), cache); });
    for (auto _ : state)
    {
        ReadFrom(bytes, [&](BinaryReadTransfer& t) { TransferScriptInstance(t, script.Get(), Twenty::Class(), cache); });
        benchmark::DoNotOptimize(script->m_I3);
    }
    ReleaseMonoScriptCache(cache);
}
BENCHMARK(BM_ReadTwentyFieldScript);

void BM_ReadTwentyFieldNative(benchmark::State& state)
{
    NativeTwenty native = MakeNativeTwenty();
    std::vector<UInt8> bytes;
    WriteInto(bytes, [&](BinaryWriteTransfer& t) { native.Transfer(t); });
    for (auto _ : state)
    {
        ReadFrom(bytes, [&](BinaryReadTransfer& t) { native.Transfer(t); });
        benchmark::DoNotOptimize(native.m_I3);
    }
}
BENCHMARK(BM_ReadTwentyFieldNative);

constexpr int32_t kSampleCount = 100000;

void BM_WriteFloatArrayField(benchmark::State& state)
{
    managed::Ref<Samples> script = managed::New<Samples>();
    script->m_Values = managed::Array<float>::New(kSampleCount);
    MonoScriptCache* cache = CreateMonoScriptCache(Samples::Class());
    std::vector<UInt8> bytes;
    for (auto _ : state)
    {
        WriteInto(bytes, [&](BinaryWriteTransfer& t) { TransferScriptInstance(t, script.Get(), Samples::Class(), cache); });
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * kSampleCount * 4);
    ReleaseMonoScriptCache(cache);
}
BENCHMARK(BM_WriteFloatArrayField);

void BM_ReadFloatArrayField(benchmark::State& state)
{
    managed::Ref<Samples> script = managed::New<Samples>();
    script->m_Values = managed::Array<float>::New(kSampleCount);
    MonoScriptCache* cache = CreateMonoScriptCache(Samples::Class());
    std::vector<UInt8> bytes;
    WriteInto(bytes, [&](BinaryWriteTransfer& t) { TransferScriptInstance(t, script.Get(), Samples::Class(), cache); });
    for (auto _ : state)
    {
        ReadFrom(bytes, [&](BinaryReadTransfer& t) { TransferScriptInstance(t, script.Get(), Samples::Class(), cache); });
        benchmark::DoNotOptimize(script->m_Values.Get());
    }
    state.SetBytesProcessed(state.iterations() * kSampleCount * 4);
    ReleaseMonoScriptCache(cache);
}
BENCHMARK(BM_ReadFloatArrayField);

// The writer's own cost for the same bytes: a native float vector through the same memory sink.
void BM_WriteNativeFloatVector(benchmark::State& state)
{
    std::vector<float> values(kSampleCount);
    std::vector<UInt8> bytes;
    for (auto _ : state)
    {
        WriteInto(bytes, [&](BinaryWriteTransfer& t) { t.Transfer(values, "m_Values"); });
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * kSampleCount * 4);
}
BENCHMARK(BM_WriteNativeFloatVector);

void BM_MemcpyFloatArray(benchmark::State& state)
{
    std::vector<float> source(kSampleCount, 1.0F);
    std::vector<float> destination(kSampleCount);
    for (auto _ : state)
    {
        memcpy(destination.data(), source.data(), source.size() * sizeof(float));
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kSampleCount * 4);
}
BENCHMARK(BM_MemcpyFloatArray);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    StartBridge();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
