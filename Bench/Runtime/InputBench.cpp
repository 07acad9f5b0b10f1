// Input costs: the touch frame step against copying the touch table and (the fair floor: the step must take
// every touch's move) against a bare loop moving the same touches and writing their records, native messages
// from four threads against a plain locked vector of strings, and a loopback download against raw libcurl.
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

// Touches in a row across the view, one point apart.
std::vector<host::HostTouch> MakeTouches(int count, const host::TouchView& view)
{
    std::vector<host::HostTouch> touches(static_cast<size_t>(count));
    for (int i = 0; i < count; i++)
    {
        touches[static_cast<size_t>(i)].view = &view;
        touches[static_cast<size_t>(i)].windowLocation = {1.0 + i, 10.0};
    }
    return touches;
}

// Each touch a point down, as the host moves them before a frame.
void MoveAll(std::vector<host::HostTouch>& touches, double time)
{
    for (host::HostTouch& touch : touches)
        touch.MoveTo(touch.windowLocation.x, touch.windowLocation.y + 1.0, host::kHostTouchMoved, time);
}

void BM_TouchFrameStep(benchmark::State& state)
{
    StartEngineOnce();
    const int count = static_cast<int>(state.range(0));
    host::TouchView view(0, 0, 320, 568);
    SetTouchEngineView(&view);
    InitTouchInput();
    std::vector<host::HostTouch> touches = MakeTouches(count, view);
    std::vector<host::HostTouch*> pointers;
    for (host::HostTouch& touch : touches)
        pointers.push_back(&touch);
    const host::HostTouchSet set{pointers.data(), pointers.size()};
    ProcessTouchEvents(set, set);
    UpdateTouchesForFrame();
    InputManager& input = GetInputManager();
    double time = 1.0;
    long mallocs = 0;
    for (auto _ : state)
    {
        time += 0.016;
        MoveAll(touches, time);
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

// What a step cannot do without: each touch moved as the step's benchmark moves it, its window points put into
// the view and onto the screen (now and before), its record written in place (positions, delta, taps, time,
// phase, frame), and the table copied for the frame. No search: touch i has record i.
void BM_TouchMovesWrittenBare(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    host::TouchView view(0, 0, 320, 568);
    std::vector<host::HostTouch> touches = MakeTouches(count, view);
    std::vector<TouchRecord> live(kMaxTouchCount), snapshot(kMaxTouchCount);
    const double width = 640, height = 1136, boundsX = view.Width(), boundsY = view.Height();
    double time = 1.0;
    uint32_t frame = 1;
    for (auto _ : state)
    {
        time += 0.016;
        MoveAll(touches, time);
        for (int i = 0; i < count; i++)
        {
            const host::HostTouch& t = touches[static_cast<size_t>(i)];
            TouchRecord& r = live[static_cast<size_t>(i)];
            const double x = t.windowLocation.x - view.X(), y = t.windowLocation.y - view.Y();
            const double px = t.previousWindowLocation.x - view.X(), py = t.previousWindowLocation.y - view.Y();
            const Vector2f position(float(width * x / boundsX), float(height * (1.0 - y / boundsY)));
            const Vector2f previous(float(width * px / boundsX), float(height * (1.0 - py / boundsY)));
            r.value.pos = position;
            r.value.rawPos = Vector2f(float(x), float(y));
            r.value.deltaPos = Vector2f(position.x - previous.x, position.y - previous.y);
            r.value.tapCount = t.tapCount;
            r.value.deltaTime = float(t.timestamp - double(r.lastTimestamp));
            r.value.phase = t.phase;
            r.updateFrame = frame;
            r.lastTimestamp = float(t.timestamp);
        }
        std::memcpy(snapshot.data(), live.data(), static_cast<size_t>(count) * sizeof(TouchRecord));
        ++frame;
        benchmark::DoNotOptimize(snapshot.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TouchMovesWrittenBare)->Arg(10)->Arg(128);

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
