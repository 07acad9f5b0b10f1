#pragma once
// The baked light probes of a level: probe positions, nine colour coefficients per channel per probe, and a
// tetrahedral mesh between and around them. A lookup walks the mesh from the cell found last time (cached per
// renderer) to the cell holding the position and blends its corners' coefficients with barycentric weights;
// outside the probes' hull, open cells extruded along hull rays give the weights.
#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Utilities/DynamicArray.h"

class BaseRenderer;
class Renderer;

enum { kLightProbeCoefficientCount = 27 };

// Stored as "Vector3f".
struct LightProbeVector
{
    float x, y, z;

    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

// Coefficient k of channel c (r, g, b) at 3k + c; its stored type carries the name "LightmapData".
struct LightProbeCoefficients
{
    float sh[kLightProbeCoefficientCount];

    static const char* GetTypeString() { return "LightmapData"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        for (int i = 0; i < kLightProbeCoefficientCount; ++i)
            transfer.Transfer(sh[i], kNames[i]);
    }
    static const char* const kNames[kLightProbeCoefficientCount];
};

struct Tetrahedron
{
    // A negative indices[3] marks an open cell on a hull triangle: -1 the cubic rule, others the quadratic one.
    int32_t indices[4];
    // The cell across the face opposite corner i.
    int32_t neighbors[4];
    // Row r, column c at 4r + c. Inner cells: p - corner 3 to the first three weights; open cells: three affine
    // functions of p.
    float matrix[12];

    static const char* GetTypeString() { return "Tetrahedron"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kIndexNames[4] = {"indices[0]", "indices[1]", "indices[2]", "indices[3]"};
        static const char* const kNeighborNames[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]", "neighbors[3]"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(indices[i], kIndexNames[i]);
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(neighbors[i], kNeighborNames[i]);
        StoredMatrix3x4 stored{matrix};
        transfer.Transfer(stored, "matrix");
    }

private:
    struct StoredMatrix3x4
    {
        float* e;
        static const char* GetTypeString() { return "Matrix3x4f"; }
        static constexpr bool kMightContainPPtr = false;
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            static const char* const kNames[12] = {"e00", "e01", "e02", "e03", "e10", "e11",
                                                   "e12", "e13", "e20", "e21", "e22", "e23"};
            for (int i = 0; i < 12; ++i)
                transfer.Transfer(e[i], kNames[i]);
        }
    };
};

class LightProbes : public NamedObject
{
    REGISTER_DERIVED_CLASS(LightProbes, NamedObject, 197)
    DECLARE_OBJECT_SERIALIZE()
public:
    LightProbes(MemLabelId label, ObjectCreationMode mode);

    size_t GetProbeCount() const { return m_BakedPositions.Size(); }
    size_t GetTetrahedronCount() const { return m_Tetrahedra.Size(); }
    const DynamicArray<LightProbeVector>& GetPositions() const { return m_BakedPositions; }
    const DynamicArray<LightProbeCoefficients>& GetCoefficients() const { return m_BakedCoefficients; }
    const DynamicArray<Tetrahedron>& GetTetrahedra() const { return m_Tetrahedra; }
    const DynamicArray<LightProbeVector>& GetHullRays() const { return m_HullRays; }
    // Takes copies; an inconsistent set is refused as a loaded one is (see Validate).
    void SetData(const LightProbeVector* positions, const LightProbeCoefficients* coefficients, size_t probeCount,
                 const Tetrahedron* tetrahedra, size_t tetrahedronCount, const LightProbeVector* hullRays);

    // The 27 coefficients at a position (zeros without cells or when the walk leaves the mesh). tetrahedron is
    // where the walk starts and where it ended; with a renderer, an index that is not valid starts from the
    // renderer's cached cell and the cell found is cached there.
    void GetInterpolatedProbe(const Vector3f& position, Renderer* renderer, float sh[kLightProbeCoefficientCount],
                              int32_t& tetrahedron, float weights[4], float& t) const;
    void FindTetrahedron(const Vector3f& position, int32_t& index, float weights[4], float& t, int& steps) const;
    void GetBarycentric(const Vector3f& position, const Tetrahedron& cell, float weights[4]) const;
    void GetOuterCellBarycentric(const Vector3f& position, const Tetrahedron& cell, float weights[4], float& t) const;
    // Adds each corner's coefficients times its weight (three corners of an open cell).
    void InterpolateCoefficients(const Tetrahedron& cell, const float weights[4], float sh[kLightProbeCoefficientCount]) const;

private:
    // Counts unlike the probe count, corners outside the probes or values that are not finite: an error
    // naming the asset, and the cells are dropped so that lookups give zeros.
    void Validate();
    Vector3f Position(int32_t index) const;

    DynamicArray<LightProbeVector> m_BakedPositions;
    DynamicArray<LightProbeCoefficients> m_BakedCoefficients;
    DynamicArray<Tetrahedron> m_Tetrahedra;
    DynamicArray<LightProbeVector> m_HullRays;
};

// The probes the level's lightmap settings refer to, or null.
LightProbes* GetLightProbes();
// The renderer when probes light it: not a one-frame renderer, it uses probes and the set has cells; else null.
Renderer* ProbeLitRenderer(BaseRenderer* renderer, const LightProbes* probes);
// Adds the probes' coefficients at the renderer's probe position (its anchor, else the bounds centre).
void AddProbeLight(const LightProbes& probes, Renderer& renderer, const Vector3f& boundsCentre, float sh[9][3]);
