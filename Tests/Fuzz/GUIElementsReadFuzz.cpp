// libFuzzer target over the screen GUI's readers: the first byte picks a GUIText, a GUITexture or a GUILayer, the
// rest is its body as stored in a serialized file. What was read is finished, placed on a game object, measured,
// drawn on the recording device (a text with its stored font and with a bitmap font, a picture with its stored
// texture and with a small one of our own, through the GUI texture drawer with the stored borders), hit-tested
// and written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/GUIElements.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/GameObjectWithTransform.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
Font* g_GUIFuzzFont = nullptr;
Texture2D* g_GUIFuzzTexture = nullptr;
Orvel::Material* g_GUIFuzzMaterial = nullptr;
const Rectf kGUIFuzzCamera(0, 0, 320, 240);

// The borders of the drawer's nine-slice come from the input's last byte.
void MeasureAndDraw(GUIElement& element, uint8_t borders)
{
    const Rectf rect = element.GetElementRect(kGUIFuzzCamera);
    element.Draw(kGUIFuzzCamera);
    element.HitTest(Vector2f(160, 120), kGUIFuzzCamera);
    DrawGUITexture(rect, g_GUIFuzzTexture, borders & 3, (borders >> 2) & 7, (borders >> 5) & 7, borders % 5,
                   ColorRGBA32(255, 255, 255, 255), g_GUIFuzzMaterial);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    SetGfxDevice(new RecordingGfxDevice());
    InstallTextGeneratorCacheSlots();
    g_GUIFuzzFont = static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    g_GUIFuzzFont->Reset();
    g_GUIFuzzFont->SetFontSize(12);
    g_GUIFuzzFont->SetLineSpacing(14.0f);
    for (uint32_t c = 0x20; c < 0x80; ++c)
        g_GUIFuzzFont->AddCharacterRecord(Rectf(0, 0, 0.1f, 0.1f), Rectf(0, 0, 6, 9), 7.0f, c, false, 0, 0);
    g_GUIFuzzTexture = static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    g_GUIFuzzTexture->Reset();
    g_GUIFuzzTexture->InitTexture(8, 8, kTexFormatRGBA32);
    g_GUIFuzzTexture->Apply(false, false);
    g_GUIFuzzMaterial = Orvel::Material::CreateMaterial(Shader::GetErrorShader(), 13);
    g_GUIFuzzFont->SetMaterial(PPtr<Orvel::Material>(g_GUIFuzzMaterial));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    if (size == 0)
        return 0;
    static const int32_t kClasses[3] = {GUIText::kClassID, GUITexture::kClassID, GUILayer::kClassID};
    const int32_t classID = kClasses[data[0] % 3];
    Orvel::GameObject* gameObject = NewGameObjectWithTransform();
    Orvel::Transform* transform = gameObject->GetTransform();
    Object* object = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    auto* behaviour = static_cast<Orvel::Behaviour*>(object);
    const std::vector<UInt8> body(data + 1, data + size);
    ReadObjectFromMemory(*object, body, kNoTransferInstructionFlags);
    gameObject->AttachComponent(*behaviour);
    transform->SetPosition(Vector3f(float(size % 7) / 6.0f, float(size % 5) / 4.0f, float(size % 3)));
    object->FinishLoad(1);
    gameObject->SetActive(true);
    if (classID == GUIText::kClassID)
    {
        auto& text = *static_cast<GUIText*>(object);
        MeasureAndDraw(text, data[size - 1]);
        text.SetFont(g_GUIFuzzFont);
        MeasureAndDraw(text, data[size - 1]);
    }
    else if (classID == GUITexture::kClassID)
    {
        auto& picture = *static_cast<GUITexture*>(object);
        MeasureAndDraw(picture, data[size - 1]);
        picture.SetTexture(g_GUIFuzzTexture);
        MeasureAndDraw(picture, data[size - 1]);
    }
    else
    {
        auto& layer = *static_cast<GUILayer*>(object);
        layer.Render();
        layer.HitTest(Vector2f(10, 10));
    }
    std::vector<UInt8> written;
    WriteObjectToMemory(*object, written, kNoTransferInstructionFlags);
    ClearCachedTextGenerators();
    Orvel::DestroyGameObjectHierarchy(*gameObject);
    return 0;
}
