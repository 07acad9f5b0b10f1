#include "Runtime/GfxDevice/Metal/MetalBuiltinMatrices.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/Log.h"

namespace metalmatrices
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

enum
{
    kMvp = 0,
    kModelView,
    kObject2World,
    kWorld2Object,
    kTransposeModelView,
    kInverseTransposeModelView,
    kTexture0,
    kNormalMatrix = 14,
};

Matrix4x4f Load(const float* m)
{
    Matrix4x4f out;
    std::memcpy(out.m_Data, m, sizeof(out.m_Data));
    return out;
}

// The upper-left 3 x 3 part times the object's scale value under normalisation mode 1.
Matrix4x4f ScaledForNormalisation(const float* m, const MetalMatrixInputs& inputs)
{
    Matrix4x4f out = Load(m);
    if (inputs.normalization == 1 && inputs.objectScale != nullptr)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                out.m_Data[column * 4 + row] *= inputs.objectScale[3];
    return out;
}

void TextureMatrix(int unit, const MetalMatrixInputs& inputs, float out[16])
{
    std::memcpy(out, kIdentity, sizeof(kIdentity));
    if (inputs.units == nullptr || unit >= inputs.activeUnits)
        return;
    const MetalTextureUnit& record = inputs.units->Get(unit);
    if (record.texGen == 3)
    {
        Matrix4x4f product;
        MultiplyMatrices4x4f(Load(record.matrix), Load(inputs.worldView), product);
        std::memcpy(out, product.m_Data, sizeof(product.m_Data));
    }
    else if (record.texGen == 4 || record.texGen == 5)
    {
        const float* w = inputs.world;
        const float length = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
        const float inverse = length > 0.0f ? 1.0f / length : 0.0f;
        std::memcpy(out, inputs.worldView, 16 * sizeof(float));
        for (int i = 0; i < 12; ++i)
            out[i] *= inverse;
        out[12] = out[13] = out[14] = 0.0f;
    }
    else if (record.texGen > 5 && record.texGen != 0xFF)
        LogErrorToConsole("Unknown TexGen mode %d\n", int(record.texGen));
    else if (record.identity == 0)
        std::memcpy(out, record.matrix, 16 * sizeof(float));
}
} // namespace metalmatrices

void MetalTextureUnits::Reset() { *this = MetalTextureUnits(); }

void MetalTextureUnits::SetTexCoordTransform(int unit, int dimension, int texGenMode, bool identity,
                                             const float matrix[16])
{
    if (unit < 0 || unit >= kUnits)
        return;
    MetalTextureUnit& record = m_Units[unit];
    record.dimension = uint8_t(dimension);
    record.texGen = uint8_t(texGenMode);
    record.identity = identity || matrix == nullptr ? 1 : 0;
    std::memcpy(record.matrix, record.identity != 0 ? metalmatrices::kIdentity : matrix, sizeof(record.matrix));
    const float* m = record.matrix;
    record.projective = dimension == 2 && record.identity == 0 && (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) ? 1 : 0;
    const uint32_t bit = 1u << unit;
    m_PositionMask = (texGenMode == 2 || texGenMode == 3) ? m_PositionMask | bit : m_PositionMask & ~bit;
    m_NormalMask = (texGenMode == 1 || texGenMode == 4 || texGenMode == 5) ? m_NormalMask | bit : m_NormalMask & ~bit;
}

void MetalTextureUnits::ClearTexGenFrom(int count)
{
    for (int unit = std::max(count, 0); unit < kUnits; ++unit)
    {
        m_PositionMask &= ~(1u << unit);
        m_NormalMask &= ~(1u << unit);
    }
}

void ComputeMetalBuiltinMatrix(int index, const MetalMatrixInputs& inputs, float out[16])
{
    using namespace metalmatrices;
    Matrix4x4f result;
    switch (index)
    {
    case kMvp: MultiplyMatrices4x4f(Load(inputs.projection), Load(inputs.worldView), result); break;
    case kModelView: result = Load(inputs.worldView); break;
    case kObject2World: result = Load(inputs.world); break;
    case kWorld2Object: InvertMatrixAffine(ScaledForNormalisation(inputs.world, inputs), result); break;
    case kTransposeModelView: result = Load(inputs.worldView).Transpose(); break;
    case kInverseTransposeModelView:
        InvertMatrixAffine(ScaledForNormalisation(inputs.worldView, inputs), result);
        result.Transpose();
        break;
    case kNormalMatrix:
        result = ScaledForNormalisation(inputs.worldView, inputs);
        result.m_Data[12] = result.m_Data[13] = result.m_Data[14] = 0.0f;
        break;
    default:
        if (index >= kTexture0 && index < kTexture0 + MetalTextureUnits::kUnits)
        {
            TextureMatrix(index - kTexture0, inputs, out);
            return;
        }
        result = Load(kIdentity);
        break;
    }
    std::memcpy(out, result.m_Data, sizeof(result.m_Data));
}

void WriteMetalBuiltinMatrices(const BuiltinShaderParamIndices& indices, const MetalMatrixInputs& inputs,
                               uint8_t* region, int regionBytes)
{
    if (region == nullptr)
        return;
    for (int i = 0; i < kShaderInstanceMatCount; ++i)
    {
        const BuiltinMatrixParamIndex& index = indices.matrices[i];
        // A 3 x 3 matrix is three padded columns in Metal's layout: the first twelve floats of the 4 x 4.
        const int bytes = index.rows == 3 && index.columns == 3 ? 48 : std::min(int(index.rows) * int(index.columns) * 4, 64);
        if (index.location < 0 || bytes <= 0 || int64_t(index.location) + bytes > regionBytes)
            continue;
        float matrix[16];
        ComputeMetalBuiltinMatrix(i, inputs, matrix);
        std::memcpy(region + index.location, matrix, size_t(bytes));
    }
    const BuiltinScaleParamIndex& scale = indices.objectScale;
    const int scaleBytes = std::min(int(scale.size), 4) * 4;
    if (inputs.objectScale != nullptr && scale.location >= 0 && scaleBytes > 0 &&
        int64_t(scale.location) + scaleBytes <= regionBytes)
        std::memcpy(region + scale.location, inputs.objectScale, size_t(scaleBytes));
}
