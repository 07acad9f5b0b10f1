#pragma once
// A small RGBA picture drawn by code, top row first: shapes are given as inside tests and filled with their edges
// smoothed (each pixel samples its area on a 4x4 grid), blended over what is already there.
#include <cstdint>
#include <functional>
#include <vector>

namespace samplecanvas
{
struct Rgba
{
    uint8_t r, g, b, a;
};

// Whether the point (in pixels of the picture, y down) lies inside a shape.
using Shape = std::function<bool(float x, float y)>;

class Canvas
{
public:
    Canvas(int32_t width, int32_t height);
    int32_t Width() const { return m_Width; }
    int32_t Height() const { return m_Height; }
    // Sets one pixel as it is (no blending); outside the picture nothing happens.
    void Put(int32_t x, int32_t y, Rgba colour);
    // Blends the colour over the pixel by the colour's alpha scaled by coverage (0..1).
    void Blend(int32_t x, int32_t y, Rgba colour, float coverage = 1.0f);
    // Fills the shape inside the rectangle (x, y, width, height) of the picture, edges smoothed.
    void Fill(int32_t x, int32_t y, int32_t width, int32_t height, const Shape& shape, Rgba colour);
    // Each pixel of the rectangle takes the colour the function gives for its centre (relative to the
    // rectangle's corner), blended by its alpha.
    void Paint(int32_t x, int32_t y, int32_t width, int32_t height, const std::function<Rgba(float, float)>& colourAt);
    const std::vector<uint8_t>& TopDown() const { return m_Pixels; }
    // The rows bottom first, as textures hold them.
    std::vector<uint8_t> BottomUp() const;

private:
    int32_t m_Width, m_Height;
    std::vector<uint8_t> m_Pixels;
};

// Shapes in the pixel coordinates of the picture.
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Disc(float cx, float cy, float r);
Shape Ring(float cx, float cy, float inner, float outer);
// A convex or concave polygon by the even-odd rule.
Shape Polygon(std::vector<float> xy);
// A band of the half-width about the segment, with round ends.
Shape Segment(float x0, float y0, float x1, float y1, float halfWidth);
Shape RoundedRect(float x, float y, float width, float height, float radius);
// A star of the point count, its tips on the outer radius and its notches on the inner one, first tip up.
Shape Star(float cx, float cy, float outer, float inner, int32_t points);
Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
} // namespace samplecanvas
