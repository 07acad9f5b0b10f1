// Toolkit text: glyph lookup, inline colour codes, anchors, wrapping, capacity, and the deferred commits of
// text meshes through the update manager, on a small font whose glyphs are unit squares (glyph 0 is two wide).
#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Shader.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"
#include "Toolkits/Skrimkit/Settings/skrimUpdateManager.h"
#include "Toolkits/Skrimkit/Text/skrimTextGeometry.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimFontData;
using Skrimkit::skrimFontGlyph;
using Skrimkit::skrimTextGeometry;
using Skrimkit::skrimTextGeometryInput;
using Skrimkit::skrimTextMesh;
using Skrimkit::skrimTextMeshSettings;
using Skrimkit::skrimUpdateManager;
using skrimtest::Text;

Ref<skrimFontGlyph> TextTestGlyph(float advance)
{
    Ref<skrimFontGlyph> glyph = managed::New<skrimFontGlyph>();
    glyph->quadStart = Vector3(0.0f, 1.0f, 0.0f);
    glyph->quadEnd = Vector3(1.0f, 0.0f, 0.0f);
    glyph->uvEnd = Vector3(1.0f, 1.0f, 0.0f);
    glyph->penAdvance = advance;
    return glyph;
}

class TextMeshTest : public skrimtest::SkrimkitTest
{
public:
    void SetUp() override
    {
        SetGfxDevice(&device);
        SkrimkitTest::SetUp();
        // The manager as a scene would hold it (this fixture cannot add toolkit components by type).
        Orvel::MonoBehaviour* manager = AddScript(skrimUpdateManager::Class(), "Update Manager");
        skrimUpdateManager::instance = Ref<skrimUpdateManager>(static_cast<skrimUpdateManager*>(manager->GetInstance()));
    }
    void TearDown() override
    {
        skrimUpdateManager::instance = nullptr;
        for (Orvel::GameObject* gameObject : objects)
            Orvel::DestroyObjectFully(gameObject, false);
        SkrimkitTest::TearDown();
        SetGfxDevice(nullptr);
    }
    // Codes 0..127, every glyph a unit square advancing 1, glyph 0 advancing 2; lines 1 apart.
    Ref<skrimFontData> Font()
    {
        Orvel::MonoBehaviour* behaviour = AddScript(skrimFontData::Class(), "Font");
        Ref<skrimFontData> font(static_cast<skrimFontData*>(behaviour->GetInstance()));
        font->lineAdvance = 1.0f;
        font->texelScale = Vector2(0.1f, 0.1f);
        font->glyphTable = Array<skrimFontGlyph>::New(128);
        for (int32_t c = 0; c < 128; ++c)
            (*font->glyphTable)[c] = TextTestGlyph(c == 0 ? 2.0f : 1.0f);
        return font;
    }
    static Ref<skrimTextGeometryInput> Input(skrimFontData* font, const char16_t* text, bool inlineStyles,
                                             int32_t anchor = 6, int32_t capacity = 16)
    {
        Ref<skrimTextMeshSettings> settings = managed::New<skrimTextMeshSettings>();
        settings->inlineStyles = inlineStyles;
        settings->anchorPoint = anchor;
        settings->capacity = capacity;
        Ref<System::String> formatted = System::String::NewUtf16(text, static_cast<int32_t>(std::u16string(text).size()));
        return skrimTextGeometry::PrepareInput(settings.Get(), font, formatted.Get());
    }
    struct Layout
    {
        int32_t placed = 0;
        Ref<Array<Vector3>> vertices;
        Ref<Array<Color32>> colors;
    };
    static Layout Fill(skrimTextGeometryInput* in)
    {
        Layout layout;
        const int32_t n = 4 * in->settings->capacity;
        layout.vertices = Array<Vector3>::New(n);
        layout.colors = Array<Color32>::New(n);
        Ref<Array<Vector2>> uvs = Array<Vector2>::New(n);
        layout.placed = skrimTextGeometry::FillGeometry(layout.vertices.Get(), uvs.Get(), nullptr, layout.colors.Get(), 0, in);
        return layout;
    }
    Ref<skrimTextMesh> NewTextMesh()
    {
        const char* const components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
        Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Text", components);
        objects.push_back(gameObject);
        Orvel::MonoBehaviour* behaviour = AddScriptTo(*gameObject, skrimTextMesh::Class());
        return Ref<skrimTextMesh>(static_cast<skrimTextMesh*>(behaviour->GetInstance()));
    }
    static int32_t Queued() { return skrimUpdateManager::get_Instance()->QueuedCount(); }

    RecordingGfxDevice device;
    std::vector<Orvel::GameObject*> objects;
};

bool SameColor(Color32 a, Color32 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(TextMeshTest, InlineCodesColourAndEscapeWhatFollows)
{
    Ref<skrimFontData> font = Font();
    const Color32 green(0, 255, 0, 255);
    const Color32 magenta(255, 0, 255, 255);
    const Color32 white(255, 255, 255, 255);
    struct Case
    {
        const char16_t* text;
        bool inlineStyles;
        int32_t placed;
        Color32 lastColor;  // of the last placed glyph's top edge
    };
    const Case cases[] = {
        {u"^C00FF00FFab", true, 2, green},
        {u"a^c12", true, 1, white},  // the code cut by the end takes the rest; nothing after it is drawn
        {u"a^^b", true, 3, white},
        {u"a^^b", false, 4, white},
        {u"^3ab", true, 2, white},  // a gradient digit is consumed
    };
    for (const Case& c : cases)
    {
        Ref<skrimTextGeometryInput> in = Input(font.Get(), c.text, c.inlineStyles);
        Layout layout = Fill(in.Get());
        EXPECT_EQ(layout.placed, c.placed) << std::string(c.text, c.text + std::u16string(c.text).size());
        EXPECT_TRUE(SameColor((*layout.colors)[4 * (c.placed - 1)], c.lastColor));
    }
    // The cut code leaves the error colour in force: the unused slots carry it.
    Ref<skrimTextGeometryInput> cut = Input(font.Get(), u"a^c12", true);
    Layout layout = Fill(cut.Get());
    EXPECT_TRUE(SameColor((*layout.colors)[4], magenta));
}

TEST_F(TextMeshTest, AnchorsPlaceTheFirstLineAndMissingCharactersUseGlyphZero)
{
    Ref<skrimFontData> font = Font();
    Ref<skrimTextGeometryInput> lowerLeft = Input(font.Get(), u"ab", false, 6);
    Layout lower = Fill(lowerLeft.Get());
    EXPECT_FLOAT_EQ((*lower.vertices)[2].y, 0.0f);  // glyph origin on y = 0
    Ref<skrimTextGeometryInput> upperLeft = Input(font.Get(), u"ab", false, 0);
    Layout upper = Fill(upperLeft.Get());
    EXPECT_FLOAT_EQ((*upper.vertices)[2].y, -1.0f);

    // Middle centre snaps to whole texels (0.3 units here) only for fonts of version 2 and later.
    font->texelScale = Vector2(0.3f, 0.3f);
    const struct
    {
        int32_t version;
        float left, bottom;
    } snaps[] = {{1, -1.0f, -0.5f}, {2, -1.2f, -0.6f}};
    for (const auto& snap : snaps)
    {
        font->formatVersion = snap.version;
        Ref<skrimTextGeometryInput> centred = Input(font.Get(), u"ab", false, 4);
        Layout layout = Fill(centred.Get());
        EXPECT_NEAR((*layout.vertices)[2].x, snap.left, 1e-5f) << "version " << snap.version;
        EXPECT_NEAR((*layout.vertices)[2].y, snap.bottom, 1e-5f) << "version " << snap.version;
    }
    font->formatVersion = 0;

    // A code past the table draws glyph 0 (two wide) in its place.
    Ref<skrimTextGeometryInput> beyond = Input(font.Get(), u"a\u00e9b", false);
    EXPECT_FLOAT_EQ(skrimTextGeometry::MeasureLines(beyond->formattedText.Get(), beyond.Get()).x, 4.0f);
    Layout drawn = Fill(beyond.Get());
    EXPECT_FLOAT_EQ((*drawn.vertices)[8].x, 3.0f);  // 'b' after a (1) and glyph 0 (2)

    // Unused slots are degenerate quads at the origin.
    EXPECT_TRUE(skrimtest::VectorNear((*drawn.vertices)[4 * 5 + 3], Vector3(0.0f, 0.0f, 0.0f)));
}

// A font of 3,000 kerning pairs, some stored twice and some null: a short text (its pairs scanned) and a long
// one (its pairs sorted once for the pass) measure and place as the first stored pair of each two codes says.
TEST_F(TextMeshTest, KerningOnAFontWithManyPairsTakesTheFirstStoredPairOfTwoCodes)
{
    Ref<skrimFontData> font = Font();
    font->kerningPairs = Array<Skrimkit::skrimFontKerningPair>::New(3000);
    for (int32_t i = 0; i < 3000; ++i)
    {
        if (i % 97 == 5)
            continue;  // a null entry
        Ref<Skrimkit::skrimFontKerningPair> pair = managed::New<Skrimkit::skrimFontKerningPair>();
        pair->leftCode = 'a' + (i * 31) % 26;
        pair->rightCode = 'a' + (i * 17) % 45;  // past 'z' too
        pair->kerningOffset = float(i % 7) * -0.125f - float(i / 676) * 0.5f;  // a later copy differs
        (*font->kerningPairs)[i] = pair;
    }
    for (const char16_t* text : {u"bad", u"the quick brown fox jumps over a lazy dog"})
    {
        const std::u16string chars(text);
        Ref<skrimTextGeometryInput> in = Input(font.Get(), text, false, 6, 64);
        in->settings->applyKerning = true;
        float expected = 0.0f;
        for (size_t i = 0; i < chars.size(); ++i)
            expected += 1.0f + (i + 1 < chars.size() ? font->KerningOffset(chars[i], chars[i + 1]) : 0.0f);
        EXPECT_FLOAT_EQ(skrimTextGeometry::MeasureLines(in->formattedText.Get(), in.Get()).x, expected) << chars.size();
        const Layout layout = Fill(in.Get());
        ASSERT_EQ(layout.placed, int32_t(chars.size()));
        const float lastLeft = (*layout.vertices)[4 * (layout.placed - 1)].x;
        const float firstLeft = (*layout.vertices)[0].x;
        EXPECT_NEAR(lastLeft - firstLeft, expected - 1.0f, 1e-4f) << chars.size();
    }
}

TEST_F(TextMeshTest, AGlyphMapWithoutNewlineDoesNotBreakAndADuplicateKeyKeepsNoMap)
{
    Ref<skrimFontData> font = Font();
    font->useGlyphMap = true;
    font->glyphMapKeys = managed::New<System::Collections::Generic::List<int32_t>>();
    font->glyphMapValues = managed::New<System::Collections::Generic::List<skrimFontGlyph>>();
    for (int32_t code : {0, int32_t{'a'}, int32_t{'b'}, int32_t{'a'}})
    {
        font->glyphMapKeys->Add(code);
        font->glyphMapValues->Add(TextTestGlyph(code == 0 ? 2.0f : 1.0f));
    }
    EXPECT_THROW(font->BuildGlyphMap(), managed::ManagedException);
    EXPECT_EQ(font->glyphMap, nullptr);  // not half filled

    font->glyphMapKeys->RemoveAt(3);
    font->glyphMapValues->RemoveAt(3);
    font->BuildGlyphMap();
    ASSERT_NE(font->glyphMap, nullptr);
    Ref<skrimTextGeometryInput> in = Input(font.Get(), u"a\nb", false);
    Layout layout = Fill(in.Get());
    EXPECT_EQ(layout.placed, 3);
    EXPECT_FLOAT_EQ((*layout.vertices)[8].y, (*layout.vertices)[0].y);  // same line
    EXPECT_FLOAT_EQ((*layout.vertices)[8].x, 3.0f);
}

TEST_F(TextMeshTest, WrappingKeepsTheSpaceOnTheFirstLineAndBreaksLongWords)
{
    Ref<skrimFontData> font = Font();
    Ref<skrimTextMesh> textMesh = NewTextMesh();
    textMesh->set_font(font.Get());
    textMesh->set_wrapEnabled(true);
    textMesh->set_wrapWidth(35);  // 3.5 units: three glyphs
    struct Case
    {
        const char* text;
        const char* wrapped;
    };
    const Case cases[] = {{"ab cd", "ab \ncd"}, {"abcdef", "abc\ndef"}, {"ab", "ab"}, {"", ""}};
    for (const Case& c : cases)
    {
        Ref<System::String> wrapped = textMesh->ApplyFormatting(Text(c.text).Get());
        EXPECT_EQ(wrapped->ToUtf8(), c.wrapped);
    }
}

TEST_F(TextMeshTest, TextAndColourInOneFrameCommitOnceAndCapacityCutsTheDrawnGlyphs)
{
    Ref<skrimFontData> font = Font();
    Ref<skrimTextMesh> textMesh = NewTextMesh();
    textMesh->set_font(font.Get());
    skrimUpdateManager::FlushQueues();
    ASSERT_EQ(Queued(), 0);

    textMesh->set_text(Text("12345678901234567890").Get());
    textMesh->set_color(Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Queued(), 1);
    skrimUpdateManager::FlushQueues();
    EXPECT_EQ(textMesh->pendingUpdate, 0);
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(textMesh->CountVisibleCharacters(), 20);
    EXPECT_EQ(textMesh->CountDrawnCharacters(), 16);
    EXPECT_EQ(textMesh->get_formattedText()->ToUtf8(), "12345678901234567890");
    Ref<OrvelEngine::MeshFilter> filter = textMesh->GetComponent<OrvelEngine::MeshFilter>();
    Ref<OrvelEngine::Mesh> mesh = filter->get_sharedMesh();
    ASSERT_NE(mesh, nullptr);
    Ref<Array<Color32>> shown = textMesh->colors;  // what was given to the mesh
    ASSERT_EQ(shown->get_Length(), 64);
    EXPECT_TRUE(SameColor((*shown)[0], Color32(0, 255, 0, 255)));

    // The draw order pushes the bounds back.
    textMesh->settings->drawOrder = 5;
    textMesh->set_text(Text("1").Get());
    skrimUpdateManager::FlushQueues();
    EXPECT_NEAR(mesh->get_bounds().get_center().z, -0.05f, 1e-6f);
}

TEST_F(TextMeshTest, TextSetBeforeItsFontShowsOnceTheFontArrives)
{
    Ref<skrimTextMesh> textMesh = NewTextMesh();
    textMesh->set_text(Text("42").Get());
    skrimUpdateManager::FlushQueues();  // no font: stays queued (queued again during the flush)
    EXPECT_EQ(Queued(), 1);
    EXPECT_NE(textMesh->pendingUpdate, 0);

    Ref<skrimFontData> font = Font();
    textMesh->set_font(font.Get());
    skrimUpdateManager::FlushQueues();
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(textMesh->get_formattedText()->ToUtf8(), "42");
    Ref<OrvelEngine::MeshFilter> filter = textMesh->GetComponent<OrvelEngine::MeshFilter>();
    EXPECT_NE(filter->get_sharedMesh(), nullptr);
}

TEST_F(TextMeshTest, CapacityStaysWithinWhatSixteenBitIndicesAddress)
{
    Ref<skrimTextMesh> textMesh = NewTextMesh();
    textMesh->set_capacity(100000);
    EXPECT_EQ(textMesh->get_capacity(), 16383);
    textMesh->set_capacity(-3);
    EXPECT_EQ(textMesh->get_capacity(), 0);
    EXPECT_EQ(log.Count("capacity"), 2u);
}
TEST_F(TextMeshTest, SnappingWithoutACameraKeepsTheSignsAtScaleOne)
{
    Ref<skrimFontData> font = Font();
    Ref<skrimTextMesh> textMesh = NewTextMesh();
    textMesh->set_font(font.Get());
    textMesh->set_scale(Vector3(-2.0f, 3.0f, 0.0f));
    textMesh->SnapScaleToPixels();
    EXPECT_TRUE(skrimtest::VectorNear(textMesh->get_scale(), Vector3(-1.0f, 1.0f, 1.0f)));
}
TEST_F(TextMeshTest, AFontWithoutPlatformVariantsResolvesToItselfWithoutHoldingItself)
{
    Ref<skrimFontData> font = Font();
    const uintptr_t held = font->GetRefCount();
    EXPECT_EQ(font->ResolvePlatformFont(), font);
    EXPECT_EQ(font->ResolvePlatformFont(), font);
    // A reference to itself would keep it until a full collection.
    EXPECT_EQ(font->resolvedFont, nullptr);
    EXPECT_EQ(font->GetRefCount(), held);
}
TEST_F(TextMeshTest, AnUnmatchedPlatformDrawsTheFirstVariantLoadedOnce)
{
    auto* shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScriptAndReparse("Shader \"Test/FontVariant\" { SubShader { Pass { } } }");
    Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(shader)));
    Ref<skrimFontData> small = Font();
    small->baseMaterial = managed::New<OrvelEngine::Material>(script.Get());
    Ref<skrimFontData> big = Font();

    Ref<Skrimkit::skrimSettings> settings = OrvelEngine::ScriptableObject::CreateInstance<Skrimkit::skrimSettings>();
    AddResource(Skrimkit::skrimSettings::SettingsResourceName()->ToUtf8(), settings.Get());
    settings->resources = Array<Skrimkit::skrimResourceEntry>::New(2);
    const char* const names[2] = {"small", "big"};
    for (int32_t i = 0; i < 2; ++i)
    {
        Ref<Skrimkit::skrimResourceEntry> entry = managed::New<Skrimkit::skrimResourceEntry>();
        entry->resourceId = Text(names[i]);
        entry->resourcePath = Text(names[i]);
        (*settings->resources)[i] = entry;
    }
    AddHolder("small", small.Get());
    AddHolder("big", big.Get());

    Ref<skrimFontData> family = Font();
    family->hasPlatformFonts = true;
    family->platformNames = Array<System::String>::New(2);
    (*family->platformNames)[0] = Text("2x");
    (*family->platformNames)[1] = Text("4x");
    family->platformFontNames = Array<System::String>::New(2);
    (*family->platformFontNames)[0] = Text("small");
    (*family->platformFontNames)[1] = Text("big");
    Skrimkit::skrimSettings::set_CurrentPlatform(Text("1x").Borrow());

    EXPECT_EQ(family->ResolvePlatformFont(), small);
    RemoveResource(Skrimkit::skrimSettings::ToolkitResourceFolderPrefix()->ToUtf8() + "small");
    EXPECT_EQ(family->ResolvePlatformFont(), small);  // kept: not loaded again
    small->baseMaterial = nullptr;
    DeleteObjectImmediately(shader);
}
TEST_F(TextMeshTest, PackedFontsKeepTheirChannelColoursAndGradientIndicesWrap)
{
    Ref<skrimFontData> font = Font();
    font->packedChannels = true;
    for (int32_t c = 0; c < 128; ++c)
        (*font->glyphTable)[c]->channelIndex = 1;  // green channel
    font->gradientCount = 3;
    Ref<skrimTextMesh> textMesh = NewTextMesh();
    textMesh->set_font(font.Get());
    textMesh->set_text(Text("7").Get());
    skrimUpdateManager::FlushQueues();
    textMesh->set_color(Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(textMesh->pendingUpdate, skrimTextMesh::ColorDirty);
    skrimUpdateManager::FlushQueues();
    EXPECT_TRUE(SameColor((*textMesh->colors)[0], Color32(0, 255, 0, 0)));
    EXPECT_TRUE(SameColor((*textMesh->colors)[4], Color32(0, 0, 0, 0)));  // an unused slot

    textMesh->set_gradientIndex(5);
    EXPECT_EQ(textMesh->get_gradientIndex(), 2);
}
} // namespace
