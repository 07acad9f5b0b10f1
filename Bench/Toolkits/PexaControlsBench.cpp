// The interaction controls' costs against their floors: UIInput.value set to a 1,000-character paste under
// the person-name rule with a byte limit, against a bare loop copying the same UTF-16 units into a string;
// and PexaGrid.Arrange of 500 children, against a bare loop writing the same 500 local positions through the
// same transforms. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaGrid.h"
#include "Toolkits/UI/UIInput.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

constexpr int32_t kPasteLength = 1000;
constexpr int32_t kGridChildren = 500;

pexabench::Engine& ControlsEngine()
{
    static pexabench::Engine engine("pexa-controls-bench");
    return engine;
}

// Words of a name with doubled spaces and capitals the rule mends, a different paste each time.
std::u16string Paste(int32_t round)
{
    std::u16string text;
    const char16_t* word = u"aNNa mARIe  o'neil ";
    for (int32_t i = 0; static_cast<int32_t>(text.size()) < kPasteLength; ++i)
        text += word[i % 19];
    text[0] = static_cast<char16_t>(u'a' + round % 26);
    return text;
}

void BM_InputValuePaste(benchmark::State& state)
{
    ControlsEngine();
    Ref<GameObject> go = managed::New<GameObject>(System::String::New("Field"));
    Ref<UIInput> field = go->AddComponent<UIInput>();
    field->inputRule = PexaInputRule::PersonName;
    field->maxBytes = 900;
    std::vector<Ref<System::String>> pastes;
    for (int32_t i = 0; i < 26; ++i)
    {
        const std::u16string text = Paste(i);
        pastes.push_back(System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size())));
    }
    int32_t round = 0;
    for (auto _ : state)
        field->set_value(pastes[static_cast<size_t>(round++ % 26)].Get());
    benchmark::DoNotOptimize(field->currentValue.Get());
}
BENCHMARK(BM_InputValuePaste);

void BM_InputValuePasteFloor(benchmark::State& state)
{
    std::vector<std::u16string> pastes;
    for (int32_t i = 0; i < 26; ++i)
        pastes.push_back(Paste(i));
    std::u16string copy;
    int32_t round = 0;
    for (auto _ : state)
    {
        const std::u16string& from = pastes[static_cast<size_t>(round++ % 26)];
        copy.clear();
        for (char16_t c : from)
            copy.push_back(c);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_InputValuePasteFloor);

Ref<PexaGrid> GridOfChildren()
{
    Ref<GameObject> go = managed::New<GameObject>(System::String::New("Grid"));
    for (int32_t i = 0; i < kGridChildren; ++i)
    {
        Ref<GameObject> child = managed::New<GameObject>(System::String::New("Cell"));
        child->get_transform()->SetParent(go->get_transform().Get(), false);
    }
    Ref<PexaGrid> grid = go->AddComponent<PexaGrid>();
    grid->perLine = 20;
    grid->cellWidth = 10.0f;
    grid->cellHeight = 10.0f;
    grid->Initialize();
    return grid;
}

void BM_GridArrange(benchmark::State& state)
{
    ControlsEngine();
    Ref<PexaGrid> grid = GridOfChildren();
    for (auto _ : state)
        grid->Arrange();
}
BENCHMARK(BM_GridArrange);

void BM_GridArrangeFloor(benchmark::State& state)
{
    ControlsEngine();
    Ref<PexaGrid> grid = GridOfChildren();
    Ref<Transform> own = grid->get_transform();
    std::vector<Ref<Transform>> children;
    for (int32_t k = 0; k < kGridChildren; ++k)
        children.push_back(own->GetChild(k));
    for (auto _ : state)
        for (int32_t k = 0; k < kGridChildren; ++k)
        {
            Transform* child = children[static_cast<size_t>(k)].Get();
            const float z = child->get_localPosition().z;
            child->set_localPosition(Vector3(10.0f * static_cast<float>(k % 20), -10.0f * static_cast<float>(k / 20), z));
        }
}
BENCHMARK(BM_GridArrangeFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
