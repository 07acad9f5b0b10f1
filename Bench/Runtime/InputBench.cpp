// Input costs: the touch frame step against copying the touch table, native messages from four
// threads against a plain locked vector of strings, and a loopback download against raw libcurl.
// Allocations are counted by wrapping malloc (Release builds without sanitizers).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Host/HostTouch.h"
#include "Platform/Host/HostURLConnection.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/ScriptMessageQueue.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Support/LoopbackHttpPeer.h"

namespace
{
std::atomic<long> s_Mallocs{0};
} // namespace

extern "C" void* __libc_malloc(size_t size);
extern "C" void* malloc(size_t size)
{
    s_Mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

namespace
{
void StartEngineOnce()
{
    static bool started = [] {
        StartEngineForTests();
        Object* input = Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        SetGlobalManager(kInputManager, input);
        return true;
    }();
    (void)started;
}

void BM_TouchFrameStep(benchmark::State& state)
{
    StartEngineOnce();
    const int count = static_cast<int>(state.range(0));
    host::TouchView view(0, 0, 320, 568);
    SetTouchEngineView(&view);
    InitTouchInput();
    std::vector<host::HostTouch> touches(static_cast<size_t>(count));
    std::vector<host::HostTouch*> pointers;
    for (int i = 0; i < count; i++)
    {
        touches[static_cast<size_t>(i)].view = &view;
        touches[static_cast<size_t>(i)].windowLocation = {1.0 + i, 10.0};
        pointers.push_back(&touches[static_cast<size_t>(i)]);
    }
    const host::HostTouchSet set{pointers.data(), pointers.size()};
    ProcessTouchEvents(set, set);
    UpdateTouchesForFrame();
    InputManager& input = GetInputManager();
    double time = 1.0;
    long mallocs = 0;
    for (auto _ : state)
    {
        time += 0.016;
        for (host::HostTouch& touch : touches)
            touch.MoveTo(touch.windowLocation.x, touch.windowLocation.y + 1.0, host::kHostTouchMoved, time);
        const long before = s_Mallocs.load(std::memory_order_relaxed);
        ProcessTouchEvents(set, set);
        UpdateTouchesForFrame();
        mallocs += s_Mallocs.load(std::memory_order_relaxed) - before;
        GetInputEventQueue().Clear();
        input.ClearFrameInput();
    }
    state.counters["allocations"] = static_cast<double>(mallocs);
    SetTouchEngineView(nullptr);
}
BENCHMARK(BM_TouchFrameStep)->Arg(10)->Arg(128);

void BM_TouchTableMemcpy(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(state.range(0));
    std::vector<TouchRecord> live(kMaxTouchCount), snapshot(kMaxTouchCount);
    for (auto _ : state)
    {
        std::memcpy(snapshot.data(), live.data(), count * sizeof(TouchRecord));
        benchmark::DoNotOptimize(snapshot.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TouchTableMemcpy)->Arg(10)->Arg(128);

constexpr int kSendIterations = 200000;

void BM_OrvelSendMessage(benchmark::State& state)
{
    for (auto _ : state)
        OrvelSendMessage("StoreListener", "OnPurchaseSucceeded", "com.example.gems.pack100");
    if (state.thread_index() == 0)
        state.counters["queued"] = static_cast<double>(GetScriptMessageQueue().GetCountForTests());
}
BENCHMARK(BM_OrvelSendMessage)->Threads(4)->Iterations(kSendIterations)->UseRealTime()->Teardown([](const benchmark::State&) {
    GetScriptMessageQueue().Drain([](ScriptMessageQueue&, size_t, void*) {}, nullptr);
});

std::mutex s_PlainMutex;
std::vector<std::string> s_PlainQueue;

void BM_MutexVectorString(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::lock_guard<std::mutex> lock(s_PlainMutex);
        s_PlainQueue.emplace_back("StoreListener");
        s_PlainQueue.emplace_back("OnPurchaseSucceeded");
        s_PlainQueue.emplace_back("com.example.gems.pack100");
    }
}
BENCHMARK(BM_MutexVectorString)->Threads(4)->Iterations(kSendIterations)->UseRealTime()->Teardown([](const benchmark::State&) {
    std::vector<std::string>().swap(s_PlainQueue);
});

constexpr size_t kDownloadBytes = 64u << 20;

LoopbackHttpPeer& Peer()
{
    static LoopbackHttpPeer* peer = new LoopbackHttpPeer(
        [](const HttpPeerRequest&) {
            static const std::string body(kDownloadBytes, 'd');
            HttpPeerResponse response;
            response.body = body;
            response.close = true;
            return response;
        },
        600.0);
    return *peer;
}

bool IsDone(void* www) { return static_cast<WWW*>(www)->IsDone(); }

void BM_WWWDownload64MiB(benchmark::State& state)
{
    const std::string url = Peer().URL("/big");
    for (auto _ : state)
    {
        WWW* www = WWW::Create(url.c_str(), nullptr, 0, {});
        host::WaitForURLConnections(&IsDone, www, 120.0);
        if (www->GetSize() != static_cast<int32_t>(kDownloadBytes))
            state.SkipWithError("short download");
        www->Release();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBytes));
}
BENCHMARK(BM_WWWDownload64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

size_t AppendToVector(char* data, size_t size, size_t count, void* user)
{
    auto& out = *static_cast<std::vector<char>*>(user);
    out.insert(out.end(), data, data + size * count);
    return size * count;
}

void BM_RawCurlDownload64MiB(benchmark::State& state)
{
    const std::string url = Peer().URL("/big");
    for (auto _ : state)
    {
        std::vector<char> body;
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendToVector);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        if (body.size() != kDownloadBytes)
            state.SkipWithError("short download");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBytes));
}
BENCHMARK(BM_RawCurlDownload64MiB)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
