#include "Platform/Physics/PhysicsHeightField.h"

#include <cstring>

#include "Platform/Physics/PhysicsKitList.h"
#include "Platform/Physics/PhysicsSDK.h"

namespace physics
{
namespace
{
// Large enough for any terrain the engine accepts (4097 a side), small enough that the byte count fits.
constexpr uint32_t kMaxHeightFieldSide = 8193;
} // namespace

bool HeightFieldDesc::isValid() const
{
    return format == kHeightFieldS16TM && sampleStride == 4 && samples != nullptr && nbRows >= 2 && nbColumns >= 2 &&
           nbRows <= kMaxHeightFieldSide && nbColumns <= kMaxHeightFieldSide;
}

HeightField::~HeightField()
{
    Free(m_Samples);
    Free(m_HeightsByColumn);
}

bool HeightField::loadFromDesc(const HeightFieldDesc& desc)
{
    if (!desc.isValid())
        return false;
    const size_t count = size_t(desc.nbRows) * desc.nbColumns;
    // Shapes read the samples in place: a reload of the same size keeps the buffers.
    if (desc.nbRows != m_Rows || desc.nbColumns != m_Columns)
    {
        Free(m_Samples);
        Free(m_HeightsByColumn);
        m_Samples = static_cast<uint32_t*>(Allocate(count * 4));
        m_HeightsByColumn = static_cast<int16_t*>(Allocate(count * 2));
        m_Rows = desc.nbRows;
        m_Columns = desc.nbColumns;
    }
    std::memcpy(m_Samples, desc.samples, count * 4);
    m_MinHeight = m_MaxHeight = static_cast<int16_t>(m_Samples[0] & 0xFFFFu);
    for (uint32_t row = 0; row < m_Rows; ++row)
        for (uint32_t column = 0; column < m_Columns; ++column)
        {
            const int16_t height = static_cast<int16_t>(m_Samples[size_t(row) * m_Columns + column] & 0xFFFFu);
            m_HeightsByColumn[size_t(column) * m_Rows + row] = height;
            m_MinHeight = height < m_MinHeight ? height : m_MinHeight;
            m_MaxHeight = height > m_MaxHeight ? height : m_MaxHeight;
        }
    m_Thickness = desc.thickness;
    m_ConvexEdgeThreshold = desc.convexEdgeThreshold;
    return true;
}

uint32_t HeightField::getSample(uint32_t row, uint32_t column) const
{
    if (row >= m_Rows || column >= m_Columns)
        return 0;
    return m_Samples[size_t(row) * m_Columns + column];
}

HeightField* SDK::createHeightField(const HeightFieldDesc& desc)
{
    if (!desc.isValid())
    {
        reportError(kInvalidParameter, "Height field description is not valid");
        return nullptr;
    }
    HeightField* field = New<HeightField>();
    field->loadFromDesc(desc);
    Link(m_HeightFields, *field);
    m_HeightFieldCount++;
    return field;
}

void SDK::releaseHeightField(HeightField& field)
{
    Unlink(m_HeightFields, field);
    m_HeightFieldCount--;
    Delete(&field);
}
} // namespace physics
