#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Sprites/Sprite.h"
#include "Tests/Runtime/Sprites/SpriteTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace
{
// A sprite's stored fields as the fixture writer lays them out.
struct StoredSprite
{
    std::string name = "ring";
    Rectf rect{0, 0, 64, 32};
    Vector2f offset;
    Vector4f border;
    float pixelsToUnits = 100.0f;
    uint32_t extrude = 0;
    int32_t texture = 0;
    std::vector<Vector3f> vertices;
    int32_t vertexCount = -1;  // the stored count when not the vector's size
    std::vector<uint16_t> indices;
    Rectf textureRect;
    Vector2f textureRectOffset;
    uint32_t settingsRaw = 0;
    Vector4f uvTransform{1, 0, 1, 0};

    std::vector<uint8_t> Bytes() const
    {
        ObjectBodyWriter body;
        body.String(name).Float(rect.x).Float(rect.y).Float(rect.width).Float(rect.height);
        body.Float(offset.x).Float(offset.y).Float(border.x).Float(border.y).Float(border.z).Float(border.w);
        body.Float(pixelsToUnits).UInt32Value(extrude).PPtr(texture, 0);
        body.Int32(vertexCount >= 0 ? vertexCount : int32_t(vertices.size()));
        for (const Vector3f& v : vertices)
            body.Float(v.x).Float(v.y).Float(v.z);
        body.Int32(int32_t(indices.size()));
        for (uint16_t i : indices)
            body.Int16(int16_t(i));
        body.Align();
        body.Float(textureRect.x).Float(textureRect.y).Float(textureRect.width).Float(textureRect.height);
        body.Float(textureRectOffset.x).Float(textureRectOffset.y).UInt32Value(settingsRaw);
        body.Float(uvTransform.x).Float(uvTransform.y).Float(uvTransform.z).Float(uvTransform.w);
        return body.Bytes();
    }
};

class SpriteTest : public SpriteFixture
{
protected:
    Sprite* Load(const StoredSprite& stored)
    {
        Sprite* sprite = Make<Sprite>();
        ReadObjectFromMemory(*sprite, stored.Bytes(), 0);
        sprite->FinishLoad(0);
        return sprite;
    }
};

class RecordingSpriteUser : public IObjectUser
{
public:
    void OnAssetDeleted() override { ++deleted; }
    void OnAssetChanged() override {}
    int deleted = 0;
};

// Moves every reference it is shown up by 1000.
class ShiftingIDs : public GenerateIDFunctor
{
public:
    SInt32 GenerateInstanceID(SInt32 instanceID, UInt32) override
    {
        seen.push_back(instanceID);
        return instanceID + 1000;
    }
    std::vector<SInt32> seen;
};

class FenceRecordingDevice : public UploadRecordingDevice
{
public:
    void WaitOnCpuFence(uint32_t fence) override { waited.push_back(fence); }
    std::vector<uint32_t> waited;
};
} // namespace

TEST_F(SpriteTest, AFreshSpriteHasTheDefaults)
{
    Sprite* sprite = Make<Sprite>();
    EXPECT_EQ(sprite->GetRenderData().uvTransform, Vector4f(1, 0, 1, 0));
    EXPECT_EQ(sprite->GetPixelsToUnits(), 100.0f);
    EXPECT_TRUE(sprite->GetRenderData().uvsStale);
    const AABB bounds = sprite->GetBounds();
    EXPECT_EQ(bounds.GetCenter(), Vector3f(0, 0, 0));
    EXPECT_EQ(bounds.GetExtent(), Vector3f(0, 0, 0.1f));
    EXPECT_EQ(GetSpriteChannelMask(0xFF), 0x2Fu);
    EXPECT_EQ(GetSpriteChannelMask(0), 0x0Du);
}

TEST_F(SpriteTest, BoundsComeFromTheRectangleAndThePivot)
{
    struct Case
    {
        Vector2f offset;
        Vector3f center;
    };
    for (const Case& c : {Case{Vector2f(0, 0), Vector3f(0, 0, 0)}, Case{Vector2f(32, 0), Vector3f(-0.32f, 0, 0)}})
    {
        Sprite* sprite = Make<Sprite>();
        sprite->SetRect(Rectf(10, 10, 64, 32));
        sprite->SetOffset(c.offset);
        const AABB bounds = sprite->GetBounds();
        EXPECT_NEAR(bounds.GetCenter().x, c.center.x, 1e-6f);
        EXPECT_NEAR(bounds.GetExtent().x, 0.32f, 1e-6f);
        EXPECT_NEAR(bounds.GetExtent().y, 0.16f, 1e-6f);
        EXPECT_EQ(bounds.GetExtent().z, 0.1f);
    }
}

TEST_F(SpriteTest, TheStoredFormIsTheFixtureWritersAndLoadsBackAlike)
{
    StoredSprite stored;
    stored.vertices = {Vector3f(-0.32f, -0.16f, 0), Vector3f(0.32f, -0.16f, 0), Vector3f(0, 0.16f, 0)};
    stored.indices = {0, 1, 2};
    stored.textureRect = Rectf(1, 2, 60, 28);
    stored.textureRectOffset = Vector2f(1, 2);
    stored.settingsRaw = 0x43;
    stored.uvTransform = Vector4f(100, 32, 100, 16);
    Sprite* sprite = Load(stored);
    EXPECT_EQ(std::string(sprite->GetName()), "ring");
    EXPECT_EQ(sprite->GetRenderData().vertices.size(), 3u);
    EXPECT_EQ(sprite->GetRenderData().settingsRaw, 0x43u);
    std::vector<uint8_t> written;
    WriteObjectToMemory(*sprite, written, 0);
    EXPECT_EQ(written, stored.Bytes());
}

TEST_F(SpriteTest, TheTypeTreeNamesTheStoredLayoutAndTheRemapVisitsTheTextureOnly)
{
    Sprite* sprite = Make<Sprite>();
    TypeTree tree;
    BuildTypeTree(*sprite, tree, 0);
    EXPECT_EQ(tree.m_Type, "Sprite");
    struct Node
    {
        const char* path;
        const char* type;
        int version;
        UInt32 flags;  // meta flags that must be set
    };
    for (const Node& n : {Node{"m_Rect", "Rectf", 2, 0}, Node{"m_Offset", "Vector2f", 1, 0x200000},
                          Node{"m_Border", "Vector4f", 1, 0x200000}, Node{"m_PixelsToUnits", "float", 1, 0},
                          Node{"m_Extrude", "unsigned int", 1, 0}, Node{"m_RD", "SpriteRenderData", 1, 0x4000},
                          Node{"m_RD.texture", "PPtr<Texture2D>", 1, 0}, Node{"m_RD.vertices.Array.data", "SpriteVertex", 2, 0},
                          Node{"m_RD.vertices.Array.data.pos", "Vector3f", 1, 0x200000},
                          Node{"m_RD.indices", "vector", 1, 0x4000}, Node{"m_RD.indices.Array.data", "UInt16", 1, 0},
                          Node{"m_RD.textureRect", "Rectf", 2, 0}, Node{"m_RD.uvTransform", "Vector4f", 1, 0x200000}})
    {
        const TypeTree* node = FindTypeTreeChildByPath(tree, n.path);
        ASSERT_NE(node, nullptr) << n.path;
        EXPECT_EQ(node->m_Type, n.type) << n.path;
        EXPECT_EQ(node->m_Version, n.version) << n.path;
        EXPECT_EQ(node->m_MetaFlag & n.flags, n.flags) << n.path;
    }

    sprite->GetRenderData().texture.SetInstanceID(42);
    ShiftingIDs shift;
    RemapTransfer remap(0, true);
    remap.SetGenerateIDFunctor(&shift);
    sprite->TransferRemap(remap);
    EXPECT_EQ(shift.seen, std::vector<SInt32>{42});
    EXPECT_EQ(sprite->GetRenderData().texture.GetInstanceID(), 1042);
}

TEST_F(SpriteTest, UVsAreDerivedFromTheTransformAndTheTexturesUsableSize)
{
    SetNonPowerOfTwoLevel(0);
    struct Case
    {
        int width, height;
        float u;  // of the vertex at x = 0.5
    };
    for (const Case& c : {Case{100, 100, 50.0f / 128}, Case{128, 64, 50.0f / 128}, Case{64, 128, 50.0f / 64}})
    {
        Texture2D* texture = MakeTexture(c.width, c.height, Everywhere());
        texture->FinishLoad(0);
        StoredSprite stored;
        stored.texture = texture->GetInstanceID();
        stored.vertices = {Vector3f(0.5f, 0.25f, 0)};
        stored.settingsRaw = kSpriteDeriveUVsBit;
        stored.uvTransform = Vector4f(100, 0, 100, 0);
        Sprite* sprite = Load(stored);
        const SpriteVertex& v = sprite->GetRenderData().vertices[0];
        EXPECT_FLOAT_EQ(v.uv.x, c.u) << c.width << "x" << c.height;
        EXPECT_FALSE(sprite->GetRenderData().uvsStale);
    }
}

TEST_F(SpriteTest, StoredUVsStandWithoutBitSevenAndAMissingTextureWaitsForALaterLoad)
{
    StoredSprite stored;
    stored.vertices = {Vector3f(0.5f, 0.5f, 0)};
    Sprite* plain = Load(stored);
    EXPECT_FALSE(plain->GetRenderData().uvsStale);
    EXPECT_EQ(plain->GetRenderData().vertices[0].uv, Vector2f(0, 0));

    stored.settingsRaw = kSpriteDeriveUVsBit;
    stored.uvTransform = Vector4f(100, 0, 100, 0);
    Sprite* waiting = Load(stored);
    EXPECT_TRUE(waiting->GetRenderData().uvsStale);
    Texture2D* texture = MakeTexture(128, 128, Everywhere());
    waiting->GetRenderData().texture = texture;
    waiting->FinishLoad(0);
    EXPECT_FALSE(waiting->GetRenderData().uvsStale);
    EXPECT_FLOAT_EQ(waiting->GetRenderData().vertices[0].uv.x, 50.0f / 128);

    // A rebuild of all textures marks the sprites again.
    Texture::ReloadAllTextures(true, true, false);
    EXPECT_TRUE(waiting->GetRenderData().uvsStale);
}

TEST_F(SpriteTest, OuterAndInnerUVsAndThePadding)
{
    Texture2D* texture = MakeTexture(128, 128, Everywhere());
    texture->FinishLoad(0);
    StoredSprite stored;
    stored.texture = texture->GetInstanceID();
    stored.textureRect = Rectf(0, 0, 64, 32);
    stored.rect = Rectf(0, 0, 68, 36);
    stored.textureRectOffset = Vector2f(1, 2);
    stored.border = Vector4f(8, 8, 8, 8);
    Sprite* sprite = Load(stored);
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(0, 0, 0.5f, 0.25f));
    EXPECT_EQ(sprite->GetPadding(), Vector4f(1, 2, 3, 2));
    EXPECT_EQ(sprite->GetInnerUV(), Vector4f(7.0f / 128, 6.0f / 128, 59.0f / 128, 26.0f / 128));
    sprite->GetRenderData().texture = nullptr;
    EXPECT_EQ(sprite->GetOuterUV(), Vector4f(0, 0, 1, 1));
    EXPECT_EQ(sprite->GetInnerUV(), Vector4f(0, 0, 1, 1));
}

TEST_F(SpriteTest, HostileCountsAndBrokenMeshesAreRefusedBeforeAnythingIsSized)
{
    LogCapture log;
    StoredSprite huge;
    huge.vertexCount = 0x7FFFFFF0;
    Sprite* sprite = Load(huge);
    EXPECT_TRUE(sprite->GetRenderData().vertices.empty());

    StoredSprite broken;
    broken.vertices = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    broken.textureRect = Rectf(1, 2, 3, 4);
    for (const std::vector<uint16_t>& indices : {std::vector<uint16_t>{0, 1, 3}, std::vector<uint16_t>{0, 1}})
    {
        broken.indices = indices;
        Sprite* loaded = Load(broken);
        EXPECT_TRUE(loaded->GetRenderData().vertices.empty());
        EXPECT_TRUE(loaded->GetRenderData().indices.empty());
        EXPECT_EQ(loaded->GetRenderData().textureRect, Rectf(1, 2, 3, 4));
    }
    EXPECT_TRUE(log.Contains("Sprite 'ring' has 3 indices that are not whole triangles of its 3 vertices"));
    EXPECT_TRUE(log.Contains("Sprite 'ring' has 2 indices"));
}

TEST_F(SpriteTest, AScaleThatDividesByNothingBecomesTheDefault)
{
    struct Case
    {
        float stored, loaded;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{0.0f, 100.0f}, Case{NAN, 100.0f}, Case{inf, 100.0f}, Case{-50.0f, -50.0f}})
    {
        LogCapture log;
        StoredSprite stored;
        stored.pixelsToUnits = c.stored;
        Sprite* sprite = Load(stored);
        EXPECT_EQ(sprite->GetPixelsToUnits(), c.loaded) << c.stored;
        EXPECT_EQ(log.Contains("pixels per unit; using 100"), c.loaded != c.stored) << c.stored;
    }
}

TEST(SpriteLifetimeTest, DestructionWaitsForTheFenceThenTellsTheUsers)
{
    FenceRecordingDevice device;
    SetGfxDevice(&device);
    Sprite* sprite =
        static_cast<Sprite*>(Object::CreateObjectByClassID(Sprite::kClassID, 0, kMemTexture, kCreateObjectDefault));
    RecordingSpriteUser user;
    LinkedUserListNode<IObjectUser> node(&user);
    sprite->GetUsers().AddFront(node);
    sprite->SetRenderFence(7);
    DeleteObjectImmediately(sprite);
    EXPECT_EQ(device.waited, std::vector<uint32_t>{7});
    EXPECT_EQ(user.deleted, 1);
    EXPECT_FALSE(node.IsLinked());
    SetGfxDevice(nullptr);
}
