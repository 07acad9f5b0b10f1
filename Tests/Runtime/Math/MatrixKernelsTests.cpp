// The plain-array matrix kernels, including their in-place forms.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Math/MatrixKernels.h"

TEST(MatrixKernels, CopyTransposeAndMultiplyInPlace)
{
    float a[16], b[16];
    for (int i = 0; i < 16; ++i)
    {
        a[i] = float(i + 1);
        b[i] = float(16 - i);
    }
    float copy[16];
    CopyMatrix4x4(a, copy);
    EXPECT_EQ(memcmp(a, copy, sizeof(a)), 0);

    float t[16];
    TransposeMatrix4x4(a, t);
    EXPECT_EQ(t[1], a[4]);
    EXPECT_EQ(t[4], a[1]);
    EXPECT_EQ(t[14], a[11]);
    TransposeMatrix4x4(t, t); // in place, back to a
    EXPECT_EQ(memcmp(t, a, sizeof(a)), 0);

    // Column-major: out(row 0, column 0) = sum over k of a(0, k) * b(k, 0).
    float out[16];
    MultiplyMatrix4x4(a, b, out);
    EXPECT_EQ(out[0], a[0] * b[0] + a[4] * b[1] + a[8] * b[2] + a[12] * b[3]);
    EXPECT_EQ(out[13], a[1] * b[12] + a[5] * b[13] + a[9] * b[14] + a[13] * b[15]);
    MultiplyMatrix4x4(a, b, a); // out may be an input
    EXPECT_EQ(memcmp(a, out, sizeof(out)), 0);
}
