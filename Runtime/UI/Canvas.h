#pragma once
// The behaviour that turns the canvas elements below it into batches. A canvas with no live canvas above
// it is a root and decides the render mode of everything below it: overlay (0), in front of a camera (1)
// or placed in the world (2). Nested canvases batch their own elements and are drawn at their place in
// the parent's order unless they override sorting.
#include <cstdint>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/UI/CanvasBatchData.h"

class Camera;
class RectTransform;
namespace Orvel
{
class Material;
class Transform;
}

enum CanvasRenderMode : int32_t
{
    kCanvasScreenSpaceOverlay = 0,
    kCanvasScreenSpaceCamera = 1,
    kCanvasWorldSpace = 2,
};

class Canvas : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(Canvas, Orvel::Behaviour, 223)
    DECLARE_OBJECT_SERIALIZE()
public:
    Canvas(MemLabelId label, ObjectCreationMode mode);
    ~Canvas() override;

    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override;
    void JoinManagers() override;
    void LeaveManagers() override;

    static void InitializeClass();
    static void CleanupClass();

    // The root's mode; mode 1 without a resolving camera counts as 0; a stored mode outside 0 to 2 is world.
    static int32_t GetRenderMode(const Canvas& canvas);
    static bool GetPixelPerfect(const Canvas& canvas);
    static float GetInheritedAlpha(const Canvas& canvas);
    // The group alpha from a transform (included) up to a stop transform (excluded).
    static float GetGroupAlpha(Orvel::Transform* from, Orvel::Transform* stop, float start);
    static void UpdateCanvasRectTransform(Canvas& canvas, bool placeInFrontOfCamera);
    static void UpdateCameraCanvasTransform(Canvas& canvas);
    static void UpdateParentCanvas(Canvas& canvas);
    // Order rebuild, flush of dirty renderers, batch build; true when the chunks hold a batch.
    static bool UpdateBatches(Canvas& canvas);
    static AABB GetBounds(Canvas& canvas);
    // The entries rebuilt from the hierarchy (order-dirty only).
    static void RebuildDrawOrder(Canvas& canvas);
    static void AssignAbsoluteDepths(Canvas& canvas);
    // Hands the batches to the cameras as one-frame renderers; counter numbers them in submission order.
    static void SubmitBatches(Canvas& canvas, Camera* camera, int16_t& counter);
    static void DrawOverlay(Canvas& canvas);
    static Orvel::Material* GetDefaultCanvasMaterial();
    static Orvel::Material* GetDefaultCanvasTextMaterial();

    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    Canvas& GetRootCanvas();
    const Canvas& GetRootCanvas() const;
    // The first canvas from this one upward that overrides sorting or has no parent.
    Canvas& GetSortingCanvas();
    bool IsRootCanvas() const { return m_ParentCanvas == nullptr; }
    int32_t GetStoredRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int32_t mode) { m_RenderMode = mode; }
    Camera* GetCamera() const;
    void SetCamera(Camera* camera);
    float GetScaleFactor() const { return GetRootCanvas().m_ScaleFactor; }
    void SetScaleFactor(float factor);
    float GetReferencePixelsPerUnit() const { return GetRootCanvas().m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value);
    bool GetOwnPixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }
    void SetOverridePixelPerfect(bool value) { m_OverridePixelPerfect = value; }
    float GetPlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order) { m_SortingOrder = order; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }
    int16_t GetCachedSortingLayerIndex() const { return m_CachedSortingLayerIndex; }
    uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(uint32_t id);
    bool GetReceivesEvents() const { return m_ReceivesEvents; }
    float GetPlaceholderSequence() const { return m_PlaceholderSequence; }
    void SetPlaceholderSequence(float sequence) { m_PlaceholderSequence = sequence; }
    const std::vector<Canvas*>& GetNestedCanvases() const { return m_NestedCanvases; }
    CanvasBatchData& GetBatchData() { return m_BatchData; }
    const Matrix4x4f& GetOverlayMatrix() const { return m_OverlayMatrix; }
    void SetOverlayMatrix(const Matrix4x4f& matrix) { m_OverlayMatrix = matrix; }
    // Sets order-dirty (and batch-dirty) on the canvas.
    void MarkOrderDirty() { m_BatchData.orderDirty = true; }
    void MarkBatchDirty() { m_BatchData.batchDirty = true; }
    void MarkBoundsDirtyUpward();
    // Removes a nested canvas from the list; true when it was there.
    bool RemoveNestedCanvas(Canvas* nested);

    void OnTransformChanged(int32_t mask);
    void OnCanvasHierarchyChanged();

private:
    // Mode 1 only: the placement bits it changed.
    uint32_t PlaceInFrontOfCamera();
    bool HasNested(const Canvas* nested) const;
    void BroadcastToHierarchy(const MessageIdentifier& message);

    int32_t m_RenderMode;
    PPtr<Camera> m_Camera;
    Matrix4x4f m_OverlayMatrix;
    CanvasBatchData m_BatchData;
    Canvas* m_ParentCanvas;
    float m_PlaceholderSequence;
    float m_ScaleFactor;
    float m_ReferencePixelsPerUnit;
    bool m_PixelPerfect;
    bool m_OverridePixelPerfect;
    bool m_ReceivesEvents;
    float m_PlaneDistance;
    uint32_t m_SortingLayerID;
    int16_t m_SortingOrder;
    bool m_OverrideSorting;
    Vector3f m_BoundsMin;
    Vector3f m_BoundsMax;
    bool m_BoundsDirty;
    int16_t m_CachedSortingLayerIndex;
    std::vector<Canvas*> m_NestedCanvases;
};

template <class TransferFunction>
void Canvas::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera", 2048);
    transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
    transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
    transfer.Transfer(m_ReceivesEvents, "m_ReceivesEvents");
    transfer.Transfer(m_OverrideSorting, "m_OverrideSorting");
    transfer.Transfer(m_OverridePixelPerfect, "m_OverridePixelPerfect");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", 1);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", 1);
}
