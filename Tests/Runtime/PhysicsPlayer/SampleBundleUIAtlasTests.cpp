// The sample bundle's UI atlas and bitmap font, loaded by the engine from the resources table: the sprite records a
// person would check against the atlas picture, the font's glyphs on its atlas sprite, its symbol, and a string
// measured against a page rendered here from the same face.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Host/HostSettings.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/ResourceManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"
#include "Tools/BitmapFont/BitmapFontPage.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/Text/PexaText.h"
#include "Toolkits/UI/Text/UIFont.h"

namespace
{
std::vector<std::string> s_UIAtlasErrors;
void RecordUIAtlasErrors(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                         uint32_t mode, int32_t)
{
    if (message.rfind("Unable to find type ", 0) == 0 || message.rfind("Unable to find method ", 0) == 0)
        return;
    if ((mode & (LogModeError | LogModeAssert | LogModeFatal)) != 0)
        s_UIAtlasErrors.push_back(message);
}
int SilentUIAtlas(int, const char*, va_list) { return 0; }

// The script object on the holder the resources list under the path.
template <typename T>
T* UIAtlasResourceScript(const char* path)
{
    const ResourceManager::Range range = GetResourceManager()->GetPathRange(path);
    if (range.first == range.second)
        return nullptr;
    Orvel::GameObject* holder = dynamic_cast<Orvel::GameObject*>(static_cast<Object*>(range.first->second));
    Orvel::MonoBehaviour* behaviour = holder != nullptr ? holder->QueryComponent<Orvel::MonoBehaviour>() : nullptr;
    return behaviour != nullptr ? static_cast<T*>(behaviour->GetInstance()) : nullptr;
}

managed::Ref<System::String> UIAtlasText(const char* utf8) { return System::String::New(utf8); }
} // namespace

TEST(SampleBundleUIAtlas, TheAtlasAndBitmapFontLoadFromTheBundleAsWritten)
{
    char folder[] = "/tmp/orvel-ui-atlas-bundle-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string bundle = folder;
    // The run's own container, not the user's: its caches hold linked shader programs other processes store too.
    host::SetContainerPath(bundle + "/home");
    ASSERT_EQ(std::system((std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " " + bundle + " > /dev/null").c_str()), 0);
    EXPECT_EQ(access((bundle + "/Data/SampleAtlas.png").c_str(), R_OK), 0);

    SetLogPreprocessHook(&RecordUIAtlasErrors);
    SetConsolePrintHook(&SilentUIAtlas);
    RunInitializeCallbacks();
    ASSERT_TRUE(PlayerInitEngineNoGraphics(bundle + "/Data", bundle));
    ASSERT_TRUE(PlayerInitEngineGraphics());
    RegisterAllInternalCalls();  // the script code's engine calls, as the player registers them

    PexaAtlas* atlas = UIAtlasResourceScript<PexaAtlas>("ui/sampleatlas");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->get_atlasMaterial(), nullptr);
    Shader* plain = GetScriptMapper()->FindShader("Pexa/Plain Colored");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(atlas->get_atlasMaterial()->get_shader()->GetInstanceID(), plain->GetInstanceID());
    ASSERT_NE(atlas->get_texture(), nullptr);
    EXPECT_EQ(atlas->get_texture()->get_width(), 256);
    EXPECT_EQ(atlas->get_texture()->get_height(), 256);
    EXPECT_EQ(atlas->get_sprites()->get_Count(), 20);  // nineteen drawn, the font page
    struct Expected
    {
        const char* name;
        int32_t x, y, width, height, border, padding;
    };
    for (const Expected& e : {Expected{"Button", 0, 176, 48, 24, 6, 0}, Expected{"Frame", 48, 176, 24, 24, 4, 0},
                              Expected{"Dot", 72, 176, 12, 12, 0, 2}, Expected{"Smile", 88, 176, 16, 16, 0, 0},
                              Expected{"Bullet", 104, 176, 16, 16, 0, 0}, Expected{"Net", 120, 176, 48, 48, 0, 0},
                              Expected{"Barrel", 168, 176, 16, 40, 0, 0}, Expected{"CannonBase", 184, 176, 48, 48, 0, 0},
                              Expected{"LockChain", 232, 176, 8, 56, 0, 0}, Expected{"run_2", 240, 176, 16, 16, 0, 0},
                              Expected{"run_10", 240, 192, 16, 16, 0, 0}, Expected{"run_1", 240, 208, 16, 16, 0, 0},
                              Expected{"IconSword", 0, 224, 24, 24, 0, 0}, Expected{"IconShield", 24, 224, 24, 24, 0, 0},
                              Expected{"IconHelmet", 48, 224, 24, 24, 0, 0}, Expected{"IconArmor", 72, 224, 24, 24, 0, 0},
                              Expected{"IconBoots", 96, 224, 24, 24, 0, 0}, Expected{"IconRing", 120, 224, 24, 24, 0, 0},
                              Expected{"Blank", 144, 224, 8, 8, 0, 0}})
    {
        managed::Ref<PexaAtlasSprite> sprite = atlas->GetSprite(UIAtlasText(e.name).Get());
        ASSERT_NE(sprite, nullptr) << e.name;
        EXPECT_EQ(std::vector<int32_t>({sprite->x, sprite->y, sprite->width, sprite->height, sprite->borderLeft,
                                        sprite->borderBottom, sprite->paddingRight, sprite->paddingTop}),
                  std::vector<int32_t>({e.x, e.y, e.width, e.height, e.border, e.border, e.padding, e.padding}))
            << e.name;
    }

    // The page rendered here from the same face is what the font's records must say.
    bitmapfont::Page page;
    std::string error;
    std::u32string ascii;
    for (char32_t c = 32; c < 127; ++c)
        ascii.push_back(c);
    ASSERT_TRUE(bitmapfont::RenderPage(ORVEL_DEJAVU_FONT_DIR "/DejaVuSans.ttf", 16, ascii, 256, page, error)) << error;

    UIFont* font = UIAtlasResourceScript<UIFont>("ui/samplefont");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->get_atlas().Get(), atlas);
    EXPECT_EQ(font->get_glyphTable()->get_glyphCount(), 95);
    EXPECT_EQ(font->get_textureWidth(), page.width);
    EXPECT_EQ(font->get_textureHeight(), page.height);
    const OrvelEngine::Rect uv = font->get_textureRect();
    EXPECT_FLOAT_EQ(uv.x, 0.0f);
    EXPECT_FLOAT_EQ(uv.width, float(page.width) / 256.0f);
    EXPECT_FLOAT_EQ(uv.y, 1.0f - float(page.height) / 256.0f);
    managed::Ref<PexaSymbol> smile = font->SymbolAt(UIAtlasText(":) hi").Get(), 0, 5);
    ASSERT_NE(smile, nullptr);
    EXPECT_TRUE(smile->Validate(atlas));
    EXPECT_EQ(smile->get_advance(), 16);

    // "AV To" measured by the text engine: advances plus the face's kerning, one line high.
    std::map<char32_t, int32_t> advance;
    for (const bitmapfont::Glyph& g : page.glyphs)
        advance[char32_t(g.code)] = g.advance;
    std::map<std::pair<int32_t, int32_t>, int32_t> kerning;
    for (const bitmapfont::KerningPair& k : page.kerning)
        kerning[{k.previous, k.next}] = k.amount;
    const std::string text = "AV To";
    int32_t width = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        width += advance[char32_t(text[i])];
        if (i > 0 && kerning.count({text[i - 1], text[i]}))
            width += kerning[{text[i - 1], text[i]}];
    }
    EXPECT_NE(kerning.count({'A', 'V'}) + kerning.count({'T', 'o'}), 0u);
    PexaText::ResetSettings();
    PexaText::nominalSize = 16;
    PexaText::bitmapSource = font;
    PexaText::boxWidth = 1000;
    PexaText::boxHeight = 1000;
    PexaText::RefreshMetrics(true);
    const OrvelEngine::Vector2 size = PexaText::MeasurePrinted(UIAtlasText(text.c_str()).Get());
    EXPECT_FLOAT_EQ(size.x, float(width));
    EXPECT_FLOAT_EQ(size.y, PexaText::lineStep);
    PexaText::ResetSettings();
    EXPECT_TRUE(s_UIAtlasErrors.empty()) << s_UIAtlasErrors.front();

    ShutdownPlayer(0, false);
    SetLogPreprocessHook(nullptr);
    SetConsolePrintHook(nullptr);
    std::system((std::string("rm -rf ") + bundle).c_str());
}
