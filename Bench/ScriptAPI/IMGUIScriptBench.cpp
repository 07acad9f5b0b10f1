// The immediate-mode GUI's script side against its native floor: one GUI pass of 100 script buttons (the
// content-and-style form, no layout) against 100 native GUIState::DoButton calls in the same pass, and keyboard
// events from the 49 key names of the key-string table against std::unordered_map lookups of the same strings.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/ScriptBenchEngine.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"

namespace
{
constexpr int kButtons = 100;

// The 49 names of the key-string table, in its row order.
const char* const kKeyNames[] = {
    "[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]", "[.]", "[/]", "[-]", "[+]", "[=]",
    "equals", "[enter]", "up", "down", "left", "right", "insert", "home", "end", "pgdown", "page up", "pgup",
    "page down", "backspace", "delete", "tab", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11",
    "f12", "f13", "f14", "f15", "escape", "return", "space",
};

void StartEngineOnce()
{
    static const bool started = [] {
        StartScriptBenchEngine("imgui-script-bench", {"OrvelEngine.dll", "Assembly-CSharp.dll"});
        return true;
    }();
    (void)started;
}

// A pass over a layout event (nothing draws), as the engine frames one.
struct PassScope
{
    ControlIdList list;
    InputEvent event;
    PassScope()
    {
        GUIState& state = GetGUIState();
        event.type = kInputEventLayout;
        state.SetEventPointer(&event);
        state.BeginPass(list);
    }
    ~PassScope() { GetGUIState().EndPass(); }
};

void BM_ScriptGUIPassOfAHundredButtons(benchmark::State& state)
{
    StartEngineOnce();
    managed::Ref<OrvelEngine::GUIStyle> style = managed::New<OrvelEngine::GUIStyle>();
    managed::Ref<OrvelEngine::GUIContent> content = managed::New<OrvelEngine::GUIContent>(ORVEL_STR("Add"));
    int clicks = 0;
    for (auto _ : state)
    {
        PassScope pass;
        for (int i = 0; i < kButtons; ++i)
            clicks += OrvelEngine::GUI::Button(OrvelEngine::Rect(0.0f, float(i) * 20.0f, 80.0f, 18.0f), content, style) ? 1 : 0;
    }
    benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_ScriptGUIPassOfAHundredButtons);

void BM_NativeHundredDoButtonCalls(benchmark::State& state)
{
    StartEngineOnce();
    ::GUIStyle style;
    ::GUIContent content;
    int clicks = 0;
    for (auto _ : state)
    {
        PassScope pass;
        GUIState& gui = GetGUIState();
        for (int i = 0; i < kButtons; ++i)
            clicks += gui.DoButton(Rectf(0.0f, float(i) * 20.0f, 80.0f, 18.0f), &content, &style) ? 1 : 0;
    }
    benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_NativeHundredDoButtonCalls);

void BM_ScriptFromKeyStringOverTheTable(benchmark::State& state)
{
    StartEngineOnce();
    std::vector<managed::Ref<System::String>> names;
    for (const char* name : kKeyNames)
        names.push_back(System::String::New(name));
    int32_t codes = 0;
    for (auto _ : state)
        for (const managed::Ref<System::String>& name : names)
        {
            managed::Ref<OrvelEngine::Event> event = OrvelEngine::Event::FromKeyString(name);
            codes += int32_t(event->get_keyCode());
        }
    benchmark::DoNotOptimize(codes);
}
BENCHMARK(BM_ScriptFromKeyStringOverTheTable);

void BM_UnorderedMapLookupsOfTheKeyNames(benchmark::State& state)
{
    std::unordered_map<std::string, int32_t> table;
    for (int32_t row = 0; row < int32_t(std::size(kKeyNames)); ++row)
        table.emplace(kKeyNames[row], row);
    std::vector<std::string> names(std::begin(kKeyNames), std::end(kKeyNames));
    int32_t rows = 0;
    for (auto _ : state)
        for (const std::string& name : names)
        {
            const auto found = table.find(name);
            rows += found != table.end() ? found->second : -1;
        }
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_UnorderedMapLookupsOfTheKeyNames);
} // namespace

ORVEL_BENCHMARK_MAIN();
