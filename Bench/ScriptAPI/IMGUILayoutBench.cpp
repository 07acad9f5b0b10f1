// The automatic layout's own cost: a layout event and a repaint of N laid-out buttons in rows of ten inside a
// column (cells recorded, measured, placed, then read back) against the same N buttons at fixed rectangles in the
// same two events, for N = 50, 200 and 800 (the cost per control should stay flat); and 1,000 single characters
// typed through TextEditState.InsertOverSelection against std::u16string::insert of the same characters.
#include <benchmark/benchmark.h>

#include <string>

#include "Bench/BenchMain.h"
#include "Bench/ScriptBenchEngine.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/TextEditState.h"

namespace
{
constexpr int kPerRow = 10;

void StartEngineOnce()
{
    static const bool started = [] {
        StartScriptBenchEngine("imgui-layout-bench", {"OrvelEngine.dll", "Assembly-CSharp.dll"});
        return true;
    }();
    (void)started;
}

// One pass of the given event type, as the engine frames one: the scripts' master event is current and the
// native GUI reads the same record.
struct EventPass
{
    ControlIdList list;
    explicit EventPass(int type)
    {
        OrvelEngine::Event::Internal_MakeMasterEventCurrent();
        managed::Ref<OrvelEngine::Event> current = OrvelEngine::Event::CurrentEvent();
        current->set_type(OrvelEngine::EventType(type));
        GetGUIState().BeginPass(list);
    }
    ~EventPass() { GetGUIState().EndPass(); }
};

void LaidOutButtons(int count, OrvelEngine::GUIContent* content, OrvelEngine::GUIStyle* style)
{
    using OrvelEngine::GUILayout;
    using OrvelEngine::GUILayoutUtility;
    GUILayoutUtility::BeginPass(1);
    GUILayout::BeginVertical(nullptr);
    for (int i = 0; i < count; i += kPerRow)
    {
        GUILayout::BeginHorizontal(nullptr);
        for (int j = i; j < i + kPerRow && j < count; ++j)
        {
            const OrvelEngine::Rect at = GUILayoutUtility::ReserveRect(content, style, nullptr);
            OrvelEngine::GUI::Button(at, content, style);
        }
        GUILayout::EndHorizontal();
    }
    GUILayout::EndVertical();
}

void BM_LaidOutButtonsLayoutAndRepaint(benchmark::State& state)
{
    StartEngineOnce();
    const int count = int(state.range(0));
    managed::Ref<OrvelEngine::GUIStyle> style = managed::New<OrvelEngine::GUIStyle>();
    managed::Ref<OrvelEngine::GUIContent> content = managed::New<OrvelEngine::GUIContent>(ORVEL_STR("Add"));
    for (auto _ : state)
    {
        {
            EventPass layout{kInputEventLayout};
            LaidOutButtons(count, content, style);
            OrvelEngine::GUILayoutUtility::LayoutPass();
        }
        EventPass repaint{kInputEventRepaint};
        LaidOutButtons(count, content, style);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LaidOutButtonsLayoutAndRepaint)->Arg(50)->Arg(200)->Arg(800);

void BM_FixedRectButtonsLayoutAndRepaint(benchmark::State& state)
{
    StartEngineOnce();
    const int count = int(state.range(0));
    managed::Ref<OrvelEngine::GUIStyle> style = managed::New<OrvelEngine::GUIStyle>();
    managed::Ref<OrvelEngine::GUIContent> content = managed::New<OrvelEngine::GUIContent>(ORVEL_STR("Add"));
    const auto buttons = [&] {
        for (int i = 0; i < count; ++i)
            OrvelEngine::GUI::Button(OrvelEngine::Rect(float(i % kPerRow) * 40.0f, float(i / kPerRow) * 20.0f, 38.0f,
                                                       18.0f),
                                     content, style);
    };
    for (auto _ : state)
    {
        {
            EventPass layout{kInputEventLayout};
            buttons();
        }
        EventPass repaint{kInputEventRepaint};
        buttons();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FixedRectButtonsLayoutAndRepaint)->Arg(50)->Arg(200)->Arg(800);

void BM_InsertOverSelectionOfAThousandCharacters(benchmark::State& state)
{
    StartEngineOnce();
    managed::Ref<System::String> letter = ORVEL_STR("a");
    for (auto _ : state)
    {
        managed::Ref<OrvelEngine::TextEditState> editor = managed::New<OrvelEngine::TextEditState>();
        for (int i = 0; i < 1000; ++i)
            editor->InsertOverSelection(letter);
        benchmark::DoNotOptimize(editor->pos);
    }
}
BENCHMARK(BM_InsertOverSelectionOfAThousandCharacters);

void BM_U16StringInsertOfAThousandCharacters_Floor(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::u16string text;
        size_t cursor = 0;
        for (int i = 0; i < 1000; ++i)
            text.insert(cursor++, 1, u'a');
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_U16StringInsertOfAThousandCharacters_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();
