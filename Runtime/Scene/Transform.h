#pragma once
// The position, rotation and scale of a game object relative to its parent, and the scene hierarchy
// the transforms form: each names its parent and lists its children in sibling order. World values
// are composed from the parent chain; the local-to-world matrix is cached per transform.
#include <cstdint>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Utilities/DynamicArray.h"

struct MessageData;

namespace Orvel
{
// What changed; the argument of NotifyTransformChanged and of "OnTransformChanged".
enum TransformChangeMask : uint32_t
{
    kPositionChanged = 0x01,
    kRotationChanged = 0x02,
    kScaleChanged = 0x08,
    kAnimationChanged = 0x10,
    kParentChanged = 0x20,
    kLayoutChanged = 0x40,
    kSiblingOrderChanged = 0x80,
    kChangedViaParent = 0x100,
    kTRSChanged = kPositionChanged | kRotationChanged | kScaleChanged,
};

// Kind of a local scale or of the scale along a chain.
enum ScaleKind : uint8_t
{
    kNoScale = 0,
    kUniformScale = 1,
    kNonUniformScale = 2,
    kMirroredScale = 4,
};

class Transform : public Component
{
    REGISTER_DERIVED_CLASS(Transform, Component, 4)
    DECLARE_OBJECT_SERIALIZE()
public:
    // Options of SetParent.
    enum SetParentOption : uint32_t
    {
        kWorldPositionStays = 0x1,
        kNoSpecialTreatment = 0x2,
        kSilent = 0x8,
    };
    enum
    {
        kRectTransformClassID = 224,
        kWantsChangeMessageBit = 8,
    };
    typedef LazyObjectRef<Transform> TransformRef;
    typedef DynamicArray<TransformRef> ChildList;

    Transform(MemLabelId label, ObjectCreationMode mode);
    ~Transform() override;

    void FinishLoad(int32_t mode) override;
    // Restores the hierarchy invariants after load and clears non-finite values.
    void CheckConsistency() override;
    void Reset() override;
    uint32_t GetWantedMessages() override;
    void MessageMaskChanged(uint32_t combinedMask) override;

    // Hierarchy queries. Entries that no longer resolve read as none.
    Transform* GetParent() const { return m_Father.Get(); }
    int32_t GetChildrenCount() const { return static_cast<int32_t>(m_Children.Size()); }
    // None for an index outside the list.
    Transform* GetChild(int32_t index) const;
    Transform* GetRoot();
    // True for this transform and its ancestors.
    bool IsChildOf(const Transform* transform) const;
    int32_t GetDepth() const;
    // Index of the first entry naming the child; the child count when there is none.
    int32_t FindChildSlot(const Transform* child) const;

    // Hierarchy changes.
    bool SetParent(Transform* newParent, uint32_t options = kWorldPositionStays);
    void SetAsFirstSibling();
    void RemoveChild(const Transform* child);
    void RemoveFromParent(bool withMessages);

    // Notification.
    void NotifyTransformChanged(uint32_t mask);
    void SendBeforeParentChanged();
    void InvalidateCachedMatrices();
    void BroadcastMessage(const MessageIdentifier& message, MessageData& data);

    // Searches: relative paths ("", "..", "A/B"); a path starting with '/' searches from the roots.
    Transform* Find(const char* path);

    // Local values.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    uint8_t GetScaleKind() const { return m_ScaleKind; }
    uint8_t GetPendingChanges() const { return m_PendingChanges; }
    bool GetHasChanged() const { return m_HasChanged != 0; }
    void SetHasChanged(bool changed) { m_HasChanged = changed ? 1 : 0; }
    bool IsCacheValid() const { return m_CacheValid != 0; }
    uint8_t GetCachedWorldKind() const { return m_CachedWorldKind; }
    bool WantsChangeMessage() const { return m_WantsChangeMessage != 0; }

    // Scale classification of the local scale.
    void RecalculateScaleKind();

    // World values (walk the parent chain on every call).
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    uint8_t GetPositionRotationAndKind(Vector3f& position, Quaternionf& rotation) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScaleMatrix() const;
    Vector3f GetApproxWorldScale() const;
    Vector3f GetLocalEulerAngles() const;

    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;

    // Matrices. The local-to-world matrix is cached along the chain.
    Matrix4x4f GetLocalToWorldMatrix();
    uint8_t CalculateLocalToWorld(Matrix4x4f& out);
    uint8_t CalculateLocalMatrix(Matrix4x4f& out) const;
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldUnscaled() const;
    Matrix4x4f GetWorldToLocalUnscaled() const;
    uint8_t CalculateRenderMatrices(Matrix4x4f& out, Matrix4x4f& scaleOut, float& uniformScale) const;
    uint8_t GetWorldScaleOnlyMatrix(Matrix4x4f& out);

    // Setters; each notifies with its mask unless it is silent.
    void SetLocalPosition(const Vector3f& position);
    void SetPosition(const Vector3f& position);
    void SetPositionSilently(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalEulerAngles(const Vector3f& degrees);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationUnnormalized(const Quaternionf& rotation);
    void SetRotationSilently(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    // For a caller that knows every receiver of the change message would ignore it: the pose is set and the
    // transform marked changed, with no message sent. Children or pending changes get the full notification.
    void SetPositionAndRotationUnheard(const Vector3f& position, const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    void SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale);
    void MoveLocalPointTo(const Vector3f& worldTarget, const Vector3f& localPoint);
    Vector3f PositionForLocalPointAt(const Vector3f& worldTarget, const Vector3f& localPoint) const;
    void RotateAroundInternal(const Vector3f& worldAxis, float angle);

    // Deferred setters: store and mark pending bits without notifying; FlushPendingChanges notifies.
    void SetLocalPositionDeferred(const Vector3f& position);
    void SetLocalRotationDeferred(const Quaternionf& rotation);
    void SetLocalScaleDeferred(const Vector3f& scale);
    void FlushPendingChanges();

    // Raw hierarchy storage, for the repair of loaded game objects. No invariant is kept here.
    ChildList& GetChildrenInternal() { return m_Children; }
    TransformRef& GetFatherInternal() { return m_Father; }
    void SetWantsChangeMessageInternal(uint8_t value) { m_WantsChangeMessage = value; }
    void AddPendingChangesInternal(uint8_t bits) { m_PendingChanges |= bits; }
    // Stores local values without notifying.
    void SetLocalValuesInternal(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);

private:
    bool RemoveFromChildList(const Transform* child);
    // One level of the world-matrix chain above 30 stored ancestors.
    static uint8_t CalculateLocalToWorldDeep(Transform* transform);
    uint8_t FinishWorldKind(uint8_t kind) const;
    Matrix4x4f GetUnscaledMatrix(bool inverse) const;
    void SetPositionNoNotify(const Vector3f& position);
    void SetRotationNoNotify(const Quaternionf& rotation, bool normalize);
    void ApplyDeferredVector(Vector3f& field, const Vector3f& value, uint8_t bit);
    template <class TransferFunction>
    void TransferHierarchy(TransferFunction& transfer);

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    Matrix4x4f m_CachedLocalToWorld;
    uint8_t m_CachedWorldKind;
    uint8_t m_CacheValid;
    uint8_t m_HasChanged;
    uint8_t m_PendingChanges;
    uint8_t m_ScaleKind;
    uint8_t m_WantsChangeMessage;
    mutable ChildList m_Children;
    mutable TransformRef m_Father;
};

// Combines the kind of a chain with the local kind of one more level: the mirror bit is set when an
// odd number of levels mirror.
inline uint8_t CombineScaleKinds(uint8_t kind, uint8_t local)
{
    return static_cast<uint8_t>(((kind | local) & ~kMirroredScale) | ((kind ^ local) & kMirroredScale));
}

// Moves what a surplus transform carried (parent slot, children, optionally its local values) to the
// transform that stays. The kept transform never becomes its own child.
void MergeTransformInto(Transform& from, Transform& to, bool copyLocalValues);

// The transform of a game object found by an absolute ("/A/B") or root-relative ("A/B") path among
// the active game objects.
Transform* FindTransformFromRoots(const char* path);

// Hooks of the rect transform (class 224), filled by the canvas UI: the rectangle kept around a
// parent change with the world position kept.
struct RectTransformHooks
{
    // Records the world position and the rectangle (x, y, width, height).
    void (*getLocalPositionAndRect)(Transform& rectTransform, Vector3f& worldPosition, float rect[4]);
    // Re-applies them under the new parent.
    void (*setLocalPositionFromParentRect)(Transform& rectTransform, const Vector3f& worldPosition,
                                           const float rect[4]);
    // Sets the 2D anchored position (notifies only on a change).
    void (*setAnchoredPosition)(Transform& rectTransform, float x, float y);
};
void SetRectTransformHooks(const RectTransformHooks* hooks);
const RectTransformHooks* GetRectTransformHooks();
} // namespace Orvel
