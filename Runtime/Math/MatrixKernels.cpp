#include "Runtime/Math/MatrixKernels.h"

#include <cstring>

void CopyMatrix4x4(const float* source, float* destination) { memmove(destination, source, sizeof(float) * 16); }

void TransposeMatrix4x4(const float* source, float* destination)
{
    float result[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result[row * 4 + column] = source[column * 4 + row];
    memcpy(destination, result, sizeof(result));
}

void MultiplyMatrix4x4(const float* a, const float* b, float* out)
{
    float result[16];
    for (int column = 0; column < 4; ++column)
    {
        const float* bc = &b[column * 4];
        for (int row = 0; row < 4; ++row)
            result[column * 4 + row] = a[row] * bc[0] + a[4 + row] * bc[1] + a[8 + row] * bc[2] + a[12 + row] * bc[3];
    }
    memcpy(out, result, sizeof(result));
}
