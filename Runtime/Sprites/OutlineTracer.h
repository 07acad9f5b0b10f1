#pragma once
// Traces the outlines of a W x H RGBA32 pixel rectangle: grows the opaque area, walks every boundary of
// the corner grid (outer boundaries counter-clockwise, holes clockwise), straightens, simplifies and
// rounds the paths; triangulates them into one point list and triangle list.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Sprites/CornerGrid.h"
#include "Runtime/Sprites/OutlinePath.h"

struct ColorRGBA32;

struct TracedContour
{
    std::vector<OutlineVertex> points;
    int32_t kind = kOutlineOuter;
    float area = 0.0f;  // absolute, square corner units
};

class OutlineTracer
{
public:
    // Steps up to the contours: the grown mask, the corner grids and every contour whose traced area is at
    // least 4, oriented (holes are not filtered here).
    void TraceContours(const ColorRGBA32* pixels, int32_t width, int32_t height, int32_t alphaThreshold,
                       uint32_t extrude, std::vector<TracedContour>& contours);
    // tolerance < 0 chooses the detail from the traced area.
    void Trace(const ColorRGBA32* pixels, int32_t width, int32_t height, int32_t alphaThreshold, bool holes,
               uint32_t extrude, int32_t mode, float tolerance, float growth);
    // Flips the corners inside the contour in the work grid and clears the contour's own corners.
    void ToggleInterior(const std::vector<OutlineVertex>& contour);
    // Nothing with no paths; otherwise the lists are replaced. False when the tessellator refused the paths.
    bool Triangulate(std::vector<Vector2f>& points, std::vector<int32_t>& indices) const;
    bool GetBounds(Rectf& rect) const;

    const std::vector<OutlinePath>& Paths() const { return m_Paths; }
    const CornerGrid& MaskGrid() const { return m_Mask; }
    const CornerGrid& WorkGrid() const { return m_Work; }

private:
    void BuildGrids(const ColorRGBA32* pixels, int32_t width, int32_t height, int32_t alphaThreshold, uint32_t extrude);
    float WalkContour(int32_t startX, int32_t startY, std::vector<OutlineVertex>& contour) const;

    std::vector<OutlinePath> m_Paths;
    CornerGrid m_Mask;
    CornerGrid m_Work;
};
