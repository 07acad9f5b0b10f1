// libFuzzer target over the text mesh reader: the input is a text mesh body as stored in a serialized file.
// What was read is finished, rebuilt with a bitmap font (the stored font reference rarely names a live
// object), asked to rebuild again with its stored font, and written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMesh.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
Font* g_TextMeshFuzzFont = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    SetGfxDevice(new RecordingGfxDevice());
    InstallTextGeneratorCacheSlots();
    g_TextMeshFuzzFont =
        static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    g_TextMeshFuzzFont->Reset();
    g_TextMeshFuzzFont->SetFontSize(12);
    g_TextMeshFuzzFont->SetLineSpacing(14.0f);
    for (uint32_t c = 0x20; c < 0x80; ++c)
        g_TextMeshFuzzFont->AddCharacterRecord(Rectf(0, 0, 0.1f, 0.1f), Rectf(0, 0, 6, 9), 7.0f, c, false, 0, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    Object* object = Object::CreateObjectByClassID(TextMesh::kClassID, 0, kMemFont, kCreateObjectDefault);
    if (object == nullptr)
        return 0;
    TextMesh& textMesh = *static_cast<TextMesh*>(object);
    const std::vector<UInt8> body(data, data + size);
    ReadObjectFromMemory(textMesh, body, kNoTransferInstructionFlags);
    textMesh.FinishLoad(1);
    const PPtr<Font> stored = textMesh.GetFontPPtr();
    textMesh.SetFont(PPtr<Font>(g_TextMeshFuzzFont));
    textMesh.RebuildTextMesh();
    textMesh.SetFont(stored);
    textMesh.RebuildTextMesh();
    std::vector<UInt8> written;
    WriteObjectToMemory(textMesh, written, kNoTransferInstructionFlags);
    ClearCachedTextGenerators();
    DeleteObjectImmediately(object);
    return 0;
}
