// libFuzzer target over the UI toolkit's text label: the bytes give a bitmap font's records, the label's
// settings (size, overflow mode, effects, spacing, limits, legacy fields, pivot and box) and a UTF-16 text;
// the label then fits the text, fills its geometry with its effect, and answers the character, word, link
// and caret queries. Only managed exceptions may come out, and the shared work lists must be empty after.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"
#include "Toolkits/UI/Text/PexaText.h"
#include "Toolkits/UI/Text/UIFont.h"
#include "Toolkits/UI/UILabel.h"

using namespace Orvel;

namespace
{
using managed::Ref;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

UIFont* s_LabelFuzzFont = nullptr;
UILabel* s_LabelFuzzLabel = nullptr;

template <class T>
T* CreateLabelFuzzObject()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Reads the input front to back; past its end every read gives 0.
struct LabelFuzzReader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    int16_t Short() { return static_cast<int16_t>(Byte() | (Byte() << 8)); }
    float Factor()
    {
        switch (const uint8_t b = Byte())
        {
        case 0:
            return 0.0f;
        case 1:
            return std::numeric_limits<float>::quiet_NaN();
        case 2:
            return std::numeric_limits<float>::infinity();
        case 3:
            return -1.0f;
        default:
            return static_cast<float>(b) / 64.0f;
        }
    }
};

void FillLabelFuzzFont(LabelFuzzReader& in)
{
    Ref<PexaFontData> data = managed::New<PexaFontData>();
    data->charSize = in.Byte();
    data->textureWidth = in.Short();
    data->textureHeight = in.Short();
    for (int32_t n = in.Byte() % 48, i = 0; i < n; ++i)
    {
        Ref<PexaGlyph> g = managed::New<PexaGlyph>();
        g->index = in.Byte();
        g->x = in.Short();
        g->y = in.Short();
        g->width = in.Short();
        g->height = in.Short();
        g->offsetX = in.Short();
        g->offsetY = in.Short();
        g->advance = in.Short();
        data->glyphList->Add(g);
    }
    s_LabelFuzzFont->set_glyphTable(data.Get());
    s_LabelFuzzFont->symbolList->Clear();
    if (in.Byte() % 2 != 0)
    {
        Ref<PexaSymbol> s = managed::New<PexaSymbol>();
        char16_t seq[2] = {static_cast<char16_t>(in.Byte()), static_cast<char16_t>(in.Byte())};
        s->sequence = System::String::NewUtf16(seq, 2);
        s->spriteName = System::String::New("s");
        s_LabelFuzzFont->symbolList->Add(s);
    }
}

void SetLabelFuzzSettings(LabelFuzzReader& in)
{
    UILabel* label = s_LabelFuzzLabel;
    label->set_bitmapFont(nullptr);
    label->set_bitmapFont(s_LabelFuzzFont);
    label->set_fontSize(in.Short());
    label->set_overflowMethod(static_cast<UILabel::Overflow>(in.Byte() % 4));
    label->set_OutlineStyle(static_cast<PexaTextEffect>(in.Byte() % 3));
    label->set_OutlineOffset(Vector2(in.Factor() * 4.0f, in.Factor() * 4.0f));
    label->set_textAlign(static_cast<PexaTextAlign>(in.Byte() % 6));
    label->set_lineLimit(static_cast<int8_t>(in.Byte()));
    label->set_letterSpacing(static_cast<int8_t>(in.Byte()));
    label->set_lineSpacing(static_cast<int8_t>(in.Byte()));
    const uint8_t flags = in.Byte();
    label->set_AllowMarkup((flags & 1) != 0);
    label->set_UseGradient((flags & 2) != 0);
    label->set_symbolMode((flags >> 2) % 3);
    label->sharpShrinkMode = (flags >> 4) % 3;
    label->legacyLineWidth = in.Short();
    label->legacyLineHeight = in.Short();
    label->pivot = static_cast<PexaWidget::Pivot>(in.Byte() % 10);
    label->width = in.Short();
    label->height = in.Short();
    label->effectiveAlpha = in.Factor();
}

void RunLabelFuzz(System::String* text, LabelFuzzReader& in)
{
    UILabel* label = s_LabelFuzzLabel;
    label->set_text(text);
    Ref<System::String> fitted = label->get_fittedText();
    if (in.Byte() % 2 != 0)
        label->FitText(true, true);
    Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> cols = managed::New<PexaList<Color32>>();
    label->FillGeometry(verts.Get(), uvs.Get(), cols.Get());
    if (verts->size != uvs->size || verts->size != cols->size)
        std::abort();
    const int32_t length = text->get_Length();
    const int32_t index = length > 0 ? in.Byte() % length : 0;
    label->GetCharacterAtPosition(Vector2(static_cast<float>(in.Short()), static_cast<float>(in.Short())));
    label->WordAtIndex(index);
    label->LinkAtIndex(index);
    for (int32_t key : {273, 274, 278, 279})
        label->StepCharacterIndex(index, key);
    Ref<PexaWidgetGeometry> caret = managed::New<PexaWidgetGeometry>();
    Ref<PexaWidgetGeometry> highlight = managed::New<PexaWidgetGeometry>();
    label->BuildCaretGeometry(index, length, caret.Get(), highlight.Get(), OrvelEngine::Color(1.0f, 1.0f, 1.0f, 1.0f),
                              OrvelEngine::Color(0.0f, 0.0f, 1.0f, 0.5f));
    label->FitOffset(text);
    label->SnapToPixels();
    if ((UILabel::scratchVerts != nullptr && UILabel::scratchVerts->size != 0) ||
        (UILabel::scratchIndices != nullptr && UILabel::scratchIndices->size != 0))
        std::abort();
}

// One behaviour of the script class on a new active game object.
System::Object* AddLabelFuzzBehaviour(const managed::ClassRecord* klass)
{
    MonoScript* script = CreateMonoScriptForClass(klass);
    if (script == nullptr)
        std::abort();
    GameObject* gameObject = CreateLabelFuzzObject<GameObject>();
    Transform* transform = CreateLabelFuzzObject<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    MonoBehaviour* behaviour = CreateLabelFuzzObject<MonoBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    gameObject->AttachComponent(*behaviour);
    return static_cast<System::Object*>(behaviour->GetInstance());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    namespace fs = std::filesystem;
    const std::string folder = (fs::temp_directory_path() / ("ui-label-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"))
        std::abort();
    const char* args[] = {""};
    if (!StartScripting(folder.c_str(), folder.c_str(), 1, args))
        std::abort();
    fs::remove_all(folder);
    MonoManager* manager = CreateLabelFuzzObject<MonoManager>();
    SetGlobalManager(kMonoManager, manager);
    manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    manager->FinishLoad(0);
    s_LabelFuzzFont = managed::As<UIFont>(AddLabelFuzzBehaviour(UIFont::Class()));
    s_LabelFuzzLabel = managed::As<UILabel>(AddLabelFuzzBehaviour(UILabel::Class()));
    if (s_LabelFuzzFont == nullptr || s_LabelFuzzLabel == nullptr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LabelFuzzReader in{data, size};
    try
    {
        FillLabelFuzzFont(in);
        SetLabelFuzzSettings(in);
        const size_t rest = (size - std::min(size, in.at)) / 2;
        std::u16string chars(rest, u'\0');
        for (size_t i = 0; i < rest; ++i)
            chars[i] = static_cast<char16_t>(data[in.at + 2 * i] | (data[in.at + 2 * i + 1] << 8));
        in.at += 2 * rest;
        RunLabelFuzz(System::String::NewUtf16(chars.data(), static_cast<int32_t>(chars.size())).Get(), in);
    }
    catch (const managed::ManagedException& exception)
    {
        StopOnMissingEngineCall(exception);
        // the runtime's null and bounds checks: what a script would have raised
    }
    PexaText::ResetSettings();
    EndScriptFuzzInput();
    return 0;
}
