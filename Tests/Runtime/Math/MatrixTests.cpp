#include <gtest/gtest.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Tests/Runtime/Math/FakeTransfer.h"
#include "Tests/Runtime/Math/MathTestHelpers.h"

namespace
{
const Quaternionf kSomeRotation = Normalize(Quaternionf(0.2F, -0.5F, 0.3F, 0.8F));

Matrix4x4f TRS(const Vector3f& t, const Quaternionf& r, const Vector3f& s)
{
    Matrix4x4f m;
    m.SetTRS(t, r, s);
    return m;
}
} // namespace

TEST(Matrix4x4, StorageIsColumnMajorAndTranslateScaleComposeOnTheRight)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    EXPECT_EQ(m[12], 1.0F);
    EXPECT_EQ(m.Get(1, 3), 2.0F);
    EXPECT_TRUE(VectorsNear(m.MultiplyPoint3(Vector3f(1, 1, 1)), Vector3f(2, 3, 4)));

    const Matrix4x4f base = TRS(Vector3f(4, -1, 2), kSomeRotation, Vector3f(1, 2, 3));
    Matrix4x4f scaled = base;
    scaled.Scale(Vector3f(2, 3, 4));
    EXPECT_TRUE(MatricesNear(scaled, glm::scale(ToGlm(base), glm::vec3(2, 3, 4))));
    Matrix4x4f translated = base;
    translated.Translate(Vector3f(-2, 5, 1));
    EXPECT_TRUE(MatricesNear(translated, glm::translate(ToGlm(base), glm::vec3(-2, 5, 1))));
}

TEST(Matrix4x4, SetTRSMatchesReferenceAndSetTRInverseUndoesSetTR)
{
    const Vector3f t(3, -2, 7);
    const Vector3f s(2, 0.5F, -1);
    const glm::mat4 expected =
        glm::scale(glm::translate(glm::mat4(1.0F), ToGlm(t)) * glm::mat4_cast(ToGlm(kSomeRotation)), ToGlm(s));
    EXPECT_TRUE(MatricesNear(TRS(t, kSomeRotation, s), expected));

    Matrix4x4f tr, inverse;
    tr.SetTR(t, kSomeRotation);
    inverse.SetTRInverse(t, kSomeRotation);
    EXPECT_TRUE((inverse * tr).IsIdentity(1e-5F));
    EXPECT_TRUE(MatricesNear(inverse, glm::inverse(ToGlm(tr))));
}

TEST(Matrix4x4, ProjectionsMatchReference)
{
    Matrix4x4f m;
    m.SetOrtho(-3, 5, -2, 4, 0.5F, 100);
    EXPECT_TRUE(MatricesNear(m, glm::ortho(-3.0F, 5.0F, -2.0F, 4.0F, 0.5F, 100.0F)));
    m.SetFrustum(-1, 2, 1.5F, -0.5F, 0.3F, 50); // top before bottom
    EXPECT_TRUE(MatricesNear(m, glm::frustum(-1.0F, 2.0F, -0.5F, 1.5F, 0.3F, 50.0F)));
    m.SetPerspective(60, 16.0F / 9.0F, 0.3F, 1000);
    EXPECT_TRUE(MatricesNear(m, glm::perspective(glm::radians(60.0F), 16.0F / 9.0F, 0.3F, 1000.0F)));
    m.SetPerspectiveCotan(2, 1, 10);
    EXPECT_TRUE(MatricesNear(m, glm::perspective(2 * std::atan(0.5F), 1.0F, 1.0F, 10.0F)));

    // The near plane maps to depth -1 and the far plane to +1, looking down -z.
    m.SetPerspective(90, 1, 1, 10);
    const glm::vec4 nearPoint = ToGlm(m) * glm::vec4(0, 0, -1, 1);
    const glm::vec4 farPoint = ToGlm(m) * glm::vec4(0, 0, -10, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0F, 1e-6F);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0F, 1e-6F);
}

TEST(Matrix4x4, BasisSettersProductsTransposeAndDeterminant)
{
    const Vector3f a(1, 2, 3), b(4, 5, 6), c(7, 8, 10), p(-1, -2, -3);
    Matrix4x4f basis, rows;
    basis.SetPositionAndBasis(p, a, b, c);
    rows.SetBasisTransposed(a, b, c);
    EXPECT_TRUE(VectorsNear(basis.GetAxisY(), b));
    EXPECT_TRUE(VectorsNear(basis.GetPosition(), p));
    EXPECT_EQ(basis.Get(3, 3), 1.0F);
    Matrix4x4f transposed = basis;
    transposed.Transpose();
    transposed.Get(3, 0) = transposed.Get(3, 1) = transposed.Get(3, 2) = 0.0F; // the position moved to row 3
    EXPECT_TRUE(CompareApproximately(transposed, rows, 1e-6F));

    const Matrix4x4f x = TRS(Vector3f(1, 2, 3), kSomeRotation, Vector3f(2, 1, 0.5F));
    Matrix4x4f y;
    y.SetPerspective(50, 1.3F, 0.1F, 30);
    EXPECT_TRUE(MatricesNear(x * y, ToGlm(x) * ToGlm(y)));
    Matrix4x4f squared = y;
    MultiplyMatrices4x4f(squared, squared); // the same matrix on both sides
    EXPECT_TRUE(MatricesNear(squared, ToGlm(y) * ToGlm(y)));

    Matrix4x4f affine;
    MultiplyMatrices3x4f(x, basis, affine);
    EXPECT_TRUE(MatricesNear(affine, ToGlm(x) * ToGlm(basis)));
    y[3] = 5; // a non-affine last row is ignored and replaced by 0 0 0 1
    MultiplyMatrices3x4f(x, y, affine);
    EXPECT_EQ(affine.Get(3, 2), 0.0F);
    EXPECT_EQ(affine.Get(3, 3), 1.0F);

    EXPECT_NEAR(y.GetDeterminant(), glm::determinant(ToGlm(y)), 1e-4);
    EXPECT_NEAR(basis.GetDeterminant(), -3.0, 1e-9);
}

TEST(Matrix4x4, ComparisonsAreStrict)
{
    Matrix4x4f m;
    m.SetIdentity();
    m[5] = 1.5F; // exactly 0.5 away
    EXPECT_FALSE(m.IsIdentity(0.5F));
    EXPECT_TRUE(m.IsIdentity(0.5001F));
    Matrix4x4f other = m;
    other[14] = 0.25F;
    EXPECT_FALSE(CompareApproximately(m, other, 0.25F));
    EXPECT_TRUE(CompareApproximately(m, other, 0.26F));
}

TEST(Matrix4x4, ClassifyMatrixScale)
{
    struct Case
    {
        Vector3f scale;
        int kind;
        float uniform; // expected out value; NaN when not written
    };
    const Case cases[] = {
        {Vector3f(1, 1, 1), 0, 1.0F},
        {Vector3f(1.00005F, 0.99995F, 1), 0, 1.0F},
        {Vector3f(2, 2, 2), 1, 2.0F},
        {Vector3f(-2, 2, 2), 1, 2.0F}, // lengths do not see mirroring
        {Vector3f(2, 2.0001F, 2), 1, 2.0F},
        {Vector3f(1, 2, 3), 2, NAN},
        {Vector3f(0, 0, 0), 2, NAN},
    };
    for (const Case& c : cases)
    {
        float uniform = NAN;
        EXPECT_EQ(ClassifyMatrixScale(TRS(Vector3f(5, 6, 7), kSomeRotation, c.scale), uniform, 1e-3F), c.kind)
            << c.scale.x << " " << c.scale.y << " " << c.scale.z;
        if (std::isnan(c.uniform))
            EXPECT_TRUE(std::isnan(uniform));
        else
            EXPECT_NEAR(uniform, c.uniform, 1e-5F);
    }
}

TEST(InvertMatrixGeneral, MatchesReferenceIncludingRowExchanges)
{
    Matrix4x4f perspective, permutation, shear;
    perspective.SetPerspective(70, 0.75F, 0.2F, 500);
    // Zeros on the diagonal force row exchanges.
    const float swapped[16] = {0, 0, 1, 0, 3, 0, 0, 0, 0, 2, 0, 0, 1, 2, 3, 1};
    permutation.CopyFrom(swapped);
    const float general[16] = {2, 1, 0, 0.5F, -1, 3, 2, 0, 0.5F, 0, 1, -2, 4, -3, 0.25F, 1};
    shear.CopyFrom(general);
    const Matrix4x4f matrices[] = {TRS(Vector3f(10, -4, 2), kSomeRotation, Vector3f(3, 0.25F, -2)), perspective, permutation, shear};
    for (const Matrix4x4f& m : matrices)
    {
        Matrix4x4f inverse;
        ASSERT_TRUE(InvertMatrixGeneral(m, inverse));
        EXPECT_TRUE(MatricesNear(inverse, glm::inverse(ToGlm(m)), 1e-5F));
        EXPECT_TRUE((m * inverse).IsIdentity(1e-5F));

        Matrix4x4f inPlace = m;
        ASSERT_TRUE(InvertMatrixGeneral(inPlace, inPlace));
        EXPECT_TRUE(CompareApproximately(inPlace, inverse, 1e-7F));
    }
}

TEST(InvertMatrixGeneral, SingularMatricesGiveZerosAndFalse)
{
    Matrix4x4f zeroRow = TRS(Vector3f(1, 2, 3), kSomeRotation, Vector3f(1, 1, 1));
    for (int column = 0; column < 4; ++column)
        zeroRow.Get(2, column) = 0.0F;
    Matrix4x4f dependentColumns;
    const float dependent[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 5, 5, 5, 5};
    dependentColumns.CopyFrom(dependent);
    Matrix4x4f zero;
    zero.SetIdentity().Scale(Vector3f(0, 0, 0));
    zero[15] = 0;

    for (const Matrix4x4f& m : {zeroRow, dependentColumns, zero})
    {
        Matrix4x4f out;
        out.SetIdentity();
        EXPECT_FALSE(InvertMatrixGeneral(m, out));
        for (float element : out.m_Data)
            EXPECT_EQ(element, 0.0F);
    }
}

TEST(InvertMatrixAffine, MatchesReferenceAndRejectsTinyDeterminants)
{
    const Matrix4x4f m = TRS(Vector3f(10, -4, 2), kSomeRotation, Vector3f(3, 0.25F, -2));
    Matrix4x4f inverse = m;
    ASSERT_TRUE(InvertMatrixAffine(inverse, inverse)); // in place
    EXPECT_TRUE(MatricesNear(inverse, glm::inverse(ToGlm(m)), 1e-5F));
    EXPECT_EQ(inverse.Get(3, 3), 1.0F);

    // Invertible, but det^2 = 1e-54 is below the threshold of 1e-25.
    Matrix4x4f tiny;
    tiny.SetScale(Vector3f(1e-9F, 1e-9F, 1e-9F));
    Matrix4x4f out;
    EXPECT_FALSE(InvertMatrixAffine(tiny, out));
    for (float element : out.m_Data)
        EXPECT_EQ(element, 0.0F);
    EXPECT_TRUE(InvertMatrixGeneral(tiny, out));
    EXPECT_NEAR(out[0], 1e9F, 1e3F);
}

TEST(Matrix3x3, InvertAndNormalMatrix)
{
    Matrix3x3f m(TRS(Vector3f(0, 0, 0), kSomeRotation, Vector3f(2, -3, 0.5F)));
    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    EXPECT_TRUE(MatricesNear(inverse, glm::inverse(ToGlm(m))));
    Matrix3x3f normal = m;
    ASSERT_TRUE(normal.InvertTranspose());
    EXPECT_TRUE(MatricesNear(normal, glm::inverseTranspose(ToGlm(m))));
    EXPECT_TRUE(MatricesNear(m * inverse, glm::mat3(1.0F)));

    Matrix3x3f singular;
    singular.SetRows(Vector3f(1, 2, 3), Vector3f(2, 4, 6), Vector3f(0, 1, 1));
    EXPECT_FALSE(singular.Invert());
    for (float element : singular.m_Data)
        EXPECT_EQ(element, 0.0F);
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.InvertTranspose());
    for (float element : singular.m_Data)
        EXPECT_EQ(element, 0.0F);
}

TEST(Matrix3x3, EmbeddingAndRows)
{
    Matrix3x3f rows;
    rows.SetRows(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    EXPECT_EQ(rows.Get(0, 2), 3.0F);
    EXPECT_EQ(rows[1], 4.0F); // column-major
    const Matrix4x4f embedded(rows);
    EXPECT_EQ(embedded.Get(2, 1), 8.0F);
    EXPECT_EQ(embedded.Get(3, 3), 1.0F);
    EXPECT_EQ(embedded.Get(0, 3), 0.0F);
    EXPECT_TRUE(VectorsNear(rows.MultiplyVector3(Vector3f(1, 0, -1)), Vector3f(-2, -2, -2)));
    Matrix3x3f product = rows;
    product.Multiply(rows);
    EXPECT_TRUE(MatricesNear(product, ToGlm(rows) * ToGlm(rows)));
}

TEST(Matrix4x4, TransferIsRowByRowAndReadsBack)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i);
    FakeTransfer writer;
    m.Transfer(writer);
    ASSERT_EQ(writer.GetNames().size(), 16u);
    EXPECT_EQ(writer.GetNames()[1], "e01");
    EXPECT_EQ(writer.GetNames()[4], "e10");
    float second;
    memcpy(&second, writer.GetBytes().data() + 4, 4);
    EXPECT_EQ(second, m.Get(0, 1));
    FakeTransfer reader(writer.GetBytes());
    Matrix4x4f back;
    back.Transfer(reader);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back[i], m[i]);
}
