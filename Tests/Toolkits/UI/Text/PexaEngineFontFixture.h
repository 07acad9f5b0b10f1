#pragma once
// The text tests' scene with native fonts: dynamic ones made from DejaVu Sans or empty bitmap ones,
// deleted after each test.
#include <fstream>
#include <iterator>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"

namespace pexatexttest
{
class PexaTextEngineFontTest : public PexaTextTest
{
public:
    void SetUp() override
    {
        savedCaps = GetDeviceCapabilities();
        GetDeviceCapabilities().maxTextureSize = 4096;
        PexaTextTest::SetUp();
    }
    void TearDown() override
    {
        PexaTextTest::TearDown();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DeleteObjectImmediately(*it);
        GetDeviceCapabilities() = savedCaps;
    }
    // A native font with its own texture: dynamic with the DejaVu file embedded, or an empty bitmap font.
    managed::Ref<OrvelEngine::Font> NewFont(bool dynamic)
    {
        auto* font = static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
        objects.push_back(font);
        font->Reset();
        if (dynamic)
        {
            auto* texture =
                static_cast<Texture2D*>(Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
            objects.push_back(texture);
            font->SetConvertCase(Font::kDynamicFont);
            font->SetFontSize(16);
            font->SetTexture(PPtr<Texture>(texture));
            font->GetFontNames() = {"DejaVu Sans"};
            std::ifstream in(std::string(ORVEL_DEJAVU_FONT_DIR) + "/DejaVuSans.ttf", std::ios::binary);
            font->SetFontData(std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
            font->FinishLoad(0);
        }
        return managed::Ref<OrvelEngine::Font>(reinterpret_cast<OrvelEngine::Font*>(ScriptingWrapperFor(font)));
    }

    DeviceCapabilities savedCaps;
    std::vector<Object*> objects;
};
} // namespace pexatexttest
