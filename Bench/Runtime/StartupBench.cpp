// Player start-up to the first frame on a data folder written here, and the load of one level (read by the
// preload thread, previous level destroyed, new one integrated) against the raw read of its file, the floor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/StartupBundle.h"

namespace
{
const startupbundle::BundleShape kShape = {2, 500};

std::string DataFolder()
{
    static const std::string folder = "/tmp/orvel-startup-bench-" + std::to_string(getpid());
    return folder;
}

int Silent(int, const char*, va_list) { return 0; }

bool s_Started = false;

void StartPlayer()
{
    RunInitializeCallbacks();
    SetConsolePrintHook(&Silent);
    s_Started = PlayerInitEngineNoGraphics(DataFolder(), DataFolder()) && PlayerInitEngineGraphics();
    if (s_Started)
    {
        LoadFirstLevel();
        PlayerLoop();
    }
}

// Start-up runs once per process: the class registry is built once.
void BM_StartupToFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
        StartPlayer();
    if (!s_Started)
        state.SkipWithError("start-up failed");
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelLoad(benchmark::State& state)
{
    if (!s_Started)
    {
        state.SkipWithError("no engine");
        return;
    }
    int32_t level = 1;
    for (auto _ : state)
    {
        startupbundle::LoadLevel("", level);
        level = level == 1 ? 2 : 1;
    }
    state.SetItemsProcessed(state.iterations() * kShape.rootsPerLevel * 4);
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

// The floor: reading the level file's bytes from disk.
void BM_LevelFileRawRead(benchmark::State& state)
{
    const std::string path = DataFolder() + "/level0";
    std::vector<char> buffer(1 << 20);
    for (auto _ : state)
    {
        FILE* file = fopen(path.c_str(), "rb");
        size_t total = 0;
        if (file != nullptr)
        {
            size_t read = 0;
            while ((read = fread(buffer.data(), 1, buffer.size(), file)) > 0)
                total += read;
            fclose(file);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_LevelFileRawRead)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    if (!startupbundle::WriteBundle(DataFolder(), kShape))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (s_Started)
        ShutdownPlayer();
    for (const char* name : {"mainData", "level0", "level1", "sharedassets0.assets", "sharedassets1.assets",
                             "sharedassets2.assets"})
        unlink((DataFolder() + "/" + name).c_str());
    rmdir(DataFolder().c_str());
    return 0;
}
