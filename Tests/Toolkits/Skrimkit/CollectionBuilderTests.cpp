// Collections made at run time: records from texture regions, the packer description text, the sprite from a
// texture and the factories that make a sprite object from a texture region.
#include "ScriptAPI/Texture2D.h"
#include "Tests/Toolkits/Skrimkit/SpriteKindTestSupport.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionBuilder.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteFromTexture.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Rect;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimBaseSprite;
using Skrimkit::skrimCollectionBuilder;
using Skrimkit::skrimCollectionSize;
using Skrimkit::skrimSprite;
using Skrimkit::skrimSpriteCollectionData;
using Skrimkit::skrimSpriteFromTexture;
using Skrimkit::skrimSpriteInfo;
using skrimtest::Text;
using skrimtest::VectorNear;

class CollectionBuilderTest : public skrimtest::SpriteKindTest
{
public:
    Ref<OrvelEngine::Texture2D> NewTexture(int32_t w, int32_t h, const char* name = "Picture")
    {
        Ref<OrvelEngine::Texture2D> texture = managed::New<OrvelEngine::Texture2D>(w, h);
        texture->set_name(Text(name).Get());
        return texture;
    }
    // 100 pixels per unit: a pixel is 0.01.
    static Ref<skrimCollectionSize> Hundred() { return skrimCollectionSize::ForPixelsPerMeter(100.0f); }
    void TearDown() override
    {
        for (const Ref<skrimSpriteCollectionData>& made : built)
            if (OrvelEngine::Object::op_Implicit(made.Get()))
                OrvelEngine::Object::DestroyImmediate(made->get_gameObject().Get());
        built.clear();
        SpriteKindTest::TearDown();
    }
    Ref<skrimSpriteCollectionData> Keep(Ref<skrimSpriteCollectionData> made)
    {
        built.push_back(made);
        return made;
    }
    static uint32_t NativeHideFlags(OrvelEngine::Object* object)
    {
        Object* native = PPtr<Object>(object->instanceID);
        return native != nullptr ? native->GetHideFlags() : 99u;
    }
    std::vector<Ref<skrimSpriteCollectionData>> built;
};

TEST_F(CollectionBuilderTest, ARegionBecomesAQuadAroundItsAnchorPoint)
{
    Ref<skrimSpriteInfo> r = skrimCollectionBuilder::BuildSpriteInfo(Text("fish").Get(), false, 256, 256, 0.01f,
                                                                      Rect(0, 0, 64, 32), Rect(0, 0, 64, 32), Vector2(32, 16));
    EXPECT_TRUE(VectorNear((*r->positions)[0], Vector3(-0.32f, -0.16f, 0)));
    EXPECT_TRUE(VectorNear((*r->positions)[1], Vector3(0.32f, -0.16f, 0)));
    EXPECT_TRUE(VectorNear((*r->positions)[2], Vector3(-0.32f, 0.16f, 0)));
    EXPECT_TRUE(VectorNear((*r->positions)[3], Vector3(0.32f, 0.16f, 0)));
    EXPECT_TRUE(VectorNear((*r->boundsData)[0], Vector3(0, 0, 0)));
    EXPECT_TRUE(VectorNear((*r->boundsData)[1], Vector3(0.64f, 0.32f, 0)));
    EXPECT_TRUE(VectorNear((*r->uvs)[3], Vector2((64 - 0.001f) / 256, 1 + 0.001f / 256), 1e-6f));
    EXPECT_EQ(r->indices->get_Length(), 6);

    // Turned a quarter: h p wide, w p tall.
    Ref<skrimSpriteInfo> turned = skrimCollectionBuilder::BuildSpriteInfo(Text("eel").Get(), true, 256, 256, 0.01f,
                                                                           Rect(0, 0, 64, 32), Rect(0, 0, 32, 64), Vector2(16, 32));
    EXPECT_NEAR((*turned->positions)[3].x - (*turned->positions)[0].x, 0.32f, 1e-5f);
    EXPECT_NEAR((*turned->positions)[3].y - (*turned->positions)[0].y, 0.64f, 1e-5f);
    EXPECT_EQ(turned->flipMode, Skrimkit::skrimSpriteFlip::RotatedB);
}

TEST_F(CollectionBuilderTest, PackerTextGivesOneSpritePerClosedEntry)
{
    Ref<OrvelEngine::Texture2D> sheet = NewTexture(32, 16);
    Ref<skrimSpriteCollectionData> made = Keep(skrimSpriteCollectionData::CreateFromPackerData(
        Hundred().Get(), Text("w 32\nh 16\n~\nn shell\ns 0 0 16 16\n~\nn star\ns 16 0 16 16\no 2 2 20 20\nr 0\n~\nn open\ns 0 0 8 8\n").Get(),
        sheet.Get()));
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->get_Count(), 2);
    EXPECT_EQ(made->FindSpriteId(Text("star").Get(), -1), 1);
    EXPECT_EQ(made->FindSpriteId(Text("open").Get(), -1), -1);
    // The star's trim: a 20-pixel untrimmed image anchored at its centre.
    EXPECT_TRUE(VectorNear((*(*made->sprites)[1]->untrimmedBoundsData)[1], Vector3(0.2f, 0.2f, 0)));
    EXPECT_TRUE(made->get_ownsAssets());
    EXPECT_EQ(made->formatVersion, 3);
    EXPECT_EQ((*made->textures)[0].Get(), sheet.Get());
}

TEST_F(CollectionBuilderTest, PackerTextWithoutATextureSizeIsRefusedWithOneError)
{
    Ref<OrvelEngine::Texture2D> sheet = NewTexture(32, 16);
    for (const char* text : {"~\nn shell\ns 0 0 16 16\n~\n", "w 32\nh 0\n~\nn shell\ns 0 0 16 16\n~\n"})
    {
        const size_t before = log.Count("no positive texture size");
        EXPECT_EQ(skrimCollectionBuilder::CreateFromPackerData(Hundred().Get(), Text(text).Get(), sheet.Get()), nullptr);
        EXPECT_EQ(log.Count("no positive texture size"), before + 1) << text;
    }
}

TEST_F(CollectionBuilderTest, ASpriteFromATextureAnchorsAtItsTruncatedCentre)
{
    struct AnchorCase
    {
        int32_t w, h;
        float left, bottom;
    };
    for (const AnchorCase c : {AnchorCase{64, 32, -0.32f, -0.16f}, AnchorCase{5, 5, -0.02f, -0.03f}})
    {
        Ref<OrvelEngine::Texture2D> texture = NewTexture(c.w, c.h);
        Ref<skrimSpriteFromTexture> maker = AddKind<skrimSpriteFromTexture>(NativeObject());
        maker->Create(maker->sizeSettings.Get(), texture.Get(), Skrimkit::skrimSpriteAnchor::Center);
        ASSERT_TRUE(maker->get_HasCollection());
        Ref<skrimSpriteInfo> r = (*maker->generatedCollection->sprites)[0];
        EXPECT_TRUE(VectorNear((*r->positions)[0], Vector3(c.left, c.bottom, 0))) << c.w;
        Ref<skrimBaseSprite> shown = maker->get_Sprite();
        EXPECT_EQ(shown->get_collection(), maker->generatedCollection);
        maker->Clear();
    }
    EXPECT_EQ(log.Count("a plain one is added"), 2u);  // neither object had a sprite
}

TEST_F(CollectionBuilderTest, RebuildingTheSpriteFromATextureReplacesItsOwnObjectsOnly)
{
    Ref<OrvelEngine::Texture2D> texture = NewTexture(16, 16);
    Ref<skrimSpriteFromTexture> maker = AddKind<skrimSpriteFromTexture>(NativeObject());
    maker->sourceTexture = texture;
    maker->ForceBuild();
    Ref<skrimSpriteCollectionData> first = maker->generatedCollection;
    Ref<OrvelEngine::Material> firstMaterial = (*first->sprites)[0]->material;
    maker->ForceBuild();
    Ref<skrimSpriteCollectionData> second = maker->generatedCollection;
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(first.Get()));
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(firstMaterial.Get()));
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(second.Get()));
    EXPECT_TRUE(OrvelEngine::Object::op_Implicit((*second->sprites)[0]->material.Get()));
    EXPECT_EQ(NativeHideFlags(second->get_gameObject().Get()), 4u);
    EXPECT_EQ(NativeHideFlags((*second->sprites)[0]->material.Get()), 6u);

    maker->Create(maker->sizeSettings.Get(), nullptr, Skrimkit::skrimSpriteAnchor::Center);
    EXPECT_FALSE(maker->get_HasCollection());
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(second.Get()));
    EXPECT_TRUE(OrvelEngine::Object::op_Implicit(texture.Get()));  // the caller's
}

TEST_F(CollectionBuilderTest, TheFactoryMakesAnObjectShowingSpriteZeroOfTheRegion)
{
    Ref<OrvelEngine::Texture2D> texture = NewTexture(64, 64);
    Ref<OrvelEngine::GameObject> made = skrimSprite::CreateFromTexture(texture.Get(), Hundred().Get(), Rect(0, 0, 32, 16),
                                                                      Vector2(16, 8));
    ASSERT_NE(made, nullptr);
    Ref<skrimSprite> sprite = made->GetComponent<skrimSprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->get_spriteId(), 0);
    EXPECT_FLOAT_EQ((*sprite->meshPositions)[1].x, 0.16f);
    Keep(sprite->get_collection());
    OrvelEngine::Object::DestroyImmediate(made.Get());
}
} // namespace
