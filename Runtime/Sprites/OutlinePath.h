#pragma once
// A closed outline traced around the opaque pixels of a sprite, in corner units of the cropped pixel
// rectangle (corner (x, y) is the lower-left corner of pixel (x, y), y upward), and its simplification:
// vertex removal (mode 1: cut concave vertices off, push the neighbours of convex ones outward, cheapest
// area first) or splitting (keep the vertices a priority-ordered subdivision finds). Index arithmetic on a
// path is cyclic. The float rules are part of the result: float32 throughout, exact comparisons where
// stated; these sources must not be built with relaxed floating-point options.
#include <cstddef>
#include <cstdint>
#include <vector>

struct OutlineVertex
{
    float x = 0.0f, y = 0.0f;
    // Unit outward normal (0 until computed).
    float nx = 0.0f, ny = 0.0f;
    int32_t turn = 0;
    float error = 0.0f;
    // -1: the vertex may not be removed.
    float cost = 0.0f;
    float move = 0.0f;
};

enum : int32_t
{
    kOutlineOuter = '+',
    kOutlineHole = '-',
};

class OutlinePath
{
public:
    std::vector<OutlineVertex> vertices;  // the working list
    int32_t width = 0, height = 0;
    int32_t kind = kOutlineOuter;
    float area = 0.0f;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    std::vector<OutlineVertex> base;  // as traced, straightened and grown
    std::vector<int32_t> recompute;

    int32_t Count() const { return static_cast<int32_t>(vertices.size()); }
    int32_t Wrap(int32_t i) const;

    // The working list from the base list, reduced to a target share of its vertices.
    void Simplify(int32_t mode, float tolerance);

    void ComputeNormal(int32_t i);
    void ComputeTurn(int32_t i);
    void ComputeCutCost(int32_t i);
    void ComputeMoveCost(int32_t i);
    int32_t FindCheapestVertex() const;
    bool RemoveCheapestVertex();
    bool SegmentCrossesPath(float px, float py, float qx, float qy) const;
    void ClipToBounds();
    int32_t FarthestVertexFrom(int32_t i) const;

    // Tracing support: straighten runs of steps into segments and grow along the normals; the bounds of the
    // working list clamped to the rectangle.
    void Straighten(float growth);
    void ComputeBounds();

private:
    void RemoveVertices(int32_t target);
    void SplitVertices(int32_t target);
    void SplitSpan(int32_t from, int32_t to, std::vector<int32_t>& kept) const;
};

// Distance from p to the segment s-q (to the nearer end when the projection falls outside it).
float OutlineDistanceToSegment(const OutlineVertex& p, const OutlineVertex& s, const OutlineVertex& q);

// Drops vertices lying within 0.0001 of the segment between their neighbours.
void RemoveCollinearVertices(std::vector<OutlineVertex>& vertices);

struct SplitCandidate
{
    int32_t from = 0, to = 0;
    int32_t split = -1;
    int32_t span = 0;
};

SplitCandidate FindSplitCandidate(const std::vector<OutlineVertex>& vertices, int32_t from, int32_t to);

// A binary max-heap of candidates by span: a candidate rises only above a strictly smaller span; sinking
// takes the right child when its span is not smaller than the left one's.
class SplitCandidateHeap
{
public:
    bool IsEmpty() const { return m_Items.empty(); }
    size_t Size() const { return m_Items.size(); }
    void Push(const SplitCandidate& candidate);
    SplitCandidate Pop();

private:
    std::vector<SplitCandidate> m_Items;
};
