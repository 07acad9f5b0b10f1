// libFuzzer target over immediate-mode GUI styles: the first byte picks the content (text, image, both or none) and
// the flags, the rest is a style as the script-field reader stores it. The style is drawn (plain, for a control,
// on and off) in a repaint pass on the recording device, and measured (size, height, widths, cursor, line
// height), with references that may name the fixture's font and texture, objects of another class, or nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
Font* g_StyleFuzzFont = nullptr;
Texture2D* g_StyleFuzzTexture = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    SetGfxDevice(new RecordingGfxDevice());
    InstallTextGeneratorCacheSlots();
    g_StyleFuzzFont = static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    g_StyleFuzzFont->Reset();
    g_StyleFuzzFont->SetFontSize(12);
    g_StyleFuzzFont->SetLineSpacing(14.0f);
    for (uint32_t c = 0x20; c < 0x80; ++c)
        g_StyleFuzzFont->AddCharacterRecord(Rectf(0, 0, 0.1f, 0.1f), Rectf(0, 0, 6, 9), 7.0f, c, false, 0, 0);
    g_StyleFuzzTexture = static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    g_StyleFuzzTexture->Reset();
    g_StyleFuzzTexture->InitTexture(16, 8, kTexFormatRGBA32);
    g_StyleFuzzTexture->Apply(false, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const std::vector<uint8_t> bytes(data + 1, data + size);
    GUIStyle style;
    {
        MemoryCacheReader source(bytes);
        BinaryReadTransfer reader;
        reader.GetCacheReader().InitRead(source, 0, bytes.size());
        style.Transfer(reader);
        reader.GetCacheReader().End();
    }
    // Stored references are instance IDs here: point some at the fixtures (a texture as a font is refused).
    if (choice & 0x10)
        style.m_Font.SetInstanceID(g_StyleFuzzFont->GetInstanceID());
    if (choice & 0x20)
        style.m_States[choice & 7].m_Background.SetInstanceID(g_StyleFuzzTexture->GetInstanceID());
    if (choice & 0x40)
        style.m_Font.SetInstanceID(g_StyleFuzzTexture->GetInstanceID());

    GUIContent content;
    if (choice & 1)
        content.text = UTF16String("Fuzz <b>GUI</b>\ttext\nline two");
    if (choice & 2)
        content.image = g_StyleFuzzTexture->GetInstanceID();

    GUIState& state = GetGUIState();
    InputEvent& event = *state.event;
    event.type = kInputEventRepaint;
    event.mousePosition = Vector2f(float(choice), float(size % 97));
    state.clip.BeginPass(event);
    const Rectf rect(float(choice % 13) - 3.0f, float(size % 17), float(size % 211), float(choice % 53));
    style.Draw(state, rect, content, (choice & 4) != 0, (choice & 8) != 0, (choice & 0x80) != 0, (choice & 2) != 0);
    style.DrawForControl(state, rect, content, int32_t(size), (choice & 0x80) != 0);
    volatile float sink = style.CalcSize(state, content).x + style.CalcHeight(state, content, rect.width) +
                          style.CalcMinMaxWidth(state, content).y +
                          style.GetCursorPixelPosition(state, rect, content, int32_t(size % 40) - 5).x +
                          style.GetLineHeight();
    (void)sink;
    state.clip.EndPass(event);
    ClearCachedTextGenerators();
    return 0;
}
