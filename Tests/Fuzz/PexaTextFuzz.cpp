// libFuzzer target over the UI toolkit's text engine: the bytes give the engine's settings, a bitmap font's
// records (glyph rectangles, offsets, advances and kerning lists of any length and sign, symbols) and a
// UTF-16 text; the text is then stripped, measured, fitted, broken into lines and emitted as geometry, caret
// positions and selection quads. Only managed exceptions may come out, and the colour stack must be empty
// after the emission.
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
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"
#include "Toolkits/UI/Text/PexaText.h"
#include "Toolkits/UI/Text/UIFont.h"

using namespace Orvel;

namespace
{
using managed::Ref;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

UIFont* s_TextFuzzFont = nullptr;

template <class T>
T* CreateTextFuzzObject()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Reads the input front to back; past its end every read gives 0.
struct TextFuzzReader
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

void FillTextFuzzFont(TextFuzzReader& in)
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
        g->channel = in.Byte() % 17;
        if (const int32_t k = in.Byte() % 9)
        {
            g->kerning = managed::New<System::Collections::Generic::List<int32_t>>();
            for (int32_t e = 0; e < k; ++e)
                g->kerning->Add(in.Byte());
        }
        data->glyphList->Add(g);
    }
    s_TextFuzzFont->set_glyphTable(data.Get());
    s_TextFuzzFont->symbolList->Clear();
    for (int32_t n = in.Byte() % 4, i = 0; i < n; ++i)
    {
        Ref<PexaSymbol> s = managed::New<PexaSymbol>();
        char16_t seq[3] = {static_cast<char16_t>(in.Byte()), static_cast<char16_t>(in.Byte()), 0};
        s->sequence = System::String::NewUtf16(seq, 1 + in.Byte() % 2);
        s->spriteName = System::String::New("s");
        s_TextFuzzFont->symbolList->Add(s);
    }
}

void SetTextFuzzSettings(TextFuzzReader& in)
{
    PexaText::ResetSettings();
    PexaText::bitmapSource = s_TextFuzzFont;
    PexaText::nominalSize = in.Byte() % 64;
    PexaText::sizeScale = in.Factor();
    PexaText::densityFactor = in.Factor();
    PexaText::boxWidth = in.Short();
    PexaText::boxHeight = in.Short();
    PexaText::lineLimit = in.Byte() % 5;
    const uint8_t flags = in.Byte();
    PexaText::markupOn = (flags & 1) != 0;
    PexaText::gradientOn = (flags & 2) != 0;
    PexaText::premultiplyAlpha = (flags & 4) != 0;
    PexaText::symbolMode = (flags >> 3) % 3;
    PexaText::lineAlignment = 1 + (flags >> 5) % 4;
    PexaText::charSpacing = static_cast<float>(static_cast<int8_t>(in.Byte()));
    PexaText::lineSpacing = static_cast<float>(static_cast<int8_t>(in.Byte()));
    PexaText::RefreshMetrics(true);
}

void RunTextFuzz(System::String* text)
{
    Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> cols = managed::New<PexaList<Color32>>();
    Ref<PexaList<int32_t>> indices = managed::New<PexaList<int32_t>>();
    Ref<PexaList<Vector3>> caret = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector3>> highlight = managed::New<PexaList<Vector3>>();
    PexaText::StripSymbols(text);
    PexaText::MeasurePrinted(text);
    PexaText::FitOffsetFromEnd(text);
    Ref<System::String> broken;
    for (bool keep : {false, true})
        PexaText::BreakIntoLines(text, broken, keep);
    PexaText::EmitGeometry(broken.Get(), verts.Get(), uvs.Get(), cols.Get());
    if (PexaText::colorStack != nullptr && PexaText::colorStack->size != 0)
        std::abort();
    PexaText::EmitGeometry(text, verts.Get(), nullptr, nullptr);
    PexaText::EmitCharacterPositions(text, verts.Get(), indices.Get());
    PexaText::NearestVertexIndex(verts.Get(), 3.0f, -5.0f);
    const int32_t length = text->get_Length();
    PexaText::EmitCaretAndSelection(text, length / 3, length, caret.Get(), highlight.Get());
    PexaText::EmitCaretAndSelection(text, length, -1, nullptr, highlight.Get());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    namespace fs = std::filesystem;
    const std::string folder = (fs::temp_directory_path() / ("pexa-text-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"))
        std::abort();
    const char* args[] = {""};
    if (!StartScripting(folder.c_str(), folder.c_str(), 1, args))
        std::abort();
    fs::remove_all(folder);
    MonoManager* manager = CreateTextFuzzObject<MonoManager>();
    SetGlobalManager(kMonoManager, manager);
    manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    manager->FinishLoad(0);
    MonoScript* script = CreateMonoScriptForClass(UIFont::Class());
    if (script == nullptr)
        std::abort();
    GameObject* gameObject = CreateTextFuzzObject<GameObject>();
    Transform* transform = CreateTextFuzzObject<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    MonoBehaviour* behaviour = CreateTextFuzzObject<MonoBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    gameObject->AttachComponent(*behaviour);
    s_TextFuzzFont = managed::As<UIFont>(static_cast<System::Object*>(behaviour->GetInstance()));
    if (s_TextFuzzFont == nullptr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TextFuzzReader in{data, size};
    try
    {
        FillTextFuzzFont(in);
        SetTextFuzzSettings(in);
        const size_t rest = (size - std::min(size, in.at)) / 2;
        std::u16string chars(rest, u'\0');
        for (size_t i = 0; i < rest; ++i)
            chars[i] = static_cast<char16_t>(data[in.at + 2 * i] | (data[in.at + 2 * i + 1] << 8));
        RunTextFuzz(System::String::NewUtf16(chars.data(), static_cast<int32_t>(chars.size())).Get());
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
