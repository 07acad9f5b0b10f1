// The font asset: substitute chains and their loops, the glyph page inside an atlas (rectangle, padding
// crop), symbols and the nominal size.
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"

namespace pexatexttest
{
using managed::Ref;
using System::String;
using namespace managed::literals;

using UIFontTest = PexaTextTest;

TEST_F(UIFontTest, AChainAnswersFromItsEndAndTwoFontsNeverPointAtEachOther)
{
    Ref<UIFont> a = Make<UIFont>("A");
    Ref<UIFont> b = Make<UIFont>("B");
    Ref<UIFont> c = Make<UIFont>("C");
    c->glyphTable->charSize = 24;
    c->glyphTable->textureWidth = 256;
    c->engineFontStyle = 2;
    c->DefineSymbol(":)"_s, "smile"_s);
    a->set_substitute(b.Get());
    b->set_substitute(c.Get());
    EXPECT_EQ(a->get_defaultSize(), 24);
    EXPECT_EQ(a->get_textureWidth(), 256);
    EXPECT_EQ(a->get_engineFontStyle(), 2);
    EXPECT_TRUE(a->get_HasSymbols());
    EXPECT_EQ(a->get_glyphTable().Get(), c->glyphTable.Get());
    EXPECT_TRUE(a->LeadsTo(c.Get()));
    EXPECT_FALSE(c->LeadsTo(a.Get()));
    EXPECT_TRUE(UIFont::AreRelated(c.Get(), a.Get()));
    EXPECT_FALSE(UIFont::AreRelated(a.Get(), nullptr));

    // B -> A replaces A -> B instead of making a pair.
    Ref<UIFont> d = Make<UIFont>("D");
    Ref<UIFont> e = Make<UIFont>("E");
    d->set_substitute(e.Get());
    e->set_substitute(d.Get());
    EXPECT_EQ(d->get_substitute(), nullptr);
    EXPECT_EQ(e->get_substitute().Get(), d.Get());
    e->set_substitute(e.Get());
    EXPECT_EQ(e->get_substitute(), nullptr);
}

TEST_F(UIFontTest, ALoopThroughSeveralFontsIsRefusedAndAStoredOneEndsBeforeTheRepeat)
{
    Ref<UIFont> a = Make<UIFont>("A");
    Ref<UIFont> b = Make<UIFont>("B");
    Ref<UIFont> c = Make<UIFont>("C");
    a->set_substitute(b.Get());
    b->set_substitute(c.Get());
    c->set_substitute(a.Get());
    EXPECT_EQ(c->get_substitute(), nullptr);
    EXPECT_EQ(log.Count("UIFont: a substitute whose chain leads back here is refused: A"), 1u);

    // Stored data, not the setter: A -> B -> C -> A.
    c->substitute = a;
    EXPECT_EQ(a->EndFont(), c.Get());
    EXPECT_EQ(a->get_defaultSize(), 16);
    EXPECT_TRUE(a->LeadsTo(c.Get()));
    EXPECT_FALSE(a->LeadsTo(Make<UIFont>("Other").Get()));
    a->NotifyChanged();
    EXPECT_EQ(log.Count("UIFont: the substitute chain of A comes back to a font already passed; it ends at C"), 1u);
}

TEST_F(UIFontTest, APaddedPageSpriteGivesThePaddedRectangleAndCropsTheGlyphs)
{
    Ref<PexaAtlas> atlas = Make<PexaAtlas>("Atlas");
    atlas->material = NewMaterial(64, 32);
    Ref<PexaAtlasSprite> page = Sprite("page", 10, 0, 20, 16);
    page->paddingLeft = 2;
    atlas->spriteList->Add(page);
    Ref<UIFont> font = Make<UIFont>("Font");
    font->glyphTable->spriteName = "page"_s;
    font->glyphTable->textureWidth = 22;
    // Glyphs in page pixels: the first starts inside the padding, the last runs past the sprite.
    Ref<PexaGlyph> first = AddGlyph(font->glyphTable.Get(), 'a', 5, 5);
    first->x = 0;
    first->y = 0;
    Ref<PexaGlyph> last = AddGlyph(font->glyphTable.Get(), 'b', 5, 5);
    last->x = 20;
    last->y = 0;
    font->set_atlas(atlas.Get());

    ASSERT_EQ(font->get_atlasSprite().Get(), page.Get());
    const OrvelEngine::Rect r = font->get_textureRect();
    EXPECT_FLOAT_EQ(r.x, 8.0f / 64.0f);
    EXPECT_FLOAT_EQ(r.width, 22.0f / 64.0f);
    EXPECT_FLOAT_EQ(r.y, 1.0f - 16.0f / 32.0f);
    EXPECT_EQ(first->x, 2);
    EXPECT_EQ(first->width, 3);
    EXPECT_EQ(first->offsetX, 3);
    EXPECT_EQ(last->width, 2);

    // Under an atlas sprite the rectangle is the sprite's.
    font->set_textureRect(OrvelEngine::Rect(0.0f, 0.0f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(font->get_textureRect().x, 8.0f / 64.0f);
    // Taking the atlas away keeps its material and the page rectangle.
    Ref<OrvelEngine::Material> atlasMaterial = atlas->material;
    font->set_atlas(nullptr);
    EXPECT_EQ(font->material.Get(), atlasMaterial.Get());
    EXPECT_FLOAT_EQ(font->textureRect.x, 8.0f / 64.0f);
    font->set_textureRect(OrvelEngine::Rect(0.0f, 0.0f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(font->textureRect.width, 0.5f);
}

TEST_F(UIFontTest, AMissingPageSpriteClearsTheNameAndLeavesTheRectangle)
{
    Ref<PexaAtlas> atlas = Make<PexaAtlas>("Atlas");
    atlas->material = NewMaterial(64, 64);
    Ref<UIFont> font = Make<UIFont>("Font");
    font->glyphTable->spriteName = "gone"_s;
    font->set_atlas(atlas.Get());
    EXPECT_EQ(font->get_atlasSprite(), nullptr);
    EXPECT_EQ(font->get_spriteName(), nullptr);
    EXPECT_FLOAT_EQ(font->get_textureRect().width, 1.0f);
}

TEST_F(UIFontTest, TheFirstListedSymbolThatMatchesWinsAndMissingSpritesAreSkipped)
{
    Ref<PexaAtlas> atlas = Make<PexaAtlas>("Atlas");
    atlas->material = NewMaterial(64, 64);
    atlas->spriteList->Add(Sprite("two", 0, 0, 8, 8));
    atlas->spriteList->Add(Sprite("three", 8, 0, 8, 8));
    Ref<UIFont> font = Make<UIFont>("Font");
    font->set_atlas(atlas.Get());
    font->DefineSymbol("x"_s, "missing"_s);
    font->DefineSymbol("ab"_s, "two"_s);
    font->DefineSymbol("abc"_s, "three"_s);

    Ref<String> text = "abc"_s;
    EXPECT_EQ(font->SymbolAt(text.Get(), 0, 3)->spriteName->EqualsUtf8("two"), true);
    EXPECT_EQ(font->SymbolAt(text.Get(), 1, 3), nullptr);
    EXPECT_EQ(font->SymbolAt("x"_s, 0, 1), nullptr);
    EXPECT_TRUE(font->ReferencesSprite("three"_s));
    EXPECT_FALSE(font->ReferencesSprite(""_s));

    font->DropSymbol("ab"_s);
    EXPECT_EQ(font->SymbolAt(text.Get(), 0, 3)->spriteName->EqualsUtf8("three"), true);
    font->ChangeSymbolSequence("abc"_s, "zz"_s);
    EXPECT_EQ(font->SymbolAt(text.Get(), 0, 3), nullptr);
    EXPECT_NE(font->FindSymbol("zz"_s, false), nullptr);
}

TEST_F(UIFontTest, ABitmapFontKeepsItsNominalSizeAfterASet)
{
    Ref<UIFont> font = Make<UIFont>("Font");
    EXPECT_EQ(font->get_defaultSize(), 16);
    font->glyphTable->charSize = 20;
    font->set_defaultSize(30);
    EXPECT_EQ(font->get_defaultSize(), 20);
    EXPECT_EQ(font->engineFontSize, 30);
    EXPECT_EQ(font->get_legacySize(), 20);
    EXPECT_FALSE(font->get_HasData());
    AddGlyph(font->glyphTable.Get(), 'a', 5);
    EXPECT_TRUE(font->get_HasData());
    EXPECT_FALSE(font->get_UsesEngineFont());
    EXPECT_FALSE(font->get_IsPremultiplied());
    EXPECT_FALSE(font->get_IsPackedChannels());
}
} // namespace pexatexttest
