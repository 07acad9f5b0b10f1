#include "Tests/Toolkits/Skrimkit/UI/SkrimUITextFixture.h"

#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Settings/skrimUpdateManager.h"

namespace skrimuitest
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimFontData;
using Skrimkit::skrimFontGlyph;
using Skrimkit::skrimTextMesh;
using Skrimkit::skrimUpdateManager;

void SkrimUITextTest::SetUp()
{
    SetGfxDevice(&device);
    SkrimUITest::SetUp();
    Orvel::MonoBehaviour* manager = AddScript(skrimUpdateManager::Class(), "Update Manager");
    skrimUpdateManager::instance = Ref<skrimUpdateManager>(static_cast<skrimUpdateManager*>(manager->GetInstance()));
    Orvel::MonoBehaviour* behaviour = AddScript(skrimFontData::Class(), "Font");
    font = Ref<skrimFontData>(static_cast<skrimFontData*>(behaviour->GetInstance()));
    font->lineAdvance = 1.0f;
    font->texelScale = Vector2(0.1f, 0.1f);
    font->glyphTable = managed::Array<skrimFontGlyph>::New(128);
    for (int32_t c = 0; c < 128; ++c)
    {
        Ref<skrimFontGlyph> glyph = managed::New<skrimFontGlyph>();
        glyph->quadStart = Vector3(0.0f, 1.0f, 0.0f);
        glyph->quadEnd = Vector3(1.0f, 0.0f, 0.0f);
        glyph->uvEnd = Vector3(1.0f, 1.0f, 0.0f);
        glyph->penAdvance = 1.0f;
        (*font->glyphTable)[c] = glyph;
    }
}

void SkrimUITextTest::TearDown()
{
    font = nullptr;
    skrimUpdateManager::instance = nullptr;
    SkrimUITest::TearDown();
    SetGfxDevice(nullptr);
}

Ref<skrimTextMesh> SkrimUITextTest::NewLabel(const char* name, OrvelEngine::Transform* parent)
{
    Ref<GameObject> owner = managed::New<GameObject>(System::String::New(name));
    if (parent != nullptr)
        owner->get_transform()->set_parent(parent);
    owner->AddComponent<OrvelEngine::MeshFilter>();
    Ref<System::String> rendererClass = System::String::New("MeshRenderer");
    owner->AddComponent(rendererClass.Get());
    Ref<skrimTextMesh> label = owner->AddComponent<skrimTextMesh>();
    label->set_font(font.Get());
    label->set_anchor(3);
    label->set_capacity(40);
    return label;
}
} // namespace skrimuitest
