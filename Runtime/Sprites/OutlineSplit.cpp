// Split simplification: the two mutually farthest vertices, then the farthest vertex of the longest spans
// between kept vertices, until the target count is reached.
#include <utility>

#include "Runtime/Sprites/OutlinePath.h"


SplitCandidate FindSplitCandidate(const std::vector<OutlineVertex>& vertices, int32_t from, int32_t to)
{
    SplitCandidate candidate;
    candidate.from = from;
    candidate.to = to;
    const int32_t n = static_cast<int32_t>(vertices.size());
    if (from == to || n == 0 || from < 0 || to < 0 || from >= n || to >= n)
        return candidate;
    float best = -1.0f;
    for (int32_t k = from; k != to; k = (k + 1) % n)
    {
        const float distance = OutlineDistanceToSegment(vertices[size_t(k)], vertices[size_t(from)], vertices[size_t(to)]);
        if (distance >= best)
            best = distance, candidate.split = k;
        ++candidate.span;
    }
    return candidate;
}

void SplitCandidateHeap::Push(const SplitCandidate& candidate)
{
    m_Items.push_back(candidate);
    size_t i = m_Items.size() - 1;
    while (i > 0)
    {
        const size_t parent = (i - 1) / 2;
        if (!(m_Items[i].span > m_Items[parent].span))
            break;
        std::swap(m_Items[i], m_Items[parent]);
        i = parent;
    }
}

SplitCandidate SplitCandidateHeap::Pop()
{
    const SplitCandidate top = m_Items.front();
    m_Items.front() = m_Items.back();
    m_Items.pop_back();
    size_t i = 0;
    for (;;)
    {
        const size_t left = 2 * i + 1, right = left + 1;
        if (left >= m_Items.size())
            break;
        size_t child = left;
        if (right < m_Items.size() && !(m_Items[right].span < m_Items[left].span))
            child = right;
        if (!(m_Items[child].span > m_Items[i].span))
            break;
        std::swap(m_Items[i], m_Items[child]);
        i = child;
    }
    return top;
}

void OutlinePath::SplitVertices(int32_t target)
{
    const int32_t a = FarthestVertexFrom(0);
    const int32_t b = FarthestVertexFrom(a);
    std::vector<bool> keep(base.size(), false);
    SplitCandidateHeap heap;
    const std::vector<OutlineVertex> points = vertices;
    for (const SplitCandidate& candidate : {FindSplitCandidate(points, a, b), FindSplitCandidate(points, b, a)})
        if (candidate.split >= 0)
            heap.Push(candidate);
    keep[size_t(a)] = keep[size_t(b)] = true;
    int32_t remaining = target >= 5 ? target - 2 : 2;
    while (!heap.IsEmpty())
    {
        const SplitCandidate top = heap.Pop();
        keep[size_t(top.split)] = true;
        if (--remaining == 0)
            break;
        for (const SplitCandidate& candidate :
             {FindSplitCandidate(points, top.from, top.split), FindSplitCandidate(points, top.split, top.to)})
            if (candidate.split >= 0)
                heap.Push(candidate);
    }
    vertices.clear();
    for (size_t i = 0; i < base.size(); ++i)
        if (keep[i])
            vertices.push_back(base[i]);
}
