// The sprite widget's geometry from a small atlas built in code: one table of fills with their vertex counts
// and texture coordinates, sizes from borders and paddings, atlas changes, and hostile tile sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UIDrawCall.h"

namespace pexaspritecases
{
using managed::Ref;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;

struct PexaSpriteFill
{
    Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> cols = managed::New<PexaList<Color32>>();
    Vector3 Vertex(int32_t i) const { return verts->get_Item(i); }
    Vector2 Uv(int32_t i) const { return uvs->get_Item(i); }
};

class PexaSpriteTest : public pexatexttest::PexaTextTest
{
public:
    // A 64 x 64 atlas: "plain" 32 x 32 at the top left, "framed" 30 x 30 with borders of 10, "tile" 32 x 32
    // at (32, 32).
    Ref<PexaAtlas> Atlas(const char* name = "Atlas")
    {
        Ref<PexaAtlas> atlas = Make<PexaAtlas>(name);
        atlas->material = NewMaterial(64, 64);
        Ref<PexaAtlasSprite> framed = Sprite("framed", 32, 0, 30, 30);
        framed->SetBorder(10, 10, 10, 10);
        atlas->spriteList->Add(Sprite("plain", 0, 0, 32, 32));
        atlas->spriteList->Add(framed);
        atlas->spriteList->Add(Sprite("tile", 32, 32, 32, 32));
        return atlas;
    }
    Ref<PexaSprite> Widget(PexaAtlas* atlas, const char* sprite, PexaSpriteKind kind, int32_t w, int32_t h)
    {
        Ref<PexaSprite> s = Make<PexaSprite>("Sprite");
        s->set_atlas(atlas);
        Ref<System::String> spriteName = System::String::New(sprite);
        s->set_spriteName(spriteName.Get());
        s->set_kind(kind);
        s->width = w;
        s->height = h;
        return s;
    }
    static PexaSpriteFill Fill(PexaSprite* s)
    {
        PexaSpriteFill f;
        s->ResolveSprite();
        s->FillGeometry(f.verts.Get(), f.uvs.Get(), f.cols.Get());
        return f;
    }
};

TEST_F(PexaSpriteTest, FillsProduceTheirQuadsAndTextureCoordinates)
{
    Ref<PexaAtlas> atlas = Atlas();
    struct Case
    {
        const char* name;
        const char* sprite;
        PexaSpriteKind kind;
        PexaFillShape shape;
        float amount;
        bool invert;
        PexaEdgeFill centre;
        int32_t size;
        int32_t vertices;
        float firstX, firstU;  // vertex 0, when there is one
    };
    // The plain sprite is u 0..0.5, v 0.5..1; a 32 widget spans -16..16.
    const Case cases[] = {
        {"fill below zero", "plain", PexaSpriteKind::Filled, PexaFillShape::FullCircle, -0.3f, false, PexaEdgeFill::Stretched, 32, 0, 0, 0},
        {"full circle, a quarter: top left", "plain", PexaSpriteKind::Filled, PexaFillShape::FullCircle, 0.25f, false, PexaEdgeFill::Stretched, 32, 4, -16.0f, 0.0f},
        {"full circle, half", "plain", PexaSpriteKind::Filled, PexaFillShape::FullCircle, 0.5f, false, PexaEdgeFill::Stretched, 32, 8, -16.0f, 0.0f},
        {"full circle, three quarters", "plain", PexaSpriteKind::Filled, PexaFillShape::FullCircle, 0.75f, false, PexaEdgeFill::Stretched, 32, 12, -16.0f, 0.0f},
        {"half circle, half: left side whole", "plain", PexaSpriteKind::Filled, PexaFillShape::HalfCircle, 0.5f, false, PexaEdgeFill::Stretched, 32, 4, -16.0f, 0.0f},
        {"horizontal, inverted half: right half", "plain", PexaSpriteKind::Filled, PexaFillShape::Horizontal, 0.5f, true, PexaEdgeFill::Stretched, 32, 4, 0.0f, 0.25f},
        {"nine-slice without centre", "framed", PexaSpriteKind::NineSlice, PexaFillShape::FullCircle, 1.0f, false, PexaEdgeFill::Hidden, 50, 32, -25.0f, 0.5f},
        {"nine-slice, repeated centre still stretched", "framed", PexaSpriteKind::NineSlice, PexaFillShape::FullCircle, 1.0f, false, PexaEdgeFill::Repeated, 50, 36, -25.0f, 0.5f},
        {"tiled 50 over 32: 2 x 2", "tile", PexaSpriteKind::Tiled, PexaFillShape::FullCircle, 1.0f, false, PexaEdgeFill::Stretched, 50, 16, -25.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ref<PexaSprite> s = Widget(atlas.Get(), c.sprite, c.kind, c.size, c.size);
        s->set_fillShape(c.shape);
        s->set_fillAmount(c.amount);
        s->set_invert(c.invert);
        s->centerType = c.centre;
        const PexaSpriteFill f = Fill(s.Get());
        EXPECT_EQ(f.verts->size, c.vertices);
        EXPECT_EQ(f.uvs->size, c.vertices);
        if (c.vertices > 0)
        {
            EXPECT_FLOAT_EQ(f.Vertex(0).x, c.firstX);
            EXPECT_FLOAT_EQ(f.Uv(0).x, c.firstU);
        }
    }

    // The quarter is the top-left one; the tiled sprite's last column is cut at 18 of 32 texels.
    Ref<PexaSprite> quarter = Widget(atlas.Get(), "plain", PexaSpriteKind::Filled, 32, 32);
    quarter->set_fillAmount(0.25f);
    const PexaSpriteFill q = Fill(quarter.Get());
    EXPECT_FLOAT_EQ(q.Vertex(0).y, 0.0f);
    EXPECT_FLOAT_EQ(q.Vertex(2).x, 0.0f);
    EXPECT_FLOAT_EQ(q.Vertex(2).y, 16.0f);
    Ref<PexaSprite> tiled = Widget(atlas.Get(), "tile", PexaSpriteKind::Tiled, 50, 50);
    const PexaSpriteFill t = Fill(tiled.Get());
    EXPECT_FLOAT_EQ(t.Vertex(6).x, 25.0f);
    EXPECT_FLOAT_EQ(t.Uv(6).x, 0.5f + 0.5f * 18.0f / 32.0f);
}

TEST_F(PexaSpriteTest, PerEdgeFillsRepeatTheirEdges)
{
    Ref<PexaAtlas> atlas = Atlas();
    // Borders 10 on a 50 widget: each middle edge is 30 long, three 10-unit tiles.
    struct Case
    {
        PexaEdgeFill bottom, left, centre;
        int32_t quads;
    };
    for (const Case& c : {Case{PexaEdgeFill::Stretched, PexaEdgeFill::Stretched, PexaEdgeFill::Stretched, 9},
                          Case{PexaEdgeFill::Repeated, PexaEdgeFill::Stretched, PexaEdgeFill::Stretched, 11},
                          Case{PexaEdgeFill::Repeated, PexaEdgeFill::Repeated, PexaEdgeFill::Hidden, 12},
                          Case{PexaEdgeFill::Hidden, PexaEdgeFill::Stretched, PexaEdgeFill::Repeated, 16}})
    {
        Ref<PexaSprite> s = Widget(atlas.Get(), "framed", PexaSpriteKind::PerEdge, 50, 50);
        s->bottomEdgeType = c.bottom;
        s->leftEdgeType = c.left;
        s->centerType = c.centre;
        EXPECT_EQ(Fill(s.Get()).verts->size, c.quads * 4);
    }
}

TEST_F(PexaSpriteTest, SizesFollowBordersAndPaddings)
{
    Ref<PexaAtlas> atlas = Atlas();
    Ref<PexaAtlasSprite> bordered = Sprite("bordered", 0, 0, 20, 20);
    bordered->SetBorder(5, 0, 6, 0);
    Ref<PexaAtlasSprite> odd = Sprite("odd", 0, 0, 33, 20);
    Ref<PexaAtlasSprite> padded = Sprite("padded", 0, 0, 10, 10);
    padded->paddingLeft = 2;
    atlas->spriteList->Add(bordered);
    atlas->spriteList->Add(odd);
    atlas->spriteList->Add(padded);

    Ref<PexaSprite> nine = Widget(atlas.Get(), "bordered", PexaSpriteKind::NineSlice, 40, 40);
    EXPECT_EQ(nine->get_minimumWidth(), 12) << "5 + 6 = 11, rounded up to even";
    EXPECT_EQ(nine->get_minimumHeight(), 2);

    Ref<PexaSprite> snapped = Widget(atlas.Get(), "odd", PexaSpriteKind::Plain, 10, 10);
    snapped->SnapToPixels();
    EXPECT_EQ(snapped->width, 34);
    EXPECT_EQ(snapped->height, 20);

    // u = 12 texels over 24 units: scale 2, so the quad starts 2 x 2 right of the left edge.
    Ref<PexaSprite> shifted = Widget(atlas.Get(), "padded", PexaSpriteKind::Plain, 24, 24);
    EXPECT_FLOAT_EQ(Fill(shifted.Get()).Vertex(0).x, -12.0f + 4.0f);

    // Records: only a bottom padding is padding, not border; SetPadding takes left, bottom, right, top.
    Ref<PexaAtlasSprite> r = managed::New<PexaAtlasSprite>();
    r->paddingBottom = 1;
    EXPECT_TRUE(r->get_hasPadding());
    EXPECT_FALSE(r->get_hasBorder());
    r->SetPadding(1, 2, 3, 4);
    EXPECT_EQ(r->paddingLeft, 1);
    EXPECT_EQ(r->paddingBottom, 2);
    EXPECT_EQ(r->paddingRight, 3);
    EXPECT_EQ(r->paddingTop, 4);
}

TEST_F(PexaSpriteTest, AtlasChangesResolveByName)
{
    Ref<PexaAtlas> atlas = Atlas();
    Ref<PexaSprite> s = Widget(atlas.Get(), "tile", PexaSpriteKind::Plain, 32, 32);
    s->isChanged = false;
    s->set_atlas(atlas.Get());
    EXPECT_FALSE(s->isChanged) << "the same atlas again does nothing";
    atlas->NotifyChanged();
    EXPECT_TRUE(s->isChanged) << "a changed atlas makes its sprites look their sprite up again";
    EXPECT_EQ(s->get_atlas(), atlas.Get());
    EXPECT_EQ(s->get_spriteName()->ToUtf8(), "tile");

    Ref<PexaSprite> fresh = Make<PexaSprite>("Fresh");
    fresh->set_atlas(atlas.Get());
    EXPECT_EQ(fresh->get_spriteName()->ToUtf8(), "plain") << "an empty name takes the first sprite";
    Ref<System::String> missing = System::String::New("missing");
    s->set_spriteName(missing.Get());
    EXPECT_FALSE(s->get_hasSprite());
    EXPECT_EQ(Fill(s.Get()).verts->size, 0);
}

// A sprite already drawn by its panel that moves to another atlas is batched again with the new atlas's material,
// not dropped from the panel.
TEST_F(PexaSpriteTest, ASpriteMovedToAnotherAtlasIsDrawnAgainByItsPanel)
{
    // A screen of its own and fresh panel statics: earlier tests leave panels and frame numbers behind.
    pexatest::PexaScreenScope screen(640, 960);
    PexaPanel::lastFrame = -1;
    PexaPanel::get_allPanels()->Clear();
    PexaRoot::get_allRoots()->Clear();
    Ref<OrvelEngine::GameObject> root = managed::New<OrvelEngine::GameObject>(System::String::New("Panel"));
    Ref<PexaPanel> panel = root->AddComponent<PexaPanel>();
    Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(System::String::New("Sprite"));
    go->get_transform()->set_parent(root->get_transform().Get());
    Ref<PexaSprite> s = go->AddComponent<PexaSprite>();
    Ref<PexaAtlas> first = Atlas("First");
    Ref<PexaAtlas> second = Atlas("Second");
    s->set_atlas(first.Get());
    s->set_spriteName(System::String::New("plain").Borrow());
    s->SetDimensions(32, 32);
    RunFrame();
    RunFrame();
    ASSERT_NE(s->drawCall, nullptr);
    Ref<OrvelEngine::Texture> firstTexture = s->get_mainTexture();
    EXPECT_EQ(s->drawCall->get_mainTexture(), firstTexture.Get());
    s->set_atlas(second.Get());
    RunFrame();
    RunFrame();
    EXPECT_TRUE(panel->widgetList->Contains(s));
    ASSERT_NE(s->drawCall, nullptr) << "the sprite is batched again";
    EXPECT_NE(s->get_mainTexture().Get(), firstTexture.Get());
    EXPECT_EQ(s->drawCall->get_mainTexture(), s->get_mainTexture().Get());
    UIDrawCall::DestroyAll();
}

TEST_F(PexaSpriteTest, HostileTileSizesDrawNothingOrAreCapped)
{
    Ref<PexaAtlas> atlas = Atlas();
    Ref<PexaAtlasSprite> flat = Sprite("flat", 0, 0, 0, 8);
    atlas->spriteList->Add(flat);
    Ref<PexaSprite> zero = Widget(atlas.Get(), "flat", PexaSpriteKind::Tiled, 100, 100);
    EXPECT_EQ(Fill(zero.Get()).verts->size, 0) << "a zero-width tile";

    atlas->pixelSize = std::numeric_limits<float>::quiet_NaN();
    Ref<PexaSprite> nan = Widget(atlas.Get(), "tile", PexaSpriteKind::Tiled, 100, 100);
    EXPECT_EQ(Fill(nan.Get()).verts->size, 0);
    Ref<PexaSprite> nanEdges = Widget(atlas.Get(), "framed", PexaSpriteKind::PerEdge, 100, 100);
    nanEdges->centerType = PexaEdgeFill::Repeated;
    EXPECT_EQ(Fill(nanEdges.Get()).verts->size, 0);

    // Tiny tiles over a large widget stop at the cap, with one error.
    atlas->pixelSize = 0.001f;
    log.messages.clear();
    Ref<PexaSprite> tiny = Widget(atlas.Get(), "tile", PexaSpriteKind::Tiled, 100000, 100000);
    EXPECT_EQ(Fill(tiny.Get()).verts->size, PexaSprite::kQuadLimit * 4);
    Ref<PexaSprite> edges = Widget(atlas.Get(), "framed", PexaSpriteKind::PerEdge, 100000, 100000);
    edges->centerType = PexaEdgeFill::Repeated;
    EXPECT_EQ(Fill(edges.Get()).verts->size, PexaSprite::kQuadLimit * 4);
    EXPECT_EQ(log.messages.size(), 1u);

    // Rows that add no quad (no width to tile across) end at once: on a tall widget their step no longer
    // moves the float row position, and the quad cap never comes.
    Ref<PexaSprite> thin = Widget(atlas.Get(), "tile", PexaSpriteKind::Tiled, 0, 2000000000);
    EXPECT_EQ(Fill(thin.Get()).verts->size, 0);
    atlas->pixelSize = 1.0f;
    Ref<PexaSprite> narrow = Widget(atlas.Get(), "framed", PexaSpriteKind::PerEdge, 10, 2000000000);
    narrow->centerType = PexaEdgeFill::Repeated;
    EXPECT_LE(Fill(narrow.Get()).verts->size, PexaSprite::kQuadLimit * 4);
}
} // namespace pexaspritecases
