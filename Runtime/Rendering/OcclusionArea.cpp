#include "Runtime/Rendering/OcclusionArea.h"

#include "Runtime/Objects/ObjectSerialize.h"

IMPLEMENT_OBJECT_CLASS(OcclusionArea)
IMPLEMENT_OBJECT_SERIALIZE(OcclusionArea)

OcclusionArea::OcclusionArea(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Size(0, 0, 0), m_Center(0, 0, 0), m_IsViewVolume(true)
{
}

void OcclusionArea::Reset()
{
    Super::Reset();
    m_Size = Vector3f(1, 1, 1);
    m_Center = Vector3f(0, 0, 0);
    m_IsViewVolume = true;
}
