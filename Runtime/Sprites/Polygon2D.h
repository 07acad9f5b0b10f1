#pragma once
// The shape description of the 2D polygon collider: closed paths of points in the collider's local space.
// A fresh container holds one path, the square (-1, -1), (-1, 1), (1, 1), (1, -1).
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Sprites/SpriteStoredVectors.h"

class Sprite;

// A stored point takes 8 bytes: counts are checked against that before a path is sized.
struct Polygon2DPoint
{
    static const char* GetTypeString() { return "Vector2f"; }
    Vector2f value;
};

template <>
struct SerializeTraits<Polygon2DPoint>
{
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 8;
    template <class TransferFunction>
    static void Transfer(Polygon2DPoint& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.value.x, "x");
        transfer.Transfer(data.value.y, "y");
    }
};

class Polygon2D
{
public:
    typedef std::vector<Vector2f> Path;
    static const char* GetTypeString() { return "Polygon2D"; }

    Polygon2D() { Reset(); }

    void Reset();
    // One path holding a copy of the points.
    void SetPoints(const Vector2f* points, size_t count);
    void SetPathCount(int32_t count);
    // Replaces path index; an index outside the list (other than 0 on an empty list) is refused with an error.
    void SetPath(int32_t index, const Path& points);
    // The sprite's alpha outline (extrude 0), shifted by offset.
    void GenerateFromSprite(Sprite& sprite, const Vector2f& offset, int32_t alphaThreshold, bool holes, float detail);

    size_t GetPathCount() const { return m_Paths.size(); }
    const Path& GetPath(size_t index) const { return m_Paths[index]; }
    std::vector<Path>& GetPaths() { return m_Paths; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    std::vector<Path> m_Paths;
};

// m_Paths: a vector of paths, each a vector of Vector2f (meta flag 0x200000). The reader checks every count
// against the bytes left through the point's stored size.
template <class TransferFunction>
void Polygon2D::Transfer(TransferFunction& transfer)
{
    std::vector<std::vector<Polygon2DPoint>> stored;
    if constexpr (!TransferFunction::IsReading())
        for (const Path& path : m_Paths)
        {
            std::vector<Polygon2DPoint>& out = stored.emplace_back();
            for (const Vector2f& p : path)
                out.push_back(Polygon2DPoint{p});
        }
    transfer.Transfer(stored, "m_Paths");
    if constexpr (TransferFunction::IsReading())
    {
        m_Paths.clear();
        for (const std::vector<Polygon2DPoint>& in : stored)
        {
            Path& path = m_Paths.emplace_back();
            for (const Polygon2DPoint& p : in)
                path.push_back(p.value);
        }
    }
}
