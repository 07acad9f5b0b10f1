#include "Runtime/Sprites/Polygon2D.h"

#include "Runtime/Sprites/Sprite.h"
#include "Runtime/Utilities/Log.h"

void Polygon2D::Reset()
{
    m_Paths.resize(1);
    m_Paths[0].clear();
    m_Paths[0] = {Vector2f(-1, -1), Vector2f(-1, 1), Vector2f(1, 1), Vector2f(1, -1)};
}

void Polygon2D::SetPoints(const Vector2f* points, size_t count)
{
    m_Paths.resize(1);
    m_Paths[0].assign(points, points + count);
}

void Polygon2D::SetPathCount(int32_t count) { m_Paths.resize(count < 0 ? 0 : size_t(count)); }

void Polygon2D::SetPath(int32_t index, const Path& points)
{
    if (index == 0 && m_Paths.empty())
        m_Paths.resize(1);
    if (index < 0 || size_t(index) >= m_Paths.size())
    {
        ErrorString("Failed setting path. Index is out of bounds.");
        return;
    }
    m_Paths[size_t(index)] = points;
}

void Polygon2D::GenerateFromSprite(Sprite& sprite, const Vector2f& offset, int32_t alphaThreshold, bool holes,
                                   float detail)
{
    m_Paths.clear();
    sprite.GenerateOutline(alphaThreshold, holes, m_Paths, 0, detail);
    if (offset.x == 0.0f && offset.y == 0.0f)
        return;
    for (Path& path : m_Paths)
        for (Vector2f& p : path)
            p += offset;
}
