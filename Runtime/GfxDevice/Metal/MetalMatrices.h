#pragma once
// Column-major 4x4 products for the Metal device's matrices.
#include <cstring>

#include "Runtime/Math/Matrix4x4.h"

namespace metalstate
{
// out = a x b; out may be a or b.
inline void MultiplyInto(const float a[16], const float b[16], float out[16])
{
    Matrix4x4f left, right, product;
    std::memcpy(left.m_Data, a, sizeof(left.m_Data));
    std::memcpy(right.m_Data, b, sizeof(right.m_Data));
    MultiplyMatrices4x4f(left, right, product);
    std::memcpy(out, product.m_Data, sizeof(product.m_Data));
}
} // namespace metalstate
