#pragma once
// What lines and trails share while they are drawn: their world positions (on the stack up to a fixed count, on
// the heap above it, given back on every way out of the draw) and their world matrix.
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Meshes/CameraFacingStrip.h"

class StripScratch
{
public:
    explicit StripScratch(size_t count);
    ~StripScratch();
    StripScratch(const StripScratch&) = delete;
    StripScratch& operator=(const StripScratch&) = delete;

    // Null when the heap refused the positions.
    Vector3f* Data() { return m_Data; }
    bool OnHeap() const { return m_Heap; }

    // 165 positions and the alignment slack stay under 2000 bytes.
    enum { kStackCapacity = 165 };

private:
    alignas(16) unsigned char m_Stack[kStackCapacity * sizeof(Vector3f)];
    Vector3f* m_Data;
    bool m_Heap;
};

AABB StripBoundsToAABB(const StripBounds& bounds);

namespace Orvel
{
class Transform;
}

// The transform's local-to-world matrix and its kind; identity and 0 without a transform.
int32_t StripWorldMatrix(Orvel::Transform* transform, Matrix4x4f& out);
