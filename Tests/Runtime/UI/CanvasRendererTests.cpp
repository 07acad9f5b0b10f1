// Canvas renderers: their changes queue them with their canvas and reach the draw entries at the next
// build; vertex blocks; the two stencil materials of a mask; moves of the canvas; leaving canvases.
#include <cmath>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/CanvasStencil.h"
#include "Tests/Runtime/UI/UITestSupport.h"

using namespace uitest;
using Orvel::GameObject;
using Orvel::Material;
using Orvel::Transform;

namespace
{
bool MaterialAlive(int32_t id) { return id != 0 && Object::FindLoadedObjectUnlocked(id) != nullptr; }
} // namespace

class CanvasRendererTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        canvas = NewCanvas("Canvas", nullptr, kCanvasScreenSpaceOverlay);
        element = NewObject("Element", canvas->GetGameObjectPtr()->GetTransform());
        material = NewUIMaterial();
        renderer = NewQuadRenderer(*element, Rectf(0.0f, 0.0f, 10.0f, 10.0f), material);
        Canvas::UpdateBatches(*canvas);
    }
    Canvas* canvas = nullptr;
    GameObject* element = nullptr;
    Material* material = nullptr;
    CanvasRenderer* renderer = nullptr;
};

TEST_F(CanvasRendererTest, SettingTheSameColourStillQueuesAndRebuilds)
{
    ASSERT_EQ(GetCanvasManager()->GetDirtyCount(canvas), 0u);
    const float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    renderer->SetColor(color);
    EXPECT_EQ(GetCanvasManager()->GetDirtyCount(canvas), 1u);
    const int32_t meshBefore = canvas->GetBatchData().chunks.at(0).meshInstanceID;
    Canvas::UpdateBatches(*canvas);
    EXPECT_EQ(GetCanvasManager()->GetDirtyCount(canvas), 0u);
    EXPECT_NE(canvas->GetBatchData().chunks.at(0).meshInstanceID, meshBefore);
    EXPECT_EQ(renderer->GetDirtyBits(), 0);
}

TEST_F(CanvasRendererTest, ZeroVerticesFreeTheBlockAndTheEntryDropsOut)
{
    ASSERT_TRUE(Canvas::UpdateBatches(*canvas));
    renderer->SetVertices(nullptr, 0);
    EXPECT_EQ(renderer->GetVertices(), nullptr);
    EXPECT_FALSE(Canvas::UpdateBatches(*canvas));
    const CanvasDrawEntry& entry = canvas->GetBatchData().entries.at(0);
    EXPECT_EQ(entry.vertices, nullptr);
    EXPECT_EQ(entry.vertexCount, 0);
    // Counts that do not fit a block are refused as empty.
    UIVertex one;
    renderer->SetVertices(&one, int64_t(1) << 40);
    EXPECT_EQ(renderer->GetVertexCount(), 0);
}

TEST_F(CanvasRendererTest, AMaskOwnsTwoHiddenStencilMaterialsThatFollowItsMaterial)
{
    renderer->SetIsMask(true);
    const int32_t mask = renderer->GetMaskMaterialID(), unmask = renderer->GetUnmaskMaterialID();
    ASSERT_TRUE(MaterialAlive(mask));
    ASSERT_TRUE(MaterialAlive(unmask));
    EXPECT_EQ(Object::FindLoadedObjectUnlocked(mask)->GetHideFlags(), 13u);
    Material* other = NewUIMaterial();
    renderer->SetMaterial(other, nullptr);
    EXPECT_FALSE(MaterialAlive(mask));
    EXPECT_FALSE(MaterialAlive(unmask));
    const int32_t newMask = renderer->GetMaskMaterialID();
    EXPECT_TRUE(MaterialAlive(newMask));
    renderer->SetIsMask(false);
    EXPECT_FALSE(MaterialAlive(newMask));
    EXPECT_EQ(renderer->GetMaskMaterialID(), 0);
    EXPECT_EQ(renderer->GetUnmaskMaterialID(), 0);
}

TEST_F(CanvasRendererTest, MovingTheCanvasRefreshesMatricesWithoutRebuildingUnlessPixelPerfect)
{
    Probe(*element);
    const int32_t meshBefore = canvas->GetBatchData().chunks.at(0).meshInstanceID;
    canvas->GetGameObjectPtr()->GetTransform()->SetLocalPosition(Vector3f(3.0f, 0.0f, 0.0f));
    Canvas::UpdateBatches(*canvas);
    EXPECT_EQ(canvas->GetBatchData().chunks.at(0).meshInstanceID, meshBefore);
    EXPECT_TRUE(Heard("Element:OnRectTransformDimensionsChange").empty());

    canvas->SetPixelPerfect(true);
    canvas->GetGameObjectPtr()->GetTransform()->SetLocalPosition(Vector3f(6.0f, 0.0f, 0.0f));
    EXPECT_EQ(Heard("Element:OnRectTransformDimensionsChange").size(), 1u);
}

TEST_F(CanvasRendererTest, TheAbsoluteDepthIsUnknownUntilTheCanvasRebuilds)
{
    GameObject* second = NewObject("Second", canvas->GetGameObjectPtr()->GetTransform());
    CanvasRenderer* late = NewQuadRenderer(*second, Rectf(20.0f, 0.0f, 10.0f, 10.0f), material);
    EXPECT_EQ(late->GetAbsoluteDepth(), -1);
    Canvas::UpdateBatches(*canvas);
    EXPECT_EQ(renderer->GetAbsoluteDepth(), 0);
    EXPECT_EQ(late->GetAbsoluteDepth(), 1);
}

TEST_F(CanvasRendererTest, ADestroyedNestedCanvasLeavesNoTraceInItsFormerRenderers)
{
    Canvas* nested = NewCanvas("Nested", element->GetTransform(), kCanvasScreenSpaceOverlay);
    GameObject* inside = NewObject("Inside", nested->GetGameObjectPtr()->GetTransform());
    CanvasRenderer* orphan = NewQuadRenderer(*inside, Rectf(0.0f, 0.0f, 5.0f, 5.0f), material);
    Canvas::UpdateBatches(*canvas);
    Canvas::UpdateBatches(*nested);
    ASSERT_TRUE(orphan->GetDrawSlot().IsRegistered());
    const float color[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    orphan->SetColor(color); // queued with the nested canvas
    Orvel::DestroyObjectFully(nested, true);
    // The renderer looks its canvas up again: now the outer one.
    EXPECT_FALSE(orphan->GetDrawSlot().IsRegistered());
    orphan->SetColor(color);
    EXPECT_EQ(orphan->GetCanvas(), canvas);
    canvas->MarkOrderDirty();
    Canvas::UpdateBatches(*canvas);
    EXPECT_TRUE(orphan->GetDrawSlot().IsRegistered());
    EXPECT_EQ(orphan->GetDrawSlot().batchData, &canvas->GetBatchData());
}
