// libFuzzer target over the font reader: the input is a font body as stored in a serialized file. What was
// read is finished (a dynamic font's embedded bytes reach FreeType), asked for characters from the input's last
// bytes on a texture of its own, looked up and written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Host/DeviceProfile.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
Texture2D* g_FontTexture = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    // No system fonts: the faces come from the input alone.
    host::DeviceProfile profile = host::GetDeviceProfile();
    profile.fontFolders.clear();
    profile.fontCatalogue.clear();
    host::SetDeviceProfile(profile);
    SetGfxDevice(new RecordingGfxDevice());
    g_FontTexture = static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    Object* object = Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault);
    if (object == nullptr)
        return 0;
    Font& font = *static_cast<Font*>(object);
    const std::vector<UInt8> body(data, data + size);
    ReadObjectFromMemory(font, body, kNoTransferInstructionFlags);
    font.SetTexture(PPtr<Texture>(g_FontTexture));
    font.FinishLoad(1);

    std::vector<uint16_t> text;
    for (size_t i = size > 8 ? size - 8 : 0; i < size; ++i)
        text.push_back(uint16_t(data[i] | (i % 3 == 0 ? 0x0400 : 0)));
    FormatTag bold;
    bold.start = 2;
    bold.length = 1;
    bold.flags = kFormatTagBold | kFormatTagSize;
    bold.size = size > 0 ? data[0] : 0;
    font.CacheCharactersForText(text.data(), int(text.size()), 0, 0, {bold});
    for (uint16_t c : text)
    {
        Rectf vert, uv;
        bool flipped = false;
        font.HasCharacter(c);
        font.GetCharacterRenderInfo(c, 0, 0, vert, uv, flipped);
        font.GetCharacterWidth(c);
    }
    font.GetLineSpacing(12);
    std::vector<UInt8> written;
    WriteObjectToMemory(font, written, kNoTransferInstructionFlags);
    DeleteObjectImmediately(object);
    return 0;
}
