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

HeightField::~HeightField() { Free(m_Samples); }

bool HeightField::loadFromDesc(const HeightFieldDesc& desc)
{
    if (!desc.isValid())
        return false;
    const size_t bytes = size_t(desc.nbRows) * desc.nbColumns * 4;
    uint32_t* samples = static_cast<uint32_t*>(Allocate(bytes));
    std::memcpy(samples, desc.samples, bytes);
    Free(m_Samples);
    m_Samples = samples;
    m_Rows = desc.nbRows;
    m_Columns = desc.nbColumns;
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
