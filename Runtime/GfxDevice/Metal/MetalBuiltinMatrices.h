#pragma once
// The per-draw built-in matrices of the Metal device's programs (mvp, world-view, world and its inverse, the
// transposed and inverse-transposed world-view, the normal matrix, the eight texture matrices) and the texture
// unit records and texgen masks the texture matrices come from.
#include <cstdint>

struct BuiltinShaderParamIndices;

struct MetalTextureUnit
{
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    uint8_t dimension = 0;
    uint8_t texGen = 0xFF;
    uint8_t identity = 1;
    uint8_t projective = 0;
};

// The eight units with their texgen masks: units whose generated coordinates read positions or normals.
class MetalTextureUnits
{
public:
    static const int kUnits = 8;
    void Reset();
    void SetTexCoordTransform(int unit, int dimension, int texGenMode, bool identity, const float matrix[16]);
    // Units from count on generate nothing any more.
    void ClearTexGenFrom(int count);
    const MetalTextureUnit& Get(int unit) const { return m_Units[unit]; }
    uint32_t GetPositionMask() const { return m_PositionMask; }
    uint32_t GetNormalMask() const { return m_NormalMask; }

private:
    MetalTextureUnit m_Units[kUnits];
    uint32_t m_PositionMask = 0, m_NormalMask = 0;
};

struct MetalMatrixInputs
{
    const float* world = nullptr;      // 16
    const float* worldView = nullptr;  // 16
    const float* projection = nullptr; // 16, the API's
    const float* objectScale = nullptr; // 4: the value in the last component
    int normalization = 0;
    int activeUnits = 0;
    const MetalTextureUnits* units = nullptr;
};

// Writes each built-in matrix the table places inside the region, and orvel_Scale; slots without a place
// (location -1) or reaching past regionBytes are skipped.
void WriteMetalBuiltinMatrices(const BuiltinShaderParamIndices& indices, const MetalMatrixInputs& inputs,
                               uint8_t* region, int regionBytes);
// One matrix by its built-in index (0 mvp .. 14 normal matrix), column-major.
void ComputeMetalBuiltinMatrix(int index, const MetalMatrixInputs& inputs, float out[16]);
