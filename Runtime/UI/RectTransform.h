#pragma once
// The transform of a canvas element: a rectangle laid out in its parent's rectangle by two anchors, a
// pivot, an anchored position and a size delta. The pivot's place is written into the local position and
// the rectangle is cached in the transform's own space; size changes are told with
// "OnRectTransformDimensionsChange", deepest changed descendants first.
#include <cstdint>

#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Scene/Transform.h"

class RectTransform : public Orvel::Transform
{
    REGISTER_DERIVED_CLASS(RectTransform, Orvel::Transform, 224)
public:
    // What UpdateRectAndPosition changed.
    enum UpdateResult : uint32_t
    {
        kPositionUpdated = 1,
        kRectUpdated = 2,
    };

    RectTransform(MemLabelId label, ObjectCreationMode mode);
    ~RectTransform() override;

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    void ApplyContextDefaults() override;
    void TransferWrite(BinaryWriteTransfer& transfer) override;
    void TransferRead(BinaryReadTransfer& transfer) override;
    void TransferRemap(RemapTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    uint32_t GetWantedMessages() override;
    void MessageMaskChanged(uint32_t combinedMask) override;
    void Deactivate(int32_t operation) override;

    static void InitializeClass();

    // The cached rectangle (x, y, width, height) in the own space; computed first when it reads all zero.
    Rectf GetRect();
    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // Each stores a value that differs beyond the approximate tolerance and updates at once.
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    // Recomputes the pivot position and the rectangle; UpdateResult bits.
    uint32_t UpdateRectAndPosition();
    // UpdateRectAndPosition, then the size change told to the changed descendants and to itself.
    void UpdateIfDirty();
    // The pair around a re-parenting that keeps the world position.
    void GetLocalPositionAndRect(Vector3f& worldPosition, Rectf& rect);
    void SetLocalPositionFromParentRect(const Vector3f& worldPosition, const Rectf& rect);
    // Calls the script side's static "SendReapplyDrivenProperties" with this rect transform.
    void SendReapplyDrivenProperties();
    // "OnTransformChanged": a move from outside folds back into the anchored position.
    void OnTransformChanged(int32_t mask);

private:
    template <class TransferFunction>
    void TransferRectFields(TransferFunction& transfer);
    void SetLayoutValue(Vector2f& field, const Vector2f& value);
    // The pivot position in the parent's space and the rectangle's size.
    void ComputeLayout(Vector3f& pivotPosition, Rectf& rect) const;
    void SetDefaultLayoutValues();
    static void UpdateChildrenOf(Orvel::Transform& parent);

    Rectf m_CachedRect;
    Vector2f m_AnchorMin;
    Vector2f m_AnchorMax;
    Vector2f m_AnchoredPosition;
    Vector2f m_SizeDelta;
    Vector2f m_Pivot;
};

// Approximate equality of two stored 2D values: within 1e-6 of the larger magnitude, at least 8e-5.
bool CompareApproximately(const Vector2f& stored, const Vector2f& value);
