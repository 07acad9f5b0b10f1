// The automatic layout's own cost: a layout event and a repaint of N laid-out buttons in rows of ten inside a
// column (cells recorded, measured, placed, then read back) against the same N buttons at fixed rectangles in the
// same two events, for N = 50, 200 and 800 (the cost per control should stay flat); and 1,000 single characters
// typed through TextEditState.InsertOverSelection against std::u16string::insert of the same characters, and
// against the fair floor of what each insert must do: a new text (the script string is immutable) and one pass
// over it for the cursor's place, the width and the line count. The built-in font is installed from the sample
// data, as the player has it, so the text is measured for real.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "Tests/Support/SampleDataResources.h"

namespace
{
constexpr int kPerRow = 10;

void StartEngineOnce()
{
    static const bool started = [] {
        StartScriptBenchEngine("imgui-layout-bench", {"OrvelEngine.dll", "Assembly-CSharp.dll"});
        static SampleDataResources resources;
        SampleDataResources::WriteBundle();
        if (SampleDataResources::Written())
            resources.Install();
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
        editor->position = OrvelEngine::Rect(0, 0, 300, 24);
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

// Each insert makes a new text of the old one's two halves and the letter, then walks it once: the cursor's x
// (the advances before it), the width (all advances) and the lines (for the height).
void BM_NewTextAndOneMeasuringPassPerCharacter_FairFloor(benchmark::State& state)
{
    float advances[128];
    for (int c = 0; c < 128; ++c)
        advances[c] = 5.0f + float(c % 7);
    for (auto _ : state)
    {
        std::u16string text;
        size_t cursor = 0;
        float scroll = 0.0f;
        for (int i = 0; i < 1000; ++i)
        {
            std::u16string joined;
            joined.reserve(text.size() + 1);
            joined.append(text, 0, cursor).append(1, u'a').append(text, cursor, std::u16string::npos);
            text.swap(joined);
            ++cursor;
            float x = 0.0f, cursorX = 0.0f, width = 0.0f;
            int lines = 1;
            for (size_t k = 0; k < text.size(); ++k)
            {
                if (k == cursor)
                    cursorX = x;
                const char16_t c = text[k];
                if (c == u'\n')
                {
                    ++lines;
                    width = std::max(width, x);
                    x = 0.0f;
                }
                else
                    x += advances[c & 127];
            }
            width = std::max(width, x);
            if (cursor == text.size())
                cursorX = x;
            if (width >= 300.0f && cursorX + 1.0f > scroll + 300.0f)
                scroll = cursorX - 300.0f;
            benchmark::DoNotOptimize(lines);
        }
        benchmark::DoNotOptimize(scroll);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_NewTextAndOneMeasuringPassPerCharacter_FairFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
