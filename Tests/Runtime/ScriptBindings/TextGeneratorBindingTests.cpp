// The script-side TextGenerator over its native bodies, in the built-in font: "abc" laid out as the engine's
// generator lays it out, when a request populates again, the counts and lists after a failed population, the
// settings' comparison, the record's life and the lists and arrays the results are copied into.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Managed/Runtime.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Text/TextGenerator.h"
#include "ScriptAPI/Text/TextGenerator.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"
#include "Tests/Runtime/ScriptBindings/TextBindingTestSupport.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;
using System::Collections::Generic::List;
using TextGeneratorBindingTest = texttest::TextBindingTest;

const char* const kTextTestStaticFontWarning =
    "Font size and style overrides are only supported for dynamic fonts; size 0 and style Normal are used.";

Script::TextGenerationSettings TextTestSettings(const Ref<Script::Font>& font)
{
    Script::TextGenerationSettings settings{};
    settings.font = font;
    settings.color = Script::Color(1.0f, 1.0f, 1.0f, 1.0f);
    settings.lineSpacing = 1.0f;
    settings.richText = true;
    settings.scaleFactor = 1.0f;
    settings.generationExtents = Script::Vector2(200.0f, 50.0f);
    return settings;
}

// The same request made to the engine's generator directly.
TextGenerationSettings TextTestNativeSettings(Font* font)
{
    TextGenerationSettings settings;
    settings.font = font;
    settings.extents = Vector2f(200.0f, 50.0f);
    return settings;
}

TextGenerator& TextTestRecord(const Ref<Script::TextGenerator>& generator)
{
    return *static_cast<TextGenerator*>(generator->m_Ptr);
}

TEST_F(TextGeneratorBindingTest, AbcInTheBuiltinFontGivesTheEnginesLayout)
{
    Font* builtin = BuiltinFont();
    ASSERT_NE(builtin, nullptr);
    Ref<Script::TextGenerator> generator = managed::New<Script::TextGenerator>();
    Ref<System::String> abc = System::String::New("abc");
    const Script::TextGenerationSettings settings = TextTestSettings(ScriptFont(builtin));
    ASSERT_TRUE(generator->Populate(abc, settings));

    TextGenerator native;
    ASSERT_TRUE(native.Populate("abc", TextTestNativeSettings(builtin)));
    ASSERT_EQ(generator->get_vertexCount(), 16);
    ASSERT_EQ(native.vertexCount, 16);
    Ref<List<Script::UIVertex>> verts = generator->get_verts();
    ASSERT_EQ(verts->get_Count(), 16);
    EXPECT_EQ(std::memcmp(&(*verts->_items)[0], native.vertices.data(), 16 * sizeof(UIVertex)), 0);
    Ref<managed::Array<Script::UIVertex>> array = generator->GetVerticesArray();
    ASSERT_EQ(array->get_Length(), 16);
    EXPECT_EQ(std::memcmp(&(*array)[0], native.vertices.data(), 16 * sizeof(UIVertex)), 0);
    // The glyphs have extent: the middle of "b" lies right of the middle of "a".
    EXPECT_GT((*array)[4].position.x, (*array)[0].position.x);
    EXPECT_NE((*array)[0].position.x, (*array)[1].position.x);

    EXPECT_EQ(generator->get_characterCount(), int32_t(native.characters.size()));
    EXPECT_EQ(generator->get_lineCount(), 1);
    EXPECT_EQ(generator->get_characters()->get_Count(), int32_t(native.characters.size()));
    EXPECT_EQ(generator->get_characterCountVisible(), 3);
    const Script::Rect extents = generator->get_rectExtents();
    EXPECT_EQ(extents.x, 0.0f);
    EXPECT_EQ(extents.y, 0.0f);
    EXPECT_NEAR(extents.width, 200.0f, 0.001f);

    // The preferred width is the text's own, without touching the caller's settings.
    Script::TextGenerationSettings asked = settings;
    const float width = generator->GetPreferredWidth(abc, asked);
    TextGenerationSettings unbounded = TextTestNativeSettings(builtin);
    unbounded.horizontalMode = unbounded.verticalMode = 1;
    unbounded.boundsFromText = true;
    ASSERT_TRUE(native.Populate("abc", unbounded));
    EXPECT_EQ(width, native.rectWidth);
    EXPECT_GT(width, 10.0f);
    EXPECT_LT(width, 200.0f);
    const float height = generator->GetPreferredHeight(abc, asked);
    TextGenerationSettings tall = TextTestNativeSettings(builtin);
    tall.verticalMode = 1;
    tall.boundsFromText = true;
    ASSERT_TRUE(native.Populate("abc", tall));
    EXPECT_EQ(height, native.rectHeight);
    EXPECT_GT(height, 10.0f);
    EXPECT_EQ(asked.horizontalOverflow, 0);
    EXPECT_FALSE(asked.updateBounds);
    EXPECT_TRUE(asked.Equals(settings));
}

TEST_F(TextGeneratorBindingTest, AFailedPopulationReadsZeroButTheListsStillCopy)
{
    Ref<Script::TextGenerator> generator = managed::New<Script::TextGenerator>();
    Ref<System::String> abc = System::String::New("abc");
    Script::TextGenerationSettings settings = TextTestSettings(ScriptFont(BuiltinFont()));
    ASSERT_TRUE(generator->Populate(abc, settings));
    settings.font = nullptr;
    EXPECT_FALSE(generator->Populate(abc, settings));
    EXPECT_EQ(generator->get_vertexCount(), 0);
    EXPECT_EQ(generator->get_characterCount(), 0);
    EXPECT_EQ(generator->get_lineCount(), 0);
    EXPECT_EQ(generator->GetVerticesArray()->get_Length(), 0);
    EXPECT_EQ(generator->get_characterCountVisible(), 0);
    // The lists read the engine's arrays, which still hold the last good layout.
    EXPECT_EQ(generator->get_verts()->get_Count(), 16);
    EXPECT_EQ(generator->get_lines()->get_Count(), 1);
    EXPECT_EQ(log.messages.size(), 0u);

    // An empty last string shows nothing, whatever the vertices.
    settings.font = ScriptFont(BuiltinFont());
    ASSERT_TRUE(generator->Populate(System::String::New("").Borrow(), settings));
    EXPECT_EQ(generator->get_vertexCount(), 4);
    EXPECT_EQ(generator->get_characterCountVisible(), 0);
}

TEST_F(TextGeneratorBindingTest, RepeatedRequestsAreAnsweredFromTheLastPopulation)
{
    Font* bitmap = MakeBitmapFont();
    Ref<Script::TextGenerator> generator = managed::New<Script::TextGenerator>();
    Ref<System::String> abc = System::String::New("abc");
    Script::TextGenerationSettings settings = TextTestSettings(ScriptFont(bitmap));
    settings.fontSize = 12;
    settings.color.g = 0.5f;  // 127.5: byte 127
    // A font that is not dynamic lays out at its own size, with one warning per real population.
    EXPECT_TRUE(generator->Populate(abc, settings));
    EXPECT_EQ(log.Count(kTextTestStaticFontWarning), 1u);
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), 0);

    struct Case
    {
        const char* what;
        void (*change)(Script::TextGenerationSettings&);
        size_t warnings;  // after the request
    };
    const Case cases[] = {
        {"the same request", [](Script::TextGenerationSettings&) {}, 1},
        {"a colour step under 1/255", [](Script::TextGenerationSettings& s) { s.color.g = 0.5015f; }, 1},
        {"a scale within the tolerance", [](Script::TextGenerationSettings& s) { s.scaleFactor = 1.0f + 1e-7f; }, 1},
        {"keeping characters outside the box", [](Script::TextGenerationSettings& s) { s.generateOutOfBounds = true; }, 2},
        {"another anchor", [](Script::TextGenerationSettings& s) { s.textAnchor = Script::TextAnchor::LowerRight; }, 3},
    };
    for (const Case& c : cases)
    {
        c.change(settings);
        generator->Populate(abc, settings);
        EXPECT_EQ(log.Count(kTextTestStaticFontWarning), c.warnings) << c.what;
    }
    generator->Populate(System::String::New("abd").Borrow(), settings);
    EXPECT_EQ(log.Count(kTextTestStaticFontWarning), 4u);
    generator->Invalidate();
    generator->Populate(System::String::New("abd").Borrow(), settings);
    EXPECT_EQ(log.Count(kTextTestStaticFontWarning), 5u);

    // Best fit is switched off with a warning of its own; size 0 asks for no override and warns nothing.
    settings.fontSize = 0;
    settings.resizeTextForBestFit = true;
    generator->PopulateAlways(abc, settings);
    EXPECT_EQ(log.Count(kTextTestStaticFontWarning), 5u);
    EXPECT_EQ(log.Count("Best fit is only supported for dynamic fonts; it is switched off."), 1u);
    DeleteObjectImmediately(bitmap);
}

TEST_F(TextGeneratorBindingTest, SettingsCompareByTheirLayout)
{
    Font* bitmap = MakeBitmapFont();
    Script::TextGenerationSettings base = TextTestSettings(ScriptFont(BuiltinFont()));
    base.color.r = 0.5f;  // 127.5: byte 127
    struct Case
    {
        const char* what;
        void (*change)(Script::TextGenerationSettings&);
        bool equal;
    };
    const Case cases[] = {
        {"colour under a byte step", [](Script::TextGenerationSettings& s) { s.color.r = 0.5015f; }, true},
        {"colour a byte step", [](Script::TextGenerationSettings& s) { s.color.r = 0.504f; }, false},
        {"colours past 1 alike", [](Script::TextGenerationSettings& s) { s.color.a = 3.0f; }, true},
        {"line spacing within tolerance", [](Script::TextGenerationSettings& s) { s.lineSpacing += 1e-7f; }, true},
        {"line spacing", [](Script::TextGenerationSettings& s) { s.lineSpacing = 1.5f; }, false},
        {"font size", [](Script::TextGenerationSettings& s) { s.fontSize = 14; }, false},
        {"best-fit bounds", [](Script::TextGenerationSettings& s) { s.resizeTextMaxSize = 40; }, false},
        {"extents", [](Script::TextGenerationSettings& s) { s.generationExtents.y = 51.0f; }, false},
        {"pivot", [](Script::TextGenerationSettings& s) { s.pivot.x = 0.5f; }, false},
        {"overflow", [](Script::TextGenerationSettings& s) { s.verticalOverflow = 1; }, false},
        {"out of bounds", [](Script::TextGenerationSettings& s) { s.generateOutOfBounds = true; }, false},
        {"no font", [](Script::TextGenerationSettings& s) { s.font = nullptr; }, false},
    };
    for (const Case& c : cases)
    {
        Script::TextGenerationSettings other = base;
        c.change(other);
        EXPECT_EQ(base.Equals(other), c.equal) << c.what;
    }
    // A destroyed font equals no font.
    Script::TextGenerationSettings withBitmap = base;
    withBitmap.font = ScriptFont(bitmap);
    Script::TextGenerationSettings withNone = base;
    withNone.font = nullptr;
    EXPECT_FALSE(withBitmap.Equals(withNone));
    DeleteObjectImmediately(bitmap);
    EXPECT_TRUE(withBitmap.Equals(withNone));
}

TEST_F(TextGeneratorBindingTest, ColoursReachTheVerticesAsClampedBytes)
{
    Ref<Script::TextGenerator> generator = managed::New<Script::TextGenerator>();
    Script::TextGenerationSettings settings = TextTestSettings(ScriptFont(BuiltinFont()));
    settings.color = Script::Color(2.0f, -1.0f, std::nanf(""), 0.5f);
    settings.richText = false;
    ASSERT_TRUE(generator->Populate(System::String::New("a").Borrow(), settings));
    Ref<managed::Array<Script::UIVertex>> vertices = generator->GetVerticesArray();
    ASSERT_GE(vertices->get_Length(), 4);
    for (int32_t i = 0; i < 4; ++i)  // the quad of "a"
    {
        const Script::Color32 c = (*vertices)[i].color;
        EXPECT_EQ(std::vector<int>({c.r, c.g, c.b, c.a}), std::vector<int>({255, 0, 0, 128})) << i;
    }
}

TEST_F(TextGeneratorBindingTest, ResultListsKeepTheirArrayOrGrowAndMustMatchTheRecords)
{
    Ref<Script::TextGenerator> generator = managed::New<Script::TextGenerator>();
    ASSERT_TRUE(generator->Populate(System::String::New("abc").Borrow(), TextTestSettings(ScriptFont(BuiltinFont()))));

    Ref<List<Script::UIVertex>> roomy = managed::New<List<Script::UIVertex>>(40);
    auto before = roomy->_items;
    (*before)[30].position.x = 7.0f;
    const int32_t version = roomy->_version;
    generator->GetVertices(roomy);
    EXPECT_EQ(roomy->_items, before);
    EXPECT_EQ(roomy->get_Count(), 16);
    EXPECT_EQ(roomy->_version, version + 1);
    EXPECT_EQ((*before)[30].position.x, 7.0f);  // past the results: left as it was

    Ref<List<Script::UILineInfo>> empty = managed::New<List<Script::UILineInfo>>();
    generator->GetLines(empty);
    EXPECT_EQ(empty->get_Count(), 1);
    EXPECT_EQ((*empty)[0].startCharIdx, 0);

    // A list of other records is refused rather than overwritten.
    Ref<List<Script::UICharInfo>> wrong = managed::New<List<Script::UICharInfo>>();
    EXPECT_EQ(RaisedText([&] { generator->GetVerticesInternal(wrong); }),
              "System.ArgumentException: The results list has to be a List of UIVertex.");
    EXPECT_EQ(wrong->get_Count(), 0);
    EXPECT_EQ(RaisedText([&] { generator->GetCharacters(nullptr); }),
              "System.ArgumentException: The results list cannot be null");

    // The arrays copy no more than the engine's arrays hold, whatever count the record reports.
    TextTestRecord(generator).vertexCount = 1000;
    EXPECT_EQ(generator->GetVerticesArray()->get_Length(), 16);
    TextTestRecord(generator).vertexCount = 4;
    EXPECT_EQ(generator->get_characterCountVisible(), 0);
}

TEST_F(TextGeneratorBindingTest, ADisposedGeneratorRaisesGetRef)
{
    Ref<Script::TextGenerator> generator = managed::New<Script::TextGenerator>(0);
    EXPECT_NE(generator->m_Ptr, nullptr);
    generator->Dispose();
    EXPECT_EQ(generator->m_Ptr, nullptr);
    generator->Dispose();  // nothing left to free
    EXPECT_EQ(RaisedText([&] { generator->get_vertexCount(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedText([&] { generator->PopulateAlways(System::String::New("a").Borrow(), TextTestSettings(nullptr)); }),
              "System.NullReferenceException: GetRef");
    // The list is tested first.
    EXPECT_EQ(RaisedText([&] { generator->GetLinesInternal(nullptr); }),
              "System.ArgumentException: The results list cannot be null");
    EXPECT_EQ(RaisedText([&] { generator->GetLines(managed::New<List<Script::UILineInfo>>().Borrow()); }),
              "System.NullReferenceException: GetRef");
}
} // namespace
