#include "Runtime/Meshes/TriStripBuilder.h"

#include <algorithm>

#include "Runtime/Meshes/RadixSort32.h"

namespace
{
const int32_t kNoLink = -1;
const uint32_t kLinkIndexMask = 0x3FFFFFFF;

// The edge number of (v0, v1) in a triangle, or -1.
int FindEdge(const uint32_t v[3], uint32_t v0, uint32_t v1)
{
    static const int kEdgeVertices[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int e = 0; e < 3; ++e)
    {
        const uint32_t a = v[kEdgeVertices[e][0]], b = v[kEdgeVertices[e][1]];
        if ((a == v0 && b == v1) || (a == v1 && b == v0))
            return e;
    }
    return -1;
}

uint32_t ThirdVertex(const uint32_t v[3], uint32_t a, uint32_t b)
{
    for (int i = 0; i < 3; ++i)
        if (v[i] != a && v[i] != b)
            return v[i];
    return v[2];
}

bool HasDirectedEdge(const uint32_t v[3], uint32_t from, uint32_t to)
{
    return (v[0] == from && v[1] == to) || (v[2] == from && v[0] == to) || (v[1] == from && v[2] == to);
}
} // namespace

void TriStripBuilder::Release()
{
    m_Triangles.clear();
    m_Triangles.shrink_to_fit();
    m_Used.clear();
    m_Used.shrink_to_fit();
    m_ScratchUsed.clear();
    m_ScratchUsed.shrink_to_fit();
    for (Try& attempt : m_Tries)
        attempt = Try();
    m_Lengths.Clear();
    m_Strips.Clear();
    m_Joined.clear();
    m_Joined.shrink_to_fit();
    m_JoinedLength = 0;
    m_Ready = false;
}

bool TriStripBuilder::Init(uint32_t triangleCount, const uint16_t* indices16, const uint32_t* indices32)
{
    Release();
    if (triangleCount == 0 || triangleCount > kMaxTriangles || (indices16 == nullptr && indices32 == nullptr))
        return false;

    m_Triangles.resize(triangleCount);
    const uint64_t edgeCount = uint64_t(triangleCount) * 3;
    std::vector<uint32_t> smaller(edgeCount), larger(edgeCount), owner(edgeCount);
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        Triangle& triangle = m_Triangles[t];
        for (int i = 0; i < 3; ++i)
        {
            const uint64_t at = uint64_t(t) * 3 + i;
            triangle.v[i] = indices16 ? indices16[at] : indices32[at];
            triangle.links[i] = kNoLink;
        }
        const uint32_t pairs[3][2] = {{triangle.v[0], triangle.v[1]},
                                      {triangle.v[0], triangle.v[2]},
                                      {triangle.v[1], triangle.v[2]}};
        for (int e = 0; e < 3; ++e)
        {
            const uint64_t at = uint64_t(t) * 3 + e;
            smaller[at] = std::min(pairs[e][0], pairs[e][1]);
            larger[at] = std::max(pairs[e][0], pairs[e][1]);
            owner[at] = t;
        }
    }

    RadixSort32 sorter;
    const uint32_t count = uint32_t(edgeCount);
    sorter.Sort(owner.data(), count, false);
    sorter.Sort(smaller.data(), count, false);
    const uint32_t* order = sorter.Sort(larger.data(), count, false);

    for (uint32_t start = 0; start < count;)
    {
        uint32_t end = start + 1;
        while (end < count && smaller[order[end]] == smaller[order[start]] &&
               larger[order[end]] == larger[order[start]])
            ++end;
        if (end - start >= 3)
        {
            Release();
            return false;
        }
        if (end - start == 2)
        {
            const uint32_t first = owner[order[start]], second = owner[order[start + 1]];
            const uint32_t v0 = smaller[order[start]], v1 = larger[order[start]];
            const int edgeInFirst = FindEdge(m_Triangles[first].v, v0, v1);
            const int edgeInSecond = FindEdge(m_Triangles[second].v, v0, v1);
            if (edgeInFirst < 0 || edgeInSecond < 0)
            {
                Release();
                return false;
            }
            m_Triangles[first].links[edgeInFirst] = int32_t(second | (uint32_t(edgeInSecond) << 30));
            m_Triangles[second].links[edgeInSecond] = int32_t(first | (uint32_t(edgeInFirst) << 30));
        }
        start = end;
    }
    m_Ready = true;
    return true;
}

uint32_t TriStripBuilder::Walk(uint32_t t, uint32_t a, uint32_t b, int parity, std::vector<uint8_t>& used,
                               int32_t* vertices, int32_t* triangles) const
{
    uint32_t written = 0;
    vertices[written++] = int32_t(a);
    vertices[written++] = int32_t(b);
    for (;;)
    {
        const Triangle& triangle = m_Triangles[t];
        const uint32_t c = ThirdVertex(triangle.v, a, b);
        vertices[written++] = int32_t(c);
        triangles[written - 3] = int32_t(t);
        used[t] = 1;
        const int edge = FindEdge(triangle.v, b, c);
        if (edge < 0 || triangle.links[edge] == kNoLink)
            break;
        const uint32_t next = uint32_t(triangle.links[edge]) & kLinkIndexMask;
        if (used[next])
            break;
        const bool matches = parity == 0 ? HasDirectedEdge(m_Triangles[next].v, c, b)
                                         : HasDirectedEdge(m_Triangles[next].v, b, c);
        if (!matches)
            break;
        parity ^= 1;
        a = b;
        b = c;
        t = next;
    }
    return written;
}

void TriStripBuilder::BestStripFrom(uint32_t s)
{
    const uint32_t* v = m_Triangles[s].v;
    const uint32_t starts[3][2] = {{v[0], v[1]}, {v[2], v[0]}, {v[1], v[2]}};
    const size_t room = m_Triangles.size() + 3;
    int best = 0;
    for (int i = 0; i < 3; ++i)
    {
        Try& attempt = m_Tries[i];
        attempt.vertices.assign(room, -1);
        attempt.triangles.assign(room, -1);
        m_ScratchUsed = m_Used;
        const uint32_t h = Walk(s, starts[i][0], starts[i][1], 0, m_ScratchUsed, attempt.vertices.data(),
                                attempt.triangles.data());
        std::reverse(attempt.vertices.begin(), attempt.vertices.begin() + h);
        std::reverse(attempt.triangles.begin(), attempt.triangles.begin() + (h - 2));
        const uint32_t k = Walk(s, uint32_t(attempt.vertices[h - 3]), uint32_t(attempt.vertices[h - 2]), 1,
                                m_ScratchUsed, attempt.vertices.data() + (h - 3), attempt.triangles.data() + (h - 3));
        attempt.forward = h;
        attempt.length = h + k - 3;
        if (attempt.length > m_Tries[best].length)
            best = i;
    }

    Try& winner = m_Tries[best];
    const uint32_t n = winner.length, h = winner.forward;
    for (uint32_t i = 0; i + 2 < n; ++i)
        m_Used[uint32_t(winner.triangles[i])] = 1;

    std::vector<int32_t>& out = winner.vertices;
    uint32_t length = n;
    if (h % 2 == 1)
    {
        if (n == 3 || n == 4)
            std::swap(out[1], out[2]);
        else
        {
            std::reverse(out.begin(), out.begin() + n);
            if ((n - h) % 2 == 1)
            {
                out.insert(out.begin(), out[0]);
                ++length;
            }
        }
    }
    for (uint32_t i = 0; i < length; ++i)
        m_Strips.Append(uint32_t(out[i]));
    m_Lengths.Append(length);
}

void TriStripBuilder::Join()
{
    const uint32_t stripCount = m_Lengths.GetCount();
    const uint32_t* lengths = m_Lengths.Collapse();
    const uint32_t* strips = m_Strips.Collapse();
    m_Joined.clear();
    m_Joined.reserve(size_t(m_Strips.GetCount()) + size_t(stripCount) * 3);
    uint32_t total = 0;
    const uint32_t* strip = strips;
    for (uint32_t i = 0; i < stripCount; ++i)
    {
        const uint32_t length = lengths[i];
        uint32_t first = 0;
        if (i > 0)
        {
            const bool odd = total % 2 == 1;
            m_Joined.push_back(m_Joined.back());
            m_Joined.push_back(strip[0]);
            total += 2;
            if (odd)
            {
                if (length >= 2 && strip[0] == strip[1])
                    first = 1;
                else
                {
                    m_Joined.push_back(strip[0]);
                    total += 1;
                }
            }
        }
        for (uint32_t j = first; j < length; ++j)
            m_Joined.push_back(strip[j]);
        total += length - first;
        strip += length;
    }
    m_JoinedLength = total;
}

bool TriStripBuilder::Compute(TriStripResult& result)
{
    result = TriStripResult();
    if (!m_Ready)
        return false;
    const uint32_t count = uint32_t(m_Triangles.size());
    m_Used.assign(count, 0);
    m_Lengths.Clear();
    m_Strips.Clear();
    std::vector<uint32_t> degrees(count);
    for (uint32_t t = 0; t < count; ++t)
    {
        uint32_t degree = 0;
        for (int32_t link : m_Triangles[t].links)
            degree += link != kNoLink ? 1 : 0;
        degrees[t] = degree;
    }
    RadixSort32 sorter;
    const uint32_t* order = sorter.Sort(degrees.data(), count, true);
    for (uint32_t i = 0; i < count; ++i)
        if (!m_Used[order[i]])
            BestStripFrom(order[i]);
    Join();

    result.stripCount = 1;
    result.stripLengths = &m_JoinedLength;
    result.indices = m_Joined.data();
    return true;
}
