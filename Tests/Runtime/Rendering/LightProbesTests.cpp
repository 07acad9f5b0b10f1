// Light probes: the stored form as the generator writes it, the walk through the cells (on a probe, from the
// hull's inner side, from far away, a ping-pong, a neighbour outside the mesh), both open-cell rules, the
// renderer's cached cell, and probe sets from outside that do not hold together.
#include <cmath>
#include <random>

#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"
#include "Tools/SerializedFileWriter/LightingBodies.h"

using namespace renderingtest;

namespace
{
using LightProbesTest = RenderingTest;

// Probe i's coefficients are i + 1 + k / 100 in element k, so that any blend shows its weights.
std::array<std::array<float, 27>, 8> NumberedProbes()
{
    std::array<std::array<float, 27>, 8> sh{};
    for (size_t i = 0; i < 8; ++i)
        for (size_t k = 0; k < 27; ++k)
            sh[i][k] = float(i + 1) + float(k) / 100.0f;
    return sh;
}

LightProbes* NewProbes(const std::vector<uint8_t>& body)
{
    auto* probes = static_cast<LightProbes*>(
        Object::CreateObjectByClassID(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*probes, body, 0);
    return probes;
}

LightProbes* NewBox() { return NewProbes(LightProbesBody("Box probes", BuildProbeBox({0, 0, 0}, {2, 2, 2}, NumberedProbes()))); }

float Sum(const float w[4]) { return w[0] + w[1] + w[2] + w[3]; }
} // namespace

TEST_F(LightProbesTest, ReadsTheGeneratedSetAndWritesItBack)
{
    const std::vector<uint8_t> body = LightProbesBody("Box probes", BuildProbeBox({0, 0, 0}, {2, 2, 2}, NumberedProbes()));
    LightProbes* probes = NewProbes(body);
    EXPECT_EQ(probes->GetProbeCount(), 8u);
    // Five inner cells and two open cells per box face.
    EXPECT_EQ(probes->GetTetrahedronCount(), 5u + 12u);
    EXPECT_STREQ(probes->GetName(), "Box probes");
    std::vector<uint8_t> written;
    WriteObjectToMemory(*probes, written, 0);
    EXPECT_EQ(written, body);
    TypeTree tree;
    BuildTypeTree(*probes, tree, 0);
    ASSERT_NE(tree.FindChild("bakedCoefficients"), nullptr);
    ASSERT_NE(tree.FindChild("tetrahedra"), nullptr);
    EXPECT_TRUE(messages.empty());
    DeleteObjectImmediately(probes);
}

// Inside the box the weights are barycentric; outside, the open cells' weights reach the nearest hull probes.
TEST_F(LightProbesTest, InterpolatesInsideAndOutsideTheHull)
{
    LightProbes* probes = NewBox();
    struct Case
    {
        const char* what;
        Vector3f position;
        int32_t start;
        float expected0; // element 0 of the result
        int inner;       // 1 an inner cell, 0 an open one, -1 either (on the hull)
    };
    const Case cases[] = {
        {"on probe 3", Vector3f(2, 2, 0), 0, 4.0f, -1},
        {"on probe 6 from an open cell", Vector3f(0, 2, 2), 9, 7.0f, -1},
        {"the centre", Vector3f(1, 1, 1), 0, 4.5f, 1},
        {"the centre from an open cell", Vector3f(1, 1, 1), 12, 4.5f, 1},
        {"out along probe 7's ray", Vector3f(5, 5, 5), 0, 8.0f, 0},
        {"out along probe 0's ray", Vector3f(-3, -3, -3), 4, 1.0f, 0},
        {"beyond the middle of the top face", Vector3f(1, 1, 6), 0, 6.5f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        float sh[27], weights[4], t = 0;
        int32_t cell = c.start;
        probes->GetInterpolatedProbe(c.position, nullptr, sh, cell, weights, t);
        ASSERT_GE(cell, 0);
        if (c.inner >= 0)
            EXPECT_EQ(probes->GetTetrahedra()[size_t(cell)].indices[3] >= 0, c.inner == 1);
        EXPECT_NEAR(sh[0], c.expected0, 1e-3f);
        EXPECT_NEAR(sh[26] - sh[0], 0.26f, 1e-3f); // the weights sum to one
        EXPECT_NEAR(Sum(weights), 1.0f, 1e-4f);
        for (int i = 0; i < 4; ++i)
            EXPECT_GE(weights[i], -1e-5f) << i;
    }
    DeleteObjectImmediately(probes);
}

TEST_F(LightProbesTest, TheWalkMovesInFromTheHullAndEndsWithinTheCellCount)
{
    LightProbes* probes = NewBox();
    const int32_t count = int32_t(probes->GetTetrahedronCount());
    // An open cell's own rule sends an inside position to the inner cell behind its face.
    for (int32_t outer = 5; outer < count; ++outer)
    {
        const Tetrahedron& cell = probes->GetTetrahedra()[size_t(outer)];
        float weights[4], t = 0;
        probes->GetOuterCellBarycentric(Vector3f(1, 1, 1), cell, weights, t);
        EXPECT_EQ(weights[3], -1.0f) << outer;
        EXPECT_EQ(weights[0], 0.0f);
        EXPECT_LT(t, 0.0f);
        int32_t index = outer;
        int steps = 0;
        probes->FindTetrahedron(Vector3f(1, 1, 1), index, weights, t, steps);
        EXPECT_LT(index, 5) << outer;
        EXPECT_GE(steps, 1);
    }
    // From every start to a far position: within count steps, ending in a cell that holds it.
    for (int32_t start = 0; start < count; ++start)
    {
        int32_t index = start;
        int steps = 0;
        float weights[4], t = 0;
        probes->FindTetrahedron(Vector3f(-4, 1, 9), index, weights, t, steps);
        EXPECT_LE(steps, count) << start;
        ASSERT_GE(index, 0);
        EXPECT_GE(std::min(std::min(weights[0], weights[1]), std::min(weights[2], weights[3])), -1e-5f) << start;
    }
    DeleteObjectImmediately(probes);
}

// On a grid of 64 probes the walk from cell 0 ends, within the cell count, in the inner cell holding the position,
// and blends its corners exactly: each probe's coefficients are its coordinate sum, so the result is the position's.
TEST_F(LightProbesTest, TheWalkThroughAGridEndsInTheCellHoldingThePosition)
{
    const ProbeSet set = BuildProbeGrid(4, [](int x, int y, int z) {
        std::array<float, 27> sh{};
        sh.fill(float(x + y + z));
        return sh;
    });
    LightProbes* probes = NewProbes(LightProbesBody("Grid", set));
    ASSERT_EQ(probes->GetProbeCount(), 64u);
    ASSERT_EQ(probes->GetTetrahedronCount(), 27u * 5u + 6u * 9u * 2u);
    EXPECT_TRUE(messages.empty());
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(0.01f, 2.99f);
    for (int i = 0; i < 200; ++i)
    {
        const Vector3f p(coordinate(random), coordinate(random), coordinate(random));
        float sh[27], weights[4], t = 0;
        int32_t cell = -1;
        int steps = 0;
        probes->FindTetrahedron(p, cell, weights, t, steps);
        EXPECT_LE(steps, int(probes->GetTetrahedronCount()));
        cell = -1;
        probes->GetInterpolatedProbe(p, nullptr, sh, cell, weights, t);
        ASSERT_GE(cell, 0);
        EXPECT_GE(probes->GetTetrahedra()[size_t(cell)].indices[3], 0) << "an inner cell";
        EXPECT_NEAR(sh[0], p.x + p.y + p.z, 1e-3f) << p.x << " " << p.y << " " << p.z;
    }
    DeleteObjectImmediately(probes);
}

// Hand-made cells: two inner cells that send the walk to each other, a neighbour outside the mesh, a bad start,
// the quadratic rule with its linear fallback, and cubic roots rounding puts on the edge of acos's range.
TEST_F(LightProbesTest, HandMadeCellsStopTheWalkAndKeepTheRulesFinite)
{
    const LightProbeVector positions[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    LightProbeCoefficients sh[4] = {};
    for (int i = 0; i < 4; ++i)
        sh[i].sh[0] = float(i + 1);
    const LightProbeVector rays[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    // Both cells say every position lies past corner 0, and send the walk across that face to the other.
    Tetrahedron a{{0, 1, 2, 3}, {1, -1, -1, -1}, {-1, 0, 0, -5, 0, 0, 0, 0, 0, 0, 0, 0}};
    Tetrahedron b = a;
    b.neighbors[0] = 0;
    Tetrahedron away = a;
    away.neighbors[0] = 77;
    const Tetrahedron cells[3] = {a, b, away};
    auto* probes = static_cast<LightProbes*>(
        Object::CreateObjectByClassID(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    probes->SetData(positions, sh, 4, cells, 3, rays);
    float weights[4], t = 0, out[27];
    int32_t index = 0;
    int steps = 0;
    probes->FindTetrahedron(Vector3f(5, 5, 5), index, weights, t, steps);
    EXPECT_EQ(steps, 2); // 0, 1, then 0 again
    EXPECT_EQ(index, 0);
    index = 2;
    probes->GetInterpolatedProbe(Vector3f(5, 5, 5), nullptr, out, index, weights, t);
    EXPECT_EQ(index, 77);
    EXPECT_EQ(out[0], 0.0f);
    index = 12345; // not a cell: the walk starts at 0
    probes->FindTetrahedron(Vector3f(5, 5, 5), index, weights, t, steps);
    EXPECT_EQ(index, 0);

    struct Rule
    {
        const char* what;
        int32_t kind;
        float a, b, c; // constant rows: a t^2 + b t + c or t^3 + a t^2 + b t + c
        float expected;
    };
    const Rule rules[] = {
        {"quadratic", -2, 1, -3, 2, 2},
        {"quadratic, a near zero: linear", -2, 1e-7f, 2, -3, 1.5f},
        {"quadratic, a and b near zero", -2, 1e-7f, 1e-7f, 4, 0},
        {"quadratic without real roots", -2, 1, 0, 1, 0},
        {"cubic, one real root", -1, 0, 0, -8, 2},
        {"cubic, double root at 1 and root 2", -1, -4, 5, -2, 2},
        {"cubic, double root at 3 and root -3: D = 0 gives the simple root", -1, -3, -9, 27, -3},
        {"cubic, triple root", -1, -6, 12, -8, 2},
        {"cubic, u = 0", -1, 3, 3, 1, -1},
    };
    for (const Rule& r : rules)
    {
        SCOPED_TRACE(r.what);
        Tetrahedron open{{0, 1, 2, r.kind}, {-1, -1, -1, 0}, {0, 0, 0, r.a, 0, 0, 0, r.b, 0, 0, 0, r.c}};
        probes->GetOuterCellBarycentric(Vector3f(-2, -2, -2), open, weights, t); // outside the face
        EXPECT_NEAR(t, r.expected, 2e-3f);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(std::isfinite(weights[i])) << i;
    }
    DeleteObjectImmediately(probes);
}

// A renderer keeps the cell found for it, but only for the probe set that found it: an earlier level's cell
// number means nothing in the next level's set.
TEST_F(LightProbesTest, ARenderersCachedCellBelongsToItsProbeSet)
{
    LightProbes* first = NewBox();
    LightProbes* second = NewProbes(LightProbesBody("Moved", BuildProbeBox({10, 0, 0}, {12, 2, 2}, NumberedProbes())));
    TestRenderer* renderer = NewRenderer();
    float sh[27], weights[4], t = 0;
    int32_t index = -1;
    first->GetInterpolatedProbe(Vector3f(1.9f, 0.1f, 0.1f), renderer, sh, index, weights, t);
    EXPECT_EQ(renderer->GetLightProbeTetrahedron(*first), index);
    EXPECT_EQ(renderer->GetLightProbeTetrahedron(*second), -1);
    int32_t again = -1;
    second->GetInterpolatedProbe(Vector3f(11.9f, 0.1f, 0.1f), renderer, sh, again, weights, t);
    EXPECT_NEAR(sh[0], 2.0f, 0.3f); // near probe 1
    EXPECT_EQ(renderer->GetLightProbeTetrahedron(*second), again);
    DeleteObjectImmediately(first);
    DeleteObjectImmediately(second);
}

TEST_F(LightProbesTest, ASetThatDoesNotHoldTogetherIsRefusedWithItsName)
{
    struct Case
    {
        const char* what;
        void (*spoil)(ProbeSet&);
        const char* reason;
    };
    const float nan = std::nanf("");
    static float s_Nan;
    s_Nan = nan;
    const Case cases[] = {
        {"a coefficient set missing", [](ProbeSet& s) { s.coefficients.pop_back(); }, "7 coefficient sets for 8 probes"},
        {"a hull ray too many", [](ProbeSet& s) { s.hullRays.push_back({0, 0, 1}); }, "9 hull rays for 8 probes"},
        {"a corner outside", [](ProbeSet& s) { s.cells[2].indices[1] = 8; }, "a cell's corner lies outside the probes"},
        {"a negative corner", [](ProbeSet& s) { s.cells[0].indices[0] = -3; }, "a cell's corner lies outside the probes"},
        {"a position", [](ProbeSet& s) { s.positions[4][1] = s_Nan; }, "a probe position or hull ray is not finite"},
        {"a coefficient", [](ProbeSet& s) { s.coefficients[5][20] = s_Nan; }, "a coefficient is not finite"},
        {"a matrix", [](ProbeSet& s) { s.cells[9].matrix[3] = INFINITY; }, "a cell's matrix is not finite"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        messages.clear();
        ProbeSet set = BuildProbeBox({0, 0, 0}, {2, 2, 2}, NumberedProbes());
        c.spoil(set);
        LightProbes* probes = NewProbes(LightProbesBody("Spoilt", set));
        EXPECT_EQ(probes->GetTetrahedronCount(), 0u);
        EXPECT_TRUE(Logged(std::string("The light probes \"Spoilt\" are not usable: ") + c.reason)) << testing::PrintToString(messages);
        float sh[27], weights[4], t = 0;
        int32_t index = 3;
        probes->GetInterpolatedProbe(Vector3f(1, 1, 1), nullptr, sh, index, weights, t);
        EXPECT_EQ(index, -1);
        EXPECT_EQ(sh[0], 0.0f);
        DeleteObjectImmediately(probes);
    }
}
