// libFuzzer target over the UI toolkit's sprite widget: the bytes give an atlas record (rectangle, borders and
// paddings of any sign and size), the atlas's pixel size, and the widget's kind, fill shape and amount, mirror,
// edge fills, pivot and size; the sprite then resolves, reports its sizes, snaps and fills its geometry. Only
// managed exceptions may come out; the fill must give whole quads, matching lists, and never more quads than
// one sprite's cap. The rest of the bytes drive a texture widget (texture size, pivot, size, uvRect and drawArea),
// whose fill must give one quad of finite positions or none.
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
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTextureWidget.h"

using namespace Orvel;

namespace
{
using managed::Ref;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

PexaAtlas* s_SpriteFuzzAtlas = nullptr;
PexaSprite* s_SpriteFuzzWidget = nullptr;
PexaAtlasSprite* s_SpriteFuzzRecord = nullptr;
PexaTextureWidget* s_TextureFuzzWidget = nullptr;
// Textures of the sizes worth trying (odd, one pixel, wide), and none.
OrvelEngine::Texture2D* s_TextureFuzzTextures[4] = {};

template <class T>
T* CreateSpriteFuzzObject()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// A script component of the class on a new active game object; its managed instance.
System::Object* AddSpriteFuzzComponent(ScriptingClassPtr type)
{
    MonoScript* script = CreateMonoScriptForClass(type);
    if (script == nullptr)
        std::abort();
    GameObject* gameObject = CreateSpriteFuzzObject<GameObject>();
    Transform* transform = CreateSpriteFuzzObject<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    MonoBehaviour* behaviour = CreateSpriteFuzzObject<MonoBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    gameObject->AttachComponent(*behaviour);
    return static_cast<System::Object*>(behaviour->GetInstance());
}

// Reads the input front to back; past its end every read gives 0.
struct SpriteFuzzReader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    int32_t Short() { return static_cast<int16_t>(Byte() | (Byte() << 8)); }
    // Mostly small values, with the extremes a downloaded record can hold.
    int32_t Measure()
    {
        switch (const uint8_t b = Byte())
        {
        case 0:
            return std::numeric_limits<int32_t>::max();
        case 1:
            return std::numeric_limits<int32_t>::min();
        case 2:
            return Short() * 1024;
        default:
            return static_cast<int32_t>(b) - 64;
        }
    }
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
        case 4:
            return 1e-4f;
        default:
            return static_cast<float>(b) / 64.0f;
        }
    }
};

void SetSpriteFuzzRecord(SpriteFuzzReader& in)
{
    // Read in order: argument evaluation order is unspecified.
    int32_t m[12];
    for (int32_t& value : m)
        value = in.Measure();
    PexaAtlasSprite* r = s_SpriteFuzzRecord;
    r->SetRect(m[0], m[1], m[2], m[3]);
    r->SetBorder(m[4], m[5], m[6], m[7]);
    r->SetPadding(m[8], m[9], m[10], m[11]);
    s_SpriteFuzzAtlas->pixelSize = in.Factor();
}

void SetSpriteFuzzWidget(SpriteFuzzReader& in)
{
    PexaSprite* s = s_SpriteFuzzWidget;
    s->set_kind(static_cast<PexaSpriteKind>(in.Byte() % 5));
    s->set_fillShape(static_cast<PexaFillShape>(in.Byte() % 5));
    s->set_fillAmount(in.Factor() - 0.5f);
    const uint8_t flags = in.Byte();
    s->set_invert((flags & 1) != 0);
    s->legacyCenterFlag = (flags & 2) != 0;
    s->mirror = static_cast<PexaMirror>((flags >> 2) % 4);
    s->centerType = static_cast<PexaEdgeFill>(in.Byte() % 3);
    s->leftEdgeType = static_cast<PexaEdgeFill>(in.Byte() % 3);
    s->rightEdgeType = static_cast<PexaEdgeFill>(in.Byte() % 3);
    s->bottomEdgeType = static_cast<PexaEdgeFill>(in.Byte() % 3);
    s->topEdgeType = static_cast<PexaEdgeFill>(in.Byte() % 3);
    s->pivot = static_cast<PexaWidget::Pivot>(in.Byte() % 9);
    // Widget sizes come as stored: huge ones included, which the quad cap must hold.
    s->width = in.Measure();
    s->height = in.Measure();
}

void RunSpriteFuzz()
{
    PexaSprite* s = s_SpriteFuzzWidget;
    // Setting the atlas again after the record changed makes the widget look its sprite up anew.
    s->set_atlas(nullptr);
    s->set_atlas(s_SpriteFuzzAtlas);
    s->ResolveSprite();
    s->get_drawBox();
    s->get_uvExtents();
    s->get_borderInsets();
    s->get_minimumWidth();
    s->get_minimumHeight();
    Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> cols = managed::New<PexaList<Color32>>();
    s->FillGeometry(verts.Get(), uvs.Get(), cols.Get());
    const int32_t n = verts->size;
    if (n % 4 != 0 || uvs->size != n || cols->size != n || n > 4 * PexaSprite::kQuadLimit)
        std::abort();
    s->SnapToPixels();
}
void RunTextureWidgetFuzz(SpriteFuzzReader& in)
{
    PexaTextureWidget* w = s_TextureFuzzWidget;
    w->set_mainTexture(s_TextureFuzzTextures[in.Byte() % 4]);
    w->pivot = static_cast<PexaWidget::Pivot>(in.Byte() % 9);
    w->width = in.Measure();
    w->height = in.Measure();
    float r[8];
    for (float& value : r)
        value = in.Factor() - 1.0f;
    w->set_uvRect(OrvelEngine::Rect(r[0], r[1], r[2], r[3]));
    w->drawArea = OrvelEngine::Vector4(r[4], r[5], r[6], r[7]);
    Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> cols = managed::New<PexaList<Color32>>();
    w->FillGeometry(verts.Get(), uvs.Get(), cols.Get());
    const int32_t n = verts->size;
    if ((n != 0 && n != 4) || uvs->size != n || cols->size != n)
        std::abort();
    for (int32_t i = 0; i < n; ++i)
    {
        const Vector3 p = verts->buffer->Data()[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            std::abort();
    }
    w->SnapToPixels();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    SetGfxDevice(new RecordingGfxDevice());
    namespace fs = std::filesystem;
    const std::string folder = (fs::temp_directory_path() / ("pexa-sprite-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"))
        std::abort();
    const char* args[] = {""};
    if (!StartScripting(folder.c_str(), folder.c_str(), 1, args))
        std::abort();
    fs::remove_all(folder);
    MonoManager* manager = CreateSpriteFuzzObject<MonoManager>();
    SetGlobalManager(kMonoManager, manager);
    manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    manager->FinishLoad(0);

    // A 64 x 64 texture behind the atlas, so the tiled fills have a tile size to work from.
    Shader* shader = CreateSpriteFuzzObject<Shader>();
    shader->SetScriptAndReparse("Shader \"Fuzz/PexaSprite\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                                "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }");
    Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(shader)));
    Ref<OrvelEngine::Material> material = managed::New<OrvelEngine::Material>(script.Get());
    Ref<OrvelEngine::Texture2D> texture = managed::New<OrvelEngine::Texture2D>(64, 64);
    material->set_mainTexture(texture.Get());

    s_SpriteFuzzAtlas = managed::As<PexaAtlas>(AddSpriteFuzzComponent(PexaAtlas::Class()));
    s_SpriteFuzzWidget = managed::As<PexaSprite>(AddSpriteFuzzComponent(PexaSprite::Class()));
    if (s_SpriteFuzzAtlas == nullptr || s_SpriteFuzzWidget == nullptr)
        std::abort();
    s_SpriteFuzzAtlas->material = material;
    Ref<PexaAtlasSprite> record = managed::New<PexaAtlasSprite>();
    record->name = System::String::New("s");
    s_SpriteFuzzAtlas->spriteList->Add(record);
    s_SpriteFuzzRecord = record.Get();
    Ref<System::String> name = System::String::New("s");
    s_SpriteFuzzWidget->set_spriteName(name.Get());

    s_TextureFuzzWidget = managed::As<PexaTextureWidget>(AddSpriteFuzzComponent(PexaTextureWidget::Class()));
    if (s_TextureFuzzWidget == nullptr)
        std::abort();
    const int32_t sizes[3][2] = {{101, 64}, {1, 1}, {4096, 3}};
    for (int i = 0; i < 3; ++i)
    {
        Ref<OrvelEngine::Texture2D> made = managed::New<OrvelEngine::Texture2D>(sizes[i][0], sizes[i][1]);
        s_TextureFuzzTextures[i] = made.Get();
        made->Retain();  // kept for the whole run
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    SpriteFuzzReader in{data, size};
    try
    {
        SetSpriteFuzzRecord(in);
        SetSpriteFuzzWidget(in);
        RunSpriteFuzz();
    }
    catch (const managed::ManagedException& exception)
    {
        StopOnMissingEngineCall(exception);
    }
    try
    {
        RunTextureWidgetFuzz(in);
    }
    catch (const managed::ManagedException& exception)
    {
        StopOnMissingEngineCall(exception);
        // the runtime's null and bounds checks: what a script would have raised
    }
    EndScriptFuzzInput();
    return 0;
}
