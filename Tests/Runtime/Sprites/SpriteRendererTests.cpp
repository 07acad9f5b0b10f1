// The sprite renderer on the recording device: its defaults, what setting a sprite touches, its bounds, the tint
// the vertices carry, the runs of its batch drawer and the meshes it refuses to copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Meshes/SpriteRendererAnimationBinding.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Tests/Runtime/Shaders/MaterialTestSupport.h"
#include "Tests/Runtime/Sprites/SpriteTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
// A streaming buffer that keeps the index count of every chunk it draws.
class RunRecordingVBO : public RecordingDynamicVBO
{
public:
    void DrawCommittedChunk(const VertexChannelBinding& binding) override
    {
        drawnIndexCounts.push_back(committedIndices);
        RecordingDynamicVBO::DrawCommittedChunk(binding);
    }
    std::vector<uint32_t> drawnIndexCounts;
};

class RunRecordingDevice : public UploadRecordingDevice
{
public:
    DynamicVBO& GetSharedDynamicBuffer() override { return runs; }
    RunRecordingVBO runs;
};

class SpriteRendererTest : public SpriteFixture
{
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        SetGfxDevice(&m_RunDevice);
        m_Binding.Bind(kShaderChannelVertex, 1);
        m_Binding.Bind(kShaderChannelColor, 2);
        m_Binding.Bind(kShaderChannelTexCoord0, 5);
    }
    SpriteRenderer* NewRenderer()
    {
        SpriteRenderer* renderer = Make<SpriteRenderer>();
        renderer->Reset();
        return renderer;
    }
    // A sprite of indexCount indices over three vertices of a unit triangle (UVs at the corners).
    Sprite* TriangleSprite(uint32_t indexCount)
    {
        Sprite* sprite = MakeSprite(MakeTexture(4, 4, Everywhere()), Rectf(0, 0, 4, 4));
        SpriteRenderData& data = sprite->GetRenderData();
        data.vertices = {{Vector3f(0, 0, 0), Vector2f(0, 0)}, {Vector3f(1, 0, 0), Vector2f(1, 0)},
                         {Vector3f(0, 1, 0), Vector2f(0, 1)}};
        for (uint32_t i = 0; i < indexCount; ++i)
            data.indices.push_back(UInt16(i % 3));
        return sprite;
    }
    DrawBatchEntry Entry(SpriteRenderer* renderer)
    {
        DrawBatchEntry entry;
        entry.transform.SetIdentity();
        entry.renderer = renderer;
        entry.subsetIndex = 0;
        entry.transformKind = 0;
        return entry;
    }
    std::vector<uint32_t> DrawRuns(const std::vector<uint32_t>& indexCounts)
    {
        std::vector<DrawBatchEntry> entries;
        for (uint32_t count : indexCounts)
        {
            SpriteRenderer* renderer = NewRenderer();
            renderer->SetSprite(TriangleSprite(count)->GetInstanceID());
            entries.push_back(Entry(renderer));
        }
        m_RunDevice.runs.drawnIndexCounts.clear();
        SpriteRenderer::DrawBatch(entries.data(), int(entries.size()), m_Binding);
        return m_RunDevice.runs.drawnIndexCounts;
    }

    RunRecordingDevice m_RunDevice;
    VertexChannelBinding m_Binding;
};
} // namespace

TEST_F(SpriteRendererTest, ANewRendererIsWhiteWithoutShadowsOnOneMaterialAndTheSameSpriteTouchesNothing)
{
    SpriteRenderer* renderer = NewRenderer();
    EXPECT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterial(0), SpriteRenderer::GetDefaultMaterial());
    EXPECT_EQ(renderer->GetColor().r, 1.0f);
    EXPECT_EQ(renderer->GetColor().a, 1.0f);
    EXPECT_FALSE(renderer->GetCastShadows());
    EXPECT_FALSE(renderer->GetReceiveShadows());
    EXPECT_EQ(renderer->GetCustomProperties(), nullptr);

    Sprite* sprite = TriangleSprite(3);
    renderer->SetSprite(sprite->GetInstanceID());
    ASSERT_NE(renderer->GetCustomProperties(), nullptr);
    const uint32_t hash = renderer->GetCustomPropertiesHash();
    renderer->GetWorldAABB();
    ASSERT_FALSE(renderer->IsBoundsDirty());
    renderer->SetSprite(sprite->GetInstanceID());
    EXPECT_FALSE(renderer->IsBoundsDirty());
    EXPECT_EQ(renderer->GetCustomPropertiesHash(), hash);
}

TEST_F(SpriteRendererTest, TheTintIsConvertedFromSRGBInLinearSpaceAlphaKept)
{
    SpriteRenderer* renderer = NewRenderer();
    renderer->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(ColorRGBA32::FromUInt32(renderer->GetPackedColor()).r, 128);
    ColorSpaceScope linear(1);
    ASSERT_TRUE(linear.IsInstalled());
    const ColorRGBA32 packed = ColorRGBA32::FromUInt32(renderer->GetPackedColor());
    EXPECT_NEAR(packed.r, 0.214 * 255, 1.0);
    EXPECT_NEAR(packed.b, 0.214 * 255, 1.0);
    EXPECT_EQ(packed.a, 128);
}

TEST_F(SpriteRendererTest, QueuedSpritesDrawInRunsOfAtMost2048Indices)
{
    struct Case
    {
        std::vector<uint32_t> sprites, runs;
    };
    const Case cases[] = {
        {{999, 999, 999}, {1998, 999}},
        {{3000}, {3000}},
        {{999, 3000, 3}, {999, 3000, 3}},
        {{3, 3, 3}, {9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawRuns(c.sprites), c.runs);
}

TEST_F(SpriteRendererTest, AScaledSpritesWorldBoxComesFromItsEightCorners)
{
    SpriteRenderer* renderer = NewRenderer();
    Sprite* sprite = TriangleSprite(3);
    renderer->SetSprite(sprite->GetInstanceID());
    renderer->GetWorldAABB();
    const AABB local = renderer->GetTransformInfo().localAABB;
    EXPECT_EQ(local.GetCenter(), sprite->GetBounds().GetCenter());
    EXPECT_EQ(local.GetExtent(), sprite->GetBounds().GetExtent());
    EXPECT_EQ(renderer->GetTransformInfo().transformType & 3, 2);
    EXPECT_EQ(renderer->GetTransformInfo().invScale, 1.0f);
}

// On a game object turned 30 degrees and stretched: the world box is the box of the eight transformed corners of
// the sprite's bounds; once the object is inactive the game object's bounds still come from its sprite.
TEST_F(SpriteRendererTest, ATurnedStretchedSpritesWorldBoxIsTheBoxOfItsEightCornersAndAnInactiveOneKeepsItsBounds)
{
    auto create = [](int32_t classID) {
        Object* object = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
        object->Reset();
        return object;
    };
    auto* gameObject = static_cast<Orvel::GameObject*>(create(Orvel::GameObject::kClassID));
    auto* transform = static_cast<Orvel::Transform*>(create(Orvel::Transform::kClassID));
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    auto* renderer = static_cast<SpriteRenderer*>(create(SpriteRenderer::kClassID));
    gameObject->AttachComponent(*renderer);
    Sprite* sprite = MakeSprite(MakeTexture(64, 32, Everywhere()), Rectf(0, 0, 64, 32));
    renderer->SetSprite(sprite->GetInstanceID());
    transform->SetPosition(Vector3f(1, 2, 3));
    transform->SetLocalEulerAngles(Vector3f(0, 0, 30));
    transform->SetLocalScale(Vector3f(2, 1, 1));
    const AABB world = renderer->GetWorldAABB();
    const AABB local = sprite->GetBounds();
    const Matrix4x4f toWorld = transform->GetLocalToWorldMatrix();
    Vector3f lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3f e = local.GetExtent();
        const Vector3f c = local.GetCenter() + Vector3f(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y,
                                                        corner & 4 ? e.z : -e.z);
        const Vector3f p = toWorld.MultiplyPoint3(c);
        lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(world.GetCenter()[axis], ((lo + hi) * 0.5f)[axis], 1e-5f) << axis;
        EXPECT_NEAR(world.GetExtent()[axis], ((hi - lo) * 0.5f)[axis], 1e-5f) << axis;
    }
    EXPECT_GT(world.GetExtent().x, local.GetExtent().x * 1.5f);

    gameObject->SetActive(false);
    AABB bounds;
    ASSERT_TRUE(CalculateWorldAABB(*gameObject, bounds));
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(bounds.GetCenter()[axis], world.GetCenter()[axis], 1e-5f) << axis;
    // Without a sprite there are no bounds.
    renderer->SetSprite(0);
    EXPECT_FALSE(CalculateWorldAABB(*gameObject, bounds));
    DestroyObjectFully(gameObject, false);
}

TEST_F(SpriteRendererTest, MeshesTheDeviceCannotCopyAndDestroyedSpritesDrawNothing)
{
    SpriteRenderer* renderer = NewRenderer();
    Sprite* sprite = TriangleSprite(3);
    renderer->SetSprite(sprite->GetInstanceID());
    renderer->Render(0, m_Binding);
    EXPECT_EQ(m_RunDevice.runs.drawnChunks, 1);
    EXPECT_EQ(m_RunDevice.runs.committedIndices, 3u);

    sprite->GetRenderData().indices = {0, 1, 7};
    LogCapture log;
    renderer->Render(0, m_Binding);
    renderer->Render(0, m_Binding);
    EXPECT_EQ(m_RunDevice.runs.drawnChunks, 1);
    size_t errors = 0;
    for (const LogCapture::Line& line : log.Lines())
        errors += line.text.find("not whole triangles") != std::string::npos;
    EXPECT_EQ(errors, 1u);

    sprite->GetRenderData().indices = {0, 1, 2, 0};
    renderer->Render(0, m_Binding);
    EXPECT_EQ(m_RunDevice.runs.drawnChunks, 1);

    sprite->GetRenderData().indices = {0, 1, 2};
    DeleteObjectImmediately(sprite);
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), sprite));
    renderer->Render(0, m_Binding);
    EXPECT_EQ(m_RunDevice.runs.drawnChunks, 1);
}

TEST_F(SpriteRendererTest, ASpriteReferenceCurveSwitchesTheSpriteAndOtherAttributesAreRefused)
{
    const IAnimationBinding* binding = GetAnimationBindingRegistry().GetCustomBinding(kSpriteRendererBindingType);
    ASSERT_NE(binding, nullptr);
    SpriteRenderer* renderer = NewRenderer();
    Sprite* first = TriangleSprite(3);
    Sprite* second = TriangleSprite(6);
    renderer->SetSprite(first->GetInstanceID());

    GenericBinding curve;
    curve.isPPtrCurve = 1;
    ASSERT_TRUE(binding->ParseAttribute("m_Sprite", curve));
    CurveTarget target;
    EXPECT_EQ(binding->BindValue(*renderer, curve, target), Sprite::kClassID);
    EXPECT_EQ(binding->GetPPtrValue(target), first->GetInstanceID());
    binding->SetPPtrValue(target, second->GetInstanceID());
    EXPECT_EQ(renderer->GetSprite(), second->GetInstanceID());

    GenericBinding other;
    other.isPPtrCurve = 1;
    EXPECT_FALSE(binding->ParseAttribute("m_Color", other));
    other.attribute = AnimationNameHash("m_Color");
    EXPECT_EQ(binding->BindValue(*renderer, other, target), -1);
    GenericBinding floatCurve;
    EXPECT_FALSE(binding->ParseAttribute("m_Sprite", floatCurve));
    floatCurve.attribute = AnimationNameHash("m_Sprite");
    EXPECT_EQ(binding->BindValue(*renderer, floatCurve, target), -1);
}
