// Sprite atlases (replacement chains, legacy upgrade, lookups) and bitmap font records (glyph map, kerning,
// trimming, symbols).
#include <map>

#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/Text/PexaGlyphTable.h"

namespace pexatexttest
{
using managed::Ref;
using System::String;
using namespace managed::literals;

using PexaAtlasTest = PexaTextTest;

TEST_F(PexaAtlasTest, ReplacementForwardsLookupsAndTwoAtlasesNeverPointAtEachOther)
{
    Ref<PexaAtlas> a = Make<PexaAtlas>("A");
    Ref<PexaAtlas> b = Make<PexaAtlas>("B");
    b->spriteList->Add(Sprite("star", 0, 0, 4, 4));
    b->set_pixelScale(2.0f);
    a->set_replacement(b.Get());
    EXPECT_NE(a->GetSprite("star"_s), nullptr);
    EXPECT_EQ(a->get_pixelScale(), 2.0f);

    b->set_replacement(a.Get());
    EXPECT_EQ(a->get_replacement(), nullptr);
    EXPECT_EQ(b->get_replacement().Get(), a.Get());

    a->set_replacement(a.Get());
    EXPECT_EQ(a->get_replacement(), nullptr);
    EXPECT_TRUE(PexaAtlas::CheckIfRelated(a.Get(), b.Get()));
    EXPECT_FALSE(PexaAtlas::CheckIfRelated(a.Get(), nullptr));
}

TEST_F(PexaAtlasTest, AStoredReplacementLoopEndsBeforeTheRepeatAndIsReportedOnce)
{
    Ref<PexaAtlas> a = Make<PexaAtlas>("A");
    Ref<PexaAtlas> b = Make<PexaAtlas>("B");
    Ref<PexaAtlas> c = Make<PexaAtlas>("C");
    c->spriteList->Add(Sprite("end", 0, 0, 1, 1));
    // Stored data, not the setter: A -> B -> C -> A.
    a->replacementAtlas = b;
    b->replacementAtlas = c;
    c->replacementAtlas = a;
    EXPECT_NE(a->GetSprite("end"_s), nullptr);
    EXPECT_NE(a->GetSprite("end"_s), nullptr);
    EXPECT_TRUE(a->References(c.Get()));
    a->NotifyChanged();
    EXPECT_EQ(log.Count("PexaAtlas: the replacement chain of A comes back to an atlas already passed; it ends at C"), 1u);

    Ref<UIFont> f = Make<UIFont>("F");
    Ref<UIFont> g = Make<UIFont>("G");
    f->substitute = g;
    g->substitute = f;
    EXPECT_EQ(f->EndFont(), g.Get());
    EXPECT_EQ(f->get_defaultSize(), 16);
}

// A chain that runs into a loop part of the way along ends at the loop's last link, for atlases and fonts alike.
TEST_F(PexaAtlasTest, AChainThatRunsIntoALoopEndsAtTheLoopsLastLink)
{
    Ref<PexaAtlas> atlases[5];
    Ref<UIFont> fonts[5];
    for (int i = 0; i < 5; ++i)
    {
        const std::string name(1, char('A' + i));
        atlases[i] = Make<PexaAtlas>(name.c_str());
        fonts[i] = Make<UIFont>(name.c_str());
    }
    // A -> B -> C -> D -> E -> C
    for (int i = 0; i < 4; ++i)
    {
        atlases[i]->replacementAtlas = atlases[i + 1];
        fonts[i]->substitute = fonts[i + 1];
    }
    atlases[4]->replacementAtlas = atlases[2];
    fonts[4]->substitute = fonts[2];
    EXPECT_EQ(atlases[0]->EndAtlas(), atlases[4].Get());
    EXPECT_EQ(atlases[3]->EndAtlas(), atlases[2].Get());
    EXPECT_EQ(fonts[0]->EndFont(), fonts[4].Get());
    EXPECT_EQ(fonts[1]->EndFont(), fonts[4].Get());
    EXPECT_TRUE(fonts[0]->LeadsTo(fonts[3].Get()));
    EXPECT_FALSE(fonts[2]->LeadsTo(fonts[1].Get()));
    EXPECT_TRUE(atlases[1]->References(atlases[4].Get()));
    atlases[0]->NotifyChanged();
    fonts[0]->NotifyChanged();
    EXPECT_EQ(log.Count("PexaAtlas: the replacement chain of A comes back to an atlas already passed; it ends at E"), 1u);
    EXPECT_EQ(log.Count("UIFont: the substitute chain of A comes back to a font already passed; it ends at E"), 1u);
    // Without a loop the walk stops at the last live link.
    atlases[4]->replacementAtlas = nullptr;
    EXPECT_EQ(atlases[0]->EndAtlas(), atlases[4].Get());
}

TEST_F(PexaAtlasTest, LegacyRecordsInTextureCoordinatesBecomePixelRecordsFromTheTop)
{
    Ref<PexaAtlas> atlas = Make<PexaAtlas>("Legacy");
    atlas->material = NewMaterial(512, 256);
    atlas->coordinateMode = 1;
    Ref<PexaAtlas::LegacySprite> old = managed::New<PexaAtlas::LegacySprite>();
    old->name = "box"_s;
    old->outer = OrvelEngine::Rect(0.5f, 0.5f, 0.25f, 0.25f);
    old->inner = OrvelEngine::Rect(0.5f, 0.5f, 0.25f, 0.25f);
    old->paddingLeft = 0.25f;
    atlas->legacySprites->Add(old);

    Ref<PexaAtlasSprite> s = atlas->GetSprite("box"_s);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->x, 256);
    EXPECT_EQ(s->y, 64);
    EXPECT_EQ(s->width, 128);
    EXPECT_EQ(s->height, 64);
    EXPECT_EQ(s->paddingLeft, 32);
    EXPECT_EQ(s->borderLeft + s->borderRight + s->borderTop + s->borderBottom, 0);
    EXPECT_EQ(atlas->legacySprites->get_Count(), 0);
}

TEST_F(PexaAtlasTest, LookupsByNameAndByKeywords)
{
    Ref<PexaAtlas> atlas = Make<PexaAtlas>("Icons");
    for (const char* name : {"Button Red", "button blue", "Red Dot", "", "Blue"})
        atlas->spriteList->Add(Sprite(name, 0, 0, 1, 1));

    EXPECT_EQ(atlas->GetSprite(""_s), nullptr);
    EXPECT_EQ(atlas->GetSprite("blue"_s), nullptr);  // exact case only
    EXPECT_NE(atlas->GetSprite("Blue"_s), nullptr);

    struct Case
    {
        const char* match;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"red button", {"Button Red"}},
        {"  BLUE  ", {"button blue", "Blue"}},
        {"BUTTON BLUE", {"button blue"}},  // equal ignoring case: only that name
        {"", {"Button Red", "button blue", "Red Dot", "Blue"}},
        {"green", {}},
    };
    for (const Case& c : cases)
    {
        Ref<PexaList<String>> found = atlas->SpriteNames(String::New(c.match).Get());
        std::vector<std::string> names;
        for (int32_t i = 0; i < found->size; ++i)
            names.push_back((*found->buffer)[i]->ToUtf8());
        EXPECT_EQ(names, c.names) << c.match;
    }

    atlas->SortAlphabetically();
    EXPECT_TRUE((*atlas->spriteList->get_Item(0)->name).EqualsUtf8(""));
    EXPECT_TRUE((*atlas->spriteList->get_Item(1)->name).EqualsUtf8("Blue"));
}

TEST_F(PexaAtlasTest, PixelScaleIsClampedAndAChangeResetsTheFontsOfRelatedAtlases)
{
    Ref<PexaAtlas> atlas = Make<PexaAtlas>("Atlas");
    atlas->material = NewMaterial(64, 64);
    atlas->spriteList->Add(Sprite("smile", 0, 0, 8, 8));
    Ref<UIFont> font = Make<UIFont>("Font");
    font->set_atlas(atlas.Get());
    Ref<PexaSymbol> symbol = managed::New<PexaSymbol>();
    symbol->sequence = ":)"_s;
    symbol->spriteName = "smile"_s;
    font->symbolList->Add(symbol);
    ASSERT_TRUE(symbol->Validate(atlas.Get()));

    atlas->set_pixelScale(10.0f);
    EXPECT_EQ(atlas->get_pixelScale(), 4.0f);
    EXPECT_FALSE(symbol->validated);  // the font's atlas was reset
    ASSERT_TRUE(symbol->Validate(atlas.Get()));
    atlas->set_pixelScale(4.0f);
    EXPECT_TRUE(symbol->validated);  // no change, nothing notified
    atlas->set_pixelScale(0.0f);
    EXPECT_EQ(atlas->get_pixelScale(), 0.25f);
}

TEST_F(PexaAtlasTest, GlyphMapIsRebuiltFromTheListAndLaterDuplicatesWin)
{
    Ref<PexaFontData> data = managed::New<PexaFontData>();
    for (int32_t code : {65, 66, 65})
    {
        Ref<PexaGlyph> g = managed::New<PexaGlyph>();
        g->index = code;
        g->advance = data->glyphList->get_Count() + 1;
        data->glyphList->Add(g);
    }
    ASSERT_NE(data->GetGlyph(66), nullptr);
    EXPECT_EQ(data->GetGlyph(65)->advance, 3);

    EXPECT_EQ(data->GetGlyph(67), nullptr);
    EXPECT_EQ(data->glyphList->get_Count(), 3);
    PexaGlyph* made = data->GetGlyph(67, true);
    EXPECT_EQ(data->glyphList->get_Count(), 4);
    EXPECT_EQ(data->GetGlyph(67), made);
    EXPECT_EQ(data->get_glyphCount(), 4);
    data->Clear();
    EXPECT_FALSE(data->get_isValid());

    // A stored list of no glyphs is walked once, not per character, and is filled from again once it or the map changes.
    for (int i = 0; i < 3; ++i)
        data->glyphList->Add(nullptr);
    EXPECT_EQ(data->GetGlyph(65), nullptr);
    EXPECT_EQ(data->GetGlyph(65), nullptr);
    Ref<PexaGlyph> late = managed::New<PexaGlyph>();
    late->index = 70;
    data->glyphList->Add(late);
    EXPECT_EQ(data->GetGlyph(70), late.Get());
    data->glyphMap->Clear();
    EXPECT_EQ(data->GetGlyph(70), late.Get());
}

// A glyph paired with hundreds of previous characters, stored in no order and some more than once: every
// lookup, through the glyph and through a layout pass's copy of it, gives the first stored pair's amount.
TEST_F(PexaAtlasTest, KerningOfAGlyphWithManyPairsAnswersAsTheFirstStoredPair)
{
    Ref<PexaGlyph> g = managed::New<PexaGlyph>();
    g->kerning = managed::New<System::Collections::Generic::List<int32_t>>();
    std::map<int32_t, int32_t> first;
    for (int32_t i = 0; i < 900; ++i)
    {
        const int32_t code = (i * 7919) % 600 - 200;  // below 0, below 128, past 127; a third stored twice
        g->kerning->Add(code);
        g->kerning->Add(i - 450);
        first.emplace(code, i - 450);
    }
    PexaGlyphEntry entry{};
    PexaGlyphTable::Copy(g.Get(), entry);
    for (int32_t code = -250; code < 450; ++code)
    {
        auto it = first.find(code);
        const int32_t expected = code == 0 || it == first.end() ? 0 : it->second;
        ASSERT_EQ(g->GetKerning(code), expected) << code;
        ASSERT_EQ(PexaGlyphTable::Kerning(entry, code), expected) << code;
    }
    // A pair written later is found at once.
    g->SetKerning(1400, 12);
    EXPECT_EQ(g->GetKerning(1400), 12);
}

TEST_F(PexaAtlasTest, KerningPairsAndTrimming)
{
    Ref<PexaGlyph> g = managed::New<PexaGlyph>();
    g->SetKerning(0, 5);
    g->SetKerning(86, -2);
    g->SetKerning(86, -3);
    EXPECT_EQ(g->GetKerning(0), 0);
    EXPECT_EQ(g->GetKerning(86), -3);
    EXPECT_EQ(g->GetKerning(87), 0);
    EXPECT_EQ(g->kerning->get_Count(), 4);
    // An odd list: the unpaired last entry is not read as a pair.
    g->kerning->Add(90);
    EXPECT_EQ(g->GetKerning(90), 0);
    g->SetKerning(90, 7);
    EXPECT_EQ(g->GetKerning(90), 7);
    // Answers follow the pairs however they change: written in place, a code past 127, a list put in its place.
    g->kerning->set_Item(2, 87);  // the pair (86, -3) becomes (87, -3)
    EXPECT_EQ(g->GetKerning(87), -3);
    EXPECT_EQ(g->GetKerning(86), 0);
    g->SetKerning(1000, 4);
    EXPECT_EQ(g->GetKerning(1000), 4);
    Ref<System::Collections::Generic::List<int32_t>> other = managed::New<System::Collections::Generic::List<int32_t>>();
    other->Add(65);
    other->Add(9);
    g->kerning = other;
    EXPECT_EQ(g->GetKerning(65), 9);
    EXPECT_EQ(g->GetKerning(87), 0);

    Ref<PexaGlyph> t = managed::New<PexaGlyph>();
    t->x = 8;
    t->y = 10;
    t->width = 20;
    t->height = 20;
    t->Trim(10, 5, 26, 28);
    EXPECT_EQ(t->x, 10);
    EXPECT_EQ(t->width, 16);  // 2 from the left, 2 past xMax
    EXPECT_EQ(t->offsetX, 2);
    EXPECT_EQ(t->y, 10);
    EXPECT_EQ(t->height, 18);
    EXPECT_EQ(t->offsetY, 0);
}

TEST_F(PexaAtlasTest, ASymbolWhoseSpriteAppearsLaterValidatesThen)
{
    Ref<PexaAtlas> atlas = Make<PexaAtlas>("Atlas");
    atlas->material = NewMaterial(64, 32);
    atlas->spriteList->Add(Sprite("other", 0, 0, 1, 1));
    Ref<PexaSymbol> symbol = managed::New<PexaSymbol>();
    symbol->sequence = ":("_s;
    symbol->spriteName = "sad"_s;
    EXPECT_FALSE(symbol->Validate(atlas.Get()));
    EXPECT_FALSE(symbol->Validate(nullptr));

    Ref<PexaAtlasSprite> sad = Sprite("sad", 16, 8, 8, 8);
    sad->paddingLeft = 1;
    sad->paddingRight = 2;
    atlas->spriteList->Add(sad);
    ASSERT_TRUE(symbol->Validate(atlas.Get()));
    EXPECT_EQ(symbol->get_advance(), 11);
    EXPECT_EQ(symbol->get_length(), 2);
    const OrvelEngine::Rect uv = symbol->get_uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);  // rows 8..16 of 32, counted from the top
    EXPECT_FLOAT_EQ(uv.width, 0.125f);
}
} // namespace pexatexttest
