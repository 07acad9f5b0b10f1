// The plain-array matrix kernels, including their in-place forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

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
    MatrixMultiply4x4(a, b, out);
    EXPECT_EQ(out[0], a[0] * b[0] + a[4] * b[1] + a[8] * b[2] + a[12] * b[3]);
    EXPECT_EQ(out[13], a[1] * b[12] + a[5] * b[13] + a[9] * b[14] + a[13] * b[15]);
    MatrixMultiply4x4(a, b, a); // out may be an input
    EXPECT_EQ(memcmp(a, out, sizeof(out)), 0);
}

namespace
{
void ReferenceProduct(const double* a, const double* b, double* out)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}
} // namespace

TEST(MatrixKernels, TransposePutsTheTranslationInTheLastRow)
{
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    float t[16];
    TransposeMatrix4x4(m, t);
    EXPECT_EQ(t[3], 1.0f);
    EXPECT_EQ(t[7], 2.0f);
    EXPECT_EQ(t[11], 3.0f);
    EXPECT_EQ(t[12], 0.0f);
    EXPECT_EQ(t[15], 1.0f);
}

TEST(MatrixKernels, IdentitiesWithABaseGiveIdentitiesAlsoInPlace)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float a[3 * 16], b[3 * 16], out[3 * 16];
    for (int i = 0; i < 3; ++i)
    {
        memcpy(a + i * 16, identity, sizeof(identity));
        memcpy(b + i * 16, identity, sizeof(identity));
    }
    MatrixMultiplyArrayWithBase4x4(identity, a, b, out, 3);
    MatrixMultiplyArrayWithBase4x4(identity, a, b, a, 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(memcmp(out + i * 16, identity, sizeof(identity)), 0) << i;
        EXPECT_EQ(memcmp(a + i * 16, identity, sizeof(identity)), 0) << i;
    }
}

TEST(MatrixKernels, RandomProductsMatchADoublePrecisionReference)
{
    std::mt19937 random(4);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    const int count = 5;
    std::vector<float> base(16), a(count * 16), b(count * 16);
    for (float& f : base)
        f = value(random);
    for (float& f : a)
        f = value(random);
    for (float& f : b)
        f = value(random);
    std::vector<float> product(count * 16), withBase(count * 16), inPlace = a;
    MatrixMultiplyArray4x4(a.data(), b.data(), product.data(), count);
    MatrixMultiplyArrayWithBase4x4(base.data(), a.data(), b.data(), withBase.data(), count);
    MatrixMultiplyArrayWithBase4x4(base.data(), inPlace.data(), b.data(), inPlace.data(), count);
    for (int i = 0; i < count; ++i)
    {
        double da[16], db[16], dbase[16], ab[16], baseA[16], full[16];
        for (int e = 0; e < 16; ++e)
        {
            da[e] = a[i * 16 + e];
            db[e] = b[i * 16 + e];
            dbase[e] = base[e];
        }
        ReferenceProduct(da, db, ab);
        ReferenceProduct(dbase, da, baseA);
        ReferenceProduct(baseA, db, full);
        float single[16];
        MatrixMultiply4x4(a.data() + i * 16, b.data() + i * 16, single);
        for (int e = 0; e < 16; ++e)
        {
            EXPECT_NEAR(product[i * 16 + e], ab[e], 1e-5 * (1 + std::fabs(ab[e]))) << i << "," << e;
            EXPECT_EQ(single[e], product[i * 16 + e]);
            EXPECT_NEAR(withBase[i * 16 + e], full[e], 1e-5 * (1 + std::fabs(full[e]))) << i << "," << e;
            EXPECT_EQ(inPlace[i * 16 + e], withBase[i * 16 + e]);
        }
    }
}
