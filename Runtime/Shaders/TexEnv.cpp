#include "Runtime/Shaders/TexEnv.h"

namespace Vitrail
{
void TexEnv::SetUVScale(float x, float y)
{
    m_UVScale[0] = x;
    m_UVScale[1] = y;
    if (m_ScaleOffsetVector != nullptr)
    {
        m_ScaleOffsetVector[0] = m_Scale[0] * x;
        m_ScaleOffsetVector[1] = m_Scale[1] * y;
        m_ScaleOffsetVector[2] = m_Offset[0];
        m_ScaleOffsetVector[3] = m_Offset[1];
    }
}
} // namespace Vitrail
