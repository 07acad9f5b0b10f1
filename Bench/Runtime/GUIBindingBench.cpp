// The GUI's script bodies against their floors: an event's filtered type through its registered body against a
// bare read of the record's type, and a style's size of a content through its body (the content converted
// from the script object each call) against the style code measuring the converted content directly.
#include <benchmark/benchmark.h>

#include "Bench/EngineBenchMain.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/String.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/Utilities/InputEvent.h"

class GUIBenchRecordOwner : public System::Object
{
    ORVEL_CLASS(GUIBenchRecordOwner)
public:
    ORVEL_DECLARE_FIELD(m_Ptr, void*);
};
class GUIBenchContent : public System::Object
{
    ORVEL_CLASS(GUIBenchContent)
public:
    ORVEL_DECLARE_FIELD(m_Text, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_Image, managed::Ref<System::Object>);
};
ORVEL_DEFINE_CLASS(GUIBenchRecordOwner, System::Object, "Assembly-CSharp.dll", "", "GUIBenchRecordOwner") {}
ORVEL_DEFINE_CLASS(GUIBenchContent, System::Object, "Assembly-CSharp.dll", "", "GUIBenchContent") {}

namespace
{
template <typename F>
F GUIBenchBody(const char* name)
{
    return reinterpret_cast<F>(const_cast<void*>(managed::ResolveInternalCall(name)));
}

void BM_EventGetType_Body(benchmark::State& state)
{
    InputEvent record;
    record.type = 4;
    managed::Ref<GUIBenchRecordOwner> event = managed::New<GUIBenchRecordOwner>();
    event->m_Ptr = &record;
    const auto getType = GUIBenchBody<int32_t (*)(System::Object*)>("OrvelEngine.Event::get_type");
    for (auto _ : state)
        benchmark::DoNotOptimize(getType(event.Get()));
    event->m_Ptr = nullptr;
}
BENCHMARK(BM_EventGetType_Body);

void BM_EventGetType_RecordReadFloor(benchmark::State& state)
{
    InputEvent record;
    record.type = 4;
    InputEvent* volatile at = &record;
    for (auto _ : state)
        benchmark::DoNotOptimize(at->type);
}
BENCHMARK(BM_EventGetType_RecordReadFloor);

void BM_StyleCalcSize_Body(benchmark::State& state)
{
    GUIStyle style;
    managed::Ref<GUIBenchContent> content = managed::New<GUIBenchContent>();
    content->m_Text = System::String::New("Taps: 12");
    const auto calcSize =
        GUIBenchBody<void (*)(void*, System::Object*, Vector2f*)>("OrvelEngine.GUIStyle::Internal_CalcSize");
    Vector2f size;
    for (auto _ : state)
    {
        calcSize(&style, content.Get(), &size);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(BM_StyleCalcSize_Body);

void BM_StyleCalcSize_NativeFloor(benchmark::State& state)
{
    GUIStyle style;
    managed::Ref<GUIBenchContent> content = managed::New<GUIBenchContent>();
    content->m_Text = System::String::New("Taps: 12");
    const GUIContent converted = GUIContent::FromManagedTemp(content.Get());
    GUIState& gui = GetGUIState();
    for (auto _ : state)
        benchmark::DoNotOptimize(style.CalcSize(gui, converted));
}
BENCHMARK(BM_StyleCalcSize_NativeFloor);
} // namespace

ORVEL_ENGINE_BENCHMARK_MAIN();
