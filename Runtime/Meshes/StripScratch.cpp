#include "Runtime/Meshes/StripScratch.h"

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Scene/Transform.h"

StripScratch::StripScratch(size_t count) : m_Data(nullptr), m_Heap(false)
{
    if (count <= kStackCapacity)
    {
        m_Data = static_cast<Vector3f*>(static_cast<void*>(m_Stack));
        return;
    }
    void* memory = ORVEL_MALLOC_NULL(kMemRenderer, count * sizeof(Vector3f));
    if (memory == nullptr)
        return;
    m_Heap = true;
    m_Data = static_cast<Vector3f*>(memory);
}

StripScratch::~StripScratch()
{
    if (m_Heap)
        ORVEL_FREE(kMemRenderer, m_Data);
}

AABB StripBoundsToAABB(const StripBounds& bounds)
{
    const Vector3f minimum(bounds.min[0], bounds.min[1], bounds.min[2]);
    const Vector3f maximum(bounds.max[0], bounds.max[1], bounds.max[2]);
    return AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
}

int32_t StripWorldMatrix(Orvel::Transform* transform, Matrix4x4f& out)
{
    if (transform != nullptr)
        return transform->CalculateLocalToWorld(out);
    out.SetIdentity();
    return 0;
}
