#pragma once
// Axis-aligned boxes in two forms: centre and half size (AABB, the serialized form and the script
// bounds) and minimum and maximum corners (MinMaxBox, used while growing a box point by point).
#include "Runtime/Math/Vector3.h"

struct Matrix4x4f;
struct Quaternionf;

class AABB
{
public:
    Vector3f m_Center;
    Vector3f m_Extent; // half the size along each axis; not negative for a proper box

    constexpr AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    Vector3f& GetCenter() { return m_Center; }
    const Vector3f& GetCenter() const { return m_Center; }
    Vector3f& GetExtent() { return m_Extent; }
    const Vector3f& GetExtent() const { return m_Extent; }
    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }
    void SetCenterAndExtent(const Vector3f& center, const Vector3f& extent)
    {
        m_Center = center;
        m_Extent = extent;
    }

    // The eight corners with x changing fastest, then y, then z.
    void GetCorners(Vector3f outCorners[8]) const;
    // True when the point lies inside the box or on one of its faces.
    bool Contains(const Vector3f& point) const;
    // Grows the box just enough to hold the point.
    void Encapsulate(const Vector3f& point);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }
    static const char* GetTypeString() { return "AABB"; }

    static const AABB zero;
};

inline constexpr AABB AABB::zero(Vector3f(0.0F, 0.0F, 0.0F), Vector3f(0.0F, 0.0F, 0.0F));

class MinMaxBox
{
public:
    Vector3f m_Min;
    Vector3f m_Max;

    // A new box is empty.
    MinMaxBox() { Init(); }
    constexpr MinMaxBox(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}
    explicit MinMaxBox(const AABB& box) : m_Min(box.GetMin()), m_Max(box.GetMax()) {}

    // Makes the box empty: minimum +infinity, maximum -infinity.
    void Init();
    // Empty when the minimum is +infinity on every axis or the maximum is -infinity on every axis.
    bool IsEmpty() const;
    bool IsValid() const { return !IsEmpty(); }

    const Vector3f& GetMin() const { return m_Min; }
    const Vector3f& GetMax() const { return m_Max; }
    Vector3f GetCenter() const { return (m_Max + m_Min) * 0.5F; }
    Vector3f GetExtent() const { return (m_Max - m_Min) * 0.5F; }
    AABB ToAABB() const { return AABB(GetCenter(), GetExtent()); }

    void Encapsulate(const Vector3f& point)
    {
        m_Min = Min(m_Min, point);
        m_Max = Max(m_Max, point);
    }

    // The eight corners face by face: (-,-,-), (+,-,-), (+,+,-), (-,+,-), then the same on the +z face.
    void GetCorners(Vector3f outCorners[8]) const;

    // Starts empty, takes a when it is not empty, then widens to hold b when b is not empty.
    static MinMaxBox Union(const MinMaxBox& a, const MinMaxBox& b);
};

// Centre moved as a point by M; extent from the absolute rotation-scale block. Contains the moved box,
// larger than the tightest box when M rotates.
AABB TransformAABB(const AABB& box, const Matrix4x4f& m);
// The box around the eight corners moved by M (no perspective divide).
AABB TransformAABBCorners(const AABB& box, const Matrix4x4f& m);
// The box rotated then moved: R x centre + position, extent from the absolute rotation matrix.
AABB RotateTranslateAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation);
// The box in the local space of (position, rotation).
AABB InverseRotateTranslateAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation);
// Squared distance from the point to the nearest point of the box; 0 inside or on the box.
float PointAABBSqrDistance(const Vector3f& point, const AABB& box);
