#pragma once
// A scene with a recording device, a plain textured shader, and small bitmap fonts and atlases built in
// code, for the toolkit's atlas, font data and text engine tests. The text engine's settings are reset
// before and after every test.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/Text/PexaFontData.h"
#include "Toolkits/UI/Text/PexaText.h"
#include "Toolkits/UI/Text/UIFont.h"

namespace pexatexttest
{
class PexaTextTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        SetGfxDevice(&device);
        scripttest::ScriptComponentTest::SetUp();
        // Labels may build a UI root, whose event camera reads the screen.
        screen = std::make_unique<pexatest::PexaScreenScope>(640, 960);
        shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse("Shader \"Test/PexaText\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                                    "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }");
        PexaText::ResetSettings();
    }
    void TearDown() override
    {
        PexaText::ResetSettings();
        DeleteObjectImmediately(shader);
        scripttest::ScriptComponentTest::TearDown();
        screen.reset();
        SetGfxDevice(nullptr);
    }
    std::unique_ptr<pexatest::PexaScreenScope> screen;

    // A material drawing a new texture of the size.
    managed::Ref<OrvelEngine::Material> NewMaterial(int32_t width, int32_t height)
    {
        managed::Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(shader)));
        managed::Ref<OrvelEngine::Material> material = managed::New<OrvelEngine::Material>(script.Get());
        managed::Ref<OrvelEngine::Texture2D> texture = managed::New<OrvelEngine::Texture2D>(width, height);
        material->set_mainTexture(texture.Get());
        return material;
    }

    template <typename T>
    static managed::Ref<T> Make(const char* name)
    {
        managed::Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(System::String::New(name));
        return go->AddComponent<T>();
    }

    static managed::Ref<PexaAtlasSprite> Sprite(const char* name, int32_t x, int32_t y, int32_t w, int32_t h)
    {
        managed::Ref<PexaAtlasSprite> s = managed::New<PexaAtlasSprite>();
        s->name = System::String::New(name);
        s->x = x;
        s->y = y;
        s->width = w;
        s->height = h;
        return s;
    }

    static PexaGlyph* AddGlyph(PexaFontData* data, int32_t code, int32_t advance, int32_t width = 8, int32_t height = 12,
                               int32_t offsetX = 1, int32_t offsetY = 2)
    {
        PexaGlyph* g = data->GetGlyph(code, true);
        g->x = (code % 16) * 16;
        g->y = (code / 16) * 16 % 128;
        g->width = width;
        g->height = height;
        g->offsetX = offsetX;
        g->offsetY = offsetY;
        g->advance = advance;
        return g;
    }

    // A bitmap font whose printable ASCII glyphs all advance by the same amount, on a 256 x 128 page.
    static managed::Ref<UIFont> MonoFont(int32_t advance = 10)
    {
        managed::Ref<UIFont> font = Make<UIFont>("Mono");
        managed::Ref<PexaFontData> data = font->get_glyphTable();
        data->charSize = 16;
        data->textureWidth = 256;
        data->textureHeight = 128;
        for (int32_t code = 32; code < 127; ++code)
            AddGlyph(data.Get(), code, advance);
        return font;
    }

    // Points the engine at the bitmap font with the box and derives the metrics.
    static void UseFont(UIFont* font, int32_t boxWidth, int32_t boxHeight = 1000000)
    {
        PexaText::bitmapSource = font;
        PexaText::engineFont = nullptr;
        PexaText::boxWidth = boxWidth;
        PexaText::boxHeight = boxHeight;
        PexaText::RefreshMetrics(true);
    }

    RecordingGfxDevice device;
    Shader* shader = nullptr;
};

inline managed::Ref<System::String> S(const char16_t* text)
{
    return System::String::NewUtf16(text, static_cast<int32_t>(std::char_traits<char16_t>::length(text)));
}
} // namespace pexatexttest
