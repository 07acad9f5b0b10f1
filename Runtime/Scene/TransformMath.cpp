// World-space values of transforms: composition along the parent chain, the cached local-to-world
// matrix, the world and deferred setters.
#include <cmath>

#include "Runtime/Scene/Transform.h"
#include "Runtime/Scene/HierarchyStack.h"

namespace Orvel
{
namespace
{
constexpr float kScaleKindEpsilon = 1e-4F;
constexpr float kInverseScaleEpsilon = 1e-5F;
constexpr float kDeferredEpsilonSquared = 1e-5F * 1e-5F;
constexpr int kChainStackSize = 32;
constexpr int kMaxStoredAncestors = 30;
constexpr float kDegToRad = 0.017453294F;
constexpr float kRadToDeg = 57.295776F;

Matrix3x3f RotationAndScale(const Quaternionf& rotation, const Vector3f& scale)
{
    Matrix3x3f r;
    QuaternionToMatrix3x3f(rotation, r);
    for (int column = 0; column < 3; column++)
        for (int row = 0; row < 3; row++)
            r.Get(row, column) *= scale[column];
    return r;
}

float InverseScale(float s) { return std::fabs(s) > kInverseScaleEpsilon ? 1.0F / s : 0.0F; }

uint8_t FinishKindBits(uint8_t kind)
{
    if ((kind & kNonUniformScale) != 0)
        kind = static_cast<uint8_t>(kind & ~kUniformScale);
    return kind;
}
} // namespace

void Transform::RecalculateScaleKind()
{
    const Vector3f& s = m_LocalScale;
    if (std::fabs(s.x - s.y) < kScaleKindEpsilon && std::fabs(s.y - s.z) < kScaleKindEpsilon)
    {
        if (std::fabs(s.x - 1.0F) < kScaleKindEpsilon)
            m_ScaleKind = kNoScale;
        else
            m_ScaleKind = s.x < 0.0F ? (kNonUniformScale | kMirroredScale) : kUniformScale;
    }
    else
        m_ScaleKind = s.x * s.y * s.z < 0.0F ? (kNonUniformScale | kMirroredScale) : kNonUniformScale;
}

Vector3f Transform::GetPosition() const
{
    Vector3f p = m_LocalPosition;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        p = a->m_LocalPosition + RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p));
    return p;
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf q = m_LocalRotation;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        q = a->m_LocalRotation * q;
    return q;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    GetPositionRotationAndKind(position, rotation);
}

uint8_t Transform::GetPositionRotationAndKind(Vector3f& position, Quaternionf& rotation) const
{
    Vector3f p = m_LocalPosition;
    Quaternionf q = m_LocalRotation;
    uint8_t kind = m_ScaleKind;
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        p = a->m_LocalPosition + RotateVectorByQuat(a->m_LocalRotation, Scale(a->m_LocalScale, p));
        q = a->m_LocalRotation * q;
        kind = CombineScaleKinds(kind, a->m_ScaleKind);
    }
    position = p;
    rotation = q;
    return FinishKindBits(kind);
}

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f m = RotationAndScale(m_LocalRotation, m_LocalScale);
    for (const Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        m = RotationAndScale(a->m_LocalRotation, a->m_LocalScale) * m;
    return m;
}

Matrix3x3f Transform::GetWorldScaleMatrix() const
{
    Matrix3x3f inverseRotation;
    QuaternionToMatrix3x3f(Conjugate(GetRotation()), inverseRotation);
    return inverseRotation * GetWorldRotationAndScale();
}

Vector3f Transform::GetApproxWorldScale() const
{
    const Matrix3x3f m = GetWorldScaleMatrix();
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

Vector3f Transform::GetLocalEulerAngles() const
{
    return QuaternionToEuler(NormalizeSafe(m_LocalRotation)) * kRadToDeg;
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f p = point;
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        p = t->m_LocalPosition + RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, p));
    return p;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    // From the root down to this transform, each level undoes its own translation, rotation and scale.
    HierarchyStack<const Transform*> chain;
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        if (!chain.Push(t))
            break;
    Vector3f v = point;
    while (!chain.Empty())
    {
        const Transform& t = *chain.Pop();
        v = RotateVectorByQuat(Conjugate(t.m_LocalRotation), v - t.m_LocalPosition);
        if (t.m_ScaleKind != kNoScale)
            v = Vector3f(v.x * InverseScale(t.m_LocalScale.x), v.y * InverseScale(t.m_LocalScale.y),
                         v.z * InverseScale(t.m_LocalScale.z));
    }
    return v;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

uint8_t Transform::CalculateLocalMatrix(Matrix4x4f& out) const
{
    if (m_ScaleKind != kNoScale)
        out.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    else
        out.SetTR(m_LocalPosition, m_LocalRotation);
    return m_ScaleKind;
}

uint8_t Transform::FinishWorldKind(uint8_t kind) const
{
    if ((kind & kMirroredScale) != 0)
    {
        kind = static_cast<uint8_t>(kind & ~kMirroredScale);
        for (const Transform* t = this; t != nullptr; t = t->GetParent())
            kind = CombineScaleKinds(kind, t->m_ScaleKind);
    }
    return FinishKindBits(kind);
}

Matrix4x4f Transform::GetLocalToWorldMatrix()
{
    Matrix4x4f m;
    CalculateLocalToWorld(m);
    return m;
}

uint8_t Transform::CalculateLocalToWorld(Matrix4x4f& out)
{
    if (m_CacheValid != 0)
    {
        out = m_CachedLocalToWorld;
        return m_CachedWorldKind;
    }
    Transform* chain[kChainStackSize];
    int count = 0;
    chain[count++] = this;
    Transform* base = GetParent();
    while (base != nullptr && base->m_CacheValid == 0 && count <= kMaxStoredAncestors)
    {
        chain[count++] = base;
        base = base->GetParent();
    }
    uint8_t kind = 0;
    if (base != nullptr && base->m_CacheValid == 0)
        kind = CalculateLocalToWorldDeep(base);

    Transform* parent = base;
    for (int i = count - 1; i >= 0; i--)
    {
        Transform* entry = chain[i];
        if (parent != nullptr)
        {
            Matrix4x4f local;
            kind |= entry->CalculateLocalMatrix(local);
            kind |= parent->m_CachedWorldKind;
            MultiplyMatrices4x4f(parent->m_CachedLocalToWorld, local, entry->m_CachedLocalToWorld);
        }
        else
            kind |= entry->CalculateLocalMatrix(entry->m_CachedLocalToWorld);
        entry->m_CachedWorldKind = entry->FinishWorldKind(kind);
        entry->m_CacheValid = 1;
        parent = entry;
    }
    out = m_CachedLocalToWorld;
    return m_CachedWorldKind;
}

uint8_t Transform::CalculateLocalToWorldDeep(Transform* transform)
{
    if (transform->m_CacheValid != 0)
        return transform->m_CachedWorldKind;
    Matrix4x4f m;
    uint8_t kind = transform->CalculateLocalMatrix(m);
    for (Transform* a = transform->GetParent(); a != nullptr; a = a->GetParent())
    {
        Matrix4x4f product;
        if (a->m_CacheValid != 0)
        {
            MultiplyMatrices4x4f(a->m_CachedLocalToWorld, m, product);
            m = product;
            kind |= a->m_CachedWorldKind;
            break;
        }
        Matrix4x4f local;
        kind |= a->CalculateLocalMatrix(local);
        MultiplyMatrices4x4f(local, m, product);
        m = product;
    }
    transform->m_CachedLocalToWorld = m;
    transform->m_CachedWorldKind = transform->FinishWorldKind(kind);
    transform->m_CacheValid = 1;
    return kind;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    // The inverse local matrices, this transform's leftmost: built from the root down, each level
    // multiplied on the left.
    HierarchyStack<const Transform*> chain;
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        if (!chain.Push(t))
            break;
    Matrix4x4f m;
    bool first = true;
    while (!chain.Empty())
    {
        const Transform& t = *chain.Pop();
        Matrix4x4f local;
        local.SetTRInverse(t.m_LocalPosition, t.m_LocalRotation);
        if (t.m_ScaleKind != kNoScale)
        {
            Matrix4x4f inverseScale;
            inverseScale.SetScale(Vector3f(InverseScale(t.m_LocalScale.x), InverseScale(t.m_LocalScale.y),
                                           InverseScale(t.m_LocalScale.z)));
            local = inverseScale * local;
        }
        m = first ? local : local * m;
        first = false;
    }
    return m;
}

Matrix4x4f Transform::GetLocalToWorldUnscaled() const { return GetUnscaledMatrix(false); }

Matrix4x4f Transform::GetWorldToLocalUnscaled() const { return GetUnscaledMatrix(true); }

Matrix4x4f Transform::GetUnscaledMatrix(bool inverse) const
{
    Vector3f p;
    Quaternionf q;
    GetPositionAndRotation(p, q);
    Matrix4x4f m;
    if (inverse)
        m.SetTRInverse(p, q);
    else
        m.SetTR(p, q);
    return m;
}

uint8_t Transform::CalculateRenderMatrices(Matrix4x4f& out, Matrix4x4f& scaleOut, float& uniformScale) const
{
    uniformScale = m_LocalScale.x;
    uint8_t kind = m_ScaleKind;
    Matrix4x4f m;
    CalculateLocalMatrix(m);
    for (const Transform* p = GetParent(); p != nullptr; p = p->GetParent())
    {
        kind = CombineScaleKinds(kind, p->m_ScaleKind);
        Matrix4x4f local;
        p->CalculateLocalMatrix(local);
        m = local * m;
        uniformScale *= p->m_LocalScale.x;
    }
    kind = FinishKindBits(kind);
    if ((kind & kNonUniformScale) != 0)
    {
        Vector3f position;
        Quaternionf rotation;
        GetPositionAndRotation(position, rotation);
        Matrix4x4f inverse;
        inverse.SetTRInverse(position, rotation);
        scaleOut = inverse * m;
        scaleOut.SetPosition(Vector3f::zero);
        out.SetTR(position, rotation);
        uniformScale = 1.0F;
    }
    else
    {
        scaleOut.SetIdentity();
        out = m;
    }
    return kind;
}

uint8_t Transform::GetWorldScaleOnlyMatrix(Matrix4x4f& out)
{
    Matrix4x4f world;
    const uint8_t kind = CalculateLocalToWorld(world);
    if ((kind & (kUniformScale | kNonUniformScale)) != 0)
    {
        Vector3f position;
        Quaternionf rotation;
        GetPositionAndRotation(position, rotation);
        Matrix4x4f inverse;
        inverse.SetTRInverse(position, rotation);
        out = inverse * world;
        out.SetPosition(Vector3f::zero);
    }
    else
        out.SetIdentity();
    return kind;
}

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    NotifyTransformChanged(kPositionChanged);
}

void Transform::SetPositionNoNotify(const Vector3f& position)
{
    const Transform* parent = GetParent();
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

void Transform::SetPosition(const Vector3f& position)
{
    SetPositionNoNotify(position);
    NotifyTransformChanged(kPositionChanged);
}

void Transform::SetPositionSilently(const Vector3f& position) { SetPositionNoNotify(position); }

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    m_LocalRotation = NormalizeSafe(rotation);
    NotifyTransformChanged(kRotationChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    SetLocalRotation(EulerToQuaternion(degrees * kDegToRad));
}

void Transform::SetRotationNoNotify(const Quaternionf& rotation, bool normalize)
{
    const Transform* parent = GetParent();
    const Quaternionf local = parent != nullptr ? Conjugate(parent->GetRotation()) * rotation : rotation;
    m_LocalRotation = normalize ? NormalizeSafe(local) : local;
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    SetRotationNoNotify(rotation, true);
    NotifyTransformChanged(kRotationChanged);
}

void Transform::SetRotationUnnormalized(const Quaternionf& rotation)
{
    SetRotationNoNotify(rotation, false);
    NotifyTransformChanged(kRotationChanged);
}

void Transform::SetRotationSilently(const Quaternionf& rotation) { SetRotationNoNotify(rotation, false); }

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionNoNotify(position);
    SetRotationNoNotify(rotation, true);
    NotifyTransformChanged(kPositionChanged | kRotationChanged);
}

void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionNoNotify(position);
    SetRotationNoNotify(rotation, true);
}

void Transform::SetPositionAndRotationUnheard(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionNoNotify(position);
    SetRotationNoNotify(rotation, true);
    if (m_Children.Size() != 0 || m_PendingChanges != 0)
    {
        NotifyTransformChanged(kPositionChanged | kRotationChanged);
        return;
    }
    // What the notification does to a lone transform, less the message.
    m_CacheValid = 0;
    m_HasChanged = 1;
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    RecalculateScaleKind();
    NotifyTransformChanged(kTRSChanged);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalRotation = NormalizeSafe(rotation);
    m_LocalPosition = position;
    m_LocalScale = scale;
    RecalculateScaleKind();
    NotifyTransformChanged(kTRSChanged);
}

void Transform::SetLocalValuesInternal(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalPosition = position;
    m_LocalRotation = rotation;
    m_LocalScale = scale;
    RecalculateScaleKind();
}

void Transform::SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale)
{
    m_LocalScale = Vector3f::one;
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    const Matrix3x3f b = inverse * worldRotationAndScale;
    m_LocalScale = Vector3f(b.Get(0, 0), b.Get(1, 1), b.Get(2, 2));
    RecalculateScaleKind();
}

Vector3f Transform::PositionForLocalPointAt(const Vector3f& worldTarget, const Vector3f& localPoint) const
{
    return worldTarget - TransformPoint(localPoint) + GetPosition();
}

void Transform::MoveLocalPointTo(const Vector3f& worldTarget, const Vector3f& localPoint)
{
    SetPosition(PositionForLocalPointAt(worldTarget, localPoint));
}

void Transform::RotateAroundInternal(const Vector3f& worldAxis, float angle)
{
    const Vector3f a = InverseTransformDirection(worldAxis);
    const float lengthSquared = SqrMagnitude(a);
    if (!(lengthSquared > 1e-5F))
        return;
    const Quaternionf q = AxisAngleToQuaternion(a / std::sqrt(lengthSquared), angle);
    const Quaternionf product = m_LocalRotation * q;
    m_LocalRotation = product / Magnitude(product);
    NotifyTransformChanged(kRotationChanged);
}

void Transform::ApplyDeferredVector(Vector3f& field, const Vector3f& value, uint8_t bit)
{
    if (SqrMagnitude(value - field) < kDeferredEpsilonSquared)
        return;
    field = value;
    m_PendingChanges |= bit;
}

void Transform::SetLocalPositionDeferred(const Vector3f& position)
{
    ApplyDeferredVector(m_LocalPosition, position, kPositionChanged);
}

void Transform::SetLocalRotationDeferred(const Quaternionf& rotation)
{
    if (SqrMagnitude(m_LocalRotation - rotation) < kDeferredEpsilonSquared ||
        SqrMagnitude(m_LocalRotation + rotation) < kDeferredEpsilonSquared)
        return;
    m_LocalRotation = rotation;
    m_PendingChanges |= kRotationChanged;
    if ((m_CachedWorldKind & kMirroredScale) != 0)
        m_PendingChanges |= kScaleChanged;
}

void Transform::SetLocalScaleDeferred(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_LocalScale) < kDeferredEpsilonSquared)
        return;
    m_LocalScale = scale;
    m_PendingChanges |= kScaleChanged;
    RecalculateScaleKind();
}
} // namespace Orvel
