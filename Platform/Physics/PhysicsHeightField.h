#pragma once
// Kit height fields: a grid of 32-bit samples (height in bits 0-15, a material index in bits 16-22 and again in
// 24-30, the tessellation flag in bit 23), rows along x and columns along z. The field keeps its own copy of the
// samples, which height-field shapes read.
#include <cstdint>

namespace physics
{
enum HeightFieldFormat : int32_t
{
    kHeightFieldS16TM = 1, // signed 16-bit heights, two 7-bit materials and a tessellation flag per sample
};

struct HeightFieldDesc
{
    uint32_t nbRows = 0;
    uint32_t nbColumns = 0;
    int32_t format = kHeightFieldS16TM;
    uint32_t sampleStride = 4;
    const void* samples = nullptr;
    float verticalExtent = 0.0f;
    float thickness = 0.0f;
    float convexEdgeThreshold = 0.0f;
    uint32_t flags = 0;

    // At least 2 × 2 samples of 4 bytes each in the one known format, and the samples given.
    bool isValid() const;
};

class HeightField
{
public:
    // Replaces the samples and settings in place; false (nothing changed) for a description that is not valid.
    bool loadFromDesc(const HeightFieldDesc& desc);

    uint32_t getNbRows() const { return m_Rows; }
    uint32_t getNbColumns() const { return m_Columns; }
    const uint32_t* getSamples() const { return m_Samples; }
    // The sample at row r (along x), column c (along z); 0 outside the grid.
    uint32_t getSample(uint32_t row, uint32_t column) const;
    // The stored 16-bit height of a sample as a signed value.
    int16_t getHeight(uint32_t row, uint32_t column) const { return static_cast<int16_t>(getSample(row, column) & 0xFFFFu); }
    // The heights again, 16 bits each with rows varying fastest (the order Bullet's height-field shape reads),
    // and their range.
    const int16_t* getHeightsByColumn() const { return m_HeightsByColumn; }
    int16_t getMinHeight() const { return m_MinHeight; }
    int16_t getMaxHeight() const { return m_MaxHeight; }
    float getThickness() const { return m_Thickness; }
    float getConvexEdgeThreshold() const { return m_ConvexEdgeThreshold; }

    HeightField* m_Previous = nullptr;
    HeightField* m_Next = nullptr;

private:
    friend class SDK;
    template <class T, class... Args>
    friend T* New(Args&&... args);
    template <class T>
    friend void Delete(T* object);
    HeightField() = default;
    ~HeightField();

    uint32_t m_Rows = 0;
    uint32_t m_Columns = 0;
    uint32_t* m_Samples = nullptr;
    int16_t* m_HeightsByColumn = nullptr;
    int16_t m_MinHeight = 0;
    int16_t m_MaxHeight = 0;
    float m_Thickness = 0.0f;
    float m_ConvexEdgeThreshold = 0.0f;
};
} // namespace physics
