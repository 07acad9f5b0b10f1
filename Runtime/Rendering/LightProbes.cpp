#include "Runtime/Rendering/LightProbes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererArrayTransfer.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(LightProbes)
IMPLEMENT_OBJECT_SERIALIZE(LightProbes)

const char* const LightProbeCoefficients::kNames[kLightProbeCoefficientCount] = {
    "sh[0]",  "sh[1]",  "sh[2]",  "sh[3]",  "sh[4]",  "sh[5]",  "sh[6]",  "sh[7]",  "sh[8]",
    "sh[9]",  "sh[10]", "sh[11]", "sh[12]", "sh[13]", "sh[14]", "sh[15]", "sh[16]", "sh[17]",
    "sh[18]", "sh[19]", "sh[20]", "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]"};

template <class TransferFunction>
void LightProbes::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferDynamicArray(transfer, m_BakedPositions, "bakedPositions", 1);
    TransferDynamicArray(transfer, m_BakedCoefficients, "bakedCoefficients", 0);
    TransferDynamicArray(transfer, m_Tetrahedra, "tetrahedra", 1);
    TransferDynamicArray(transfer, m_HullRays, "hullRays", 1);
    if constexpr (TransferFunction::IsReading())
        Validate();
}

LightProbes::LightProbes(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_BakedPositions(kMemRenderer), m_BakedCoefficients(kMemRenderer),
      m_Tetrahedra(kMemRenderer), m_HullRays(kMemRenderer)
{
}

namespace
{
bool ProbeFinite(const float* values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// Signed double area of a triangle in the plane.
float ProbeArea2(float ax, float ay, float bx, float by, float cx, float cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}
} // namespace

void LightProbes::SetData(const LightProbeVector* positions, const LightProbeCoefficients* coefficients,
                          size_t probeCount, const Tetrahedron* tetrahedra, size_t tetrahedronCount,
                          const LightProbeVector* hullRays)
{
    m_BakedPositions.Assign(positions, positions + probeCount);
    m_BakedCoefficients.Assign(coefficients, coefficients + probeCount);
    m_Tetrahedra.Assign(tetrahedra, tetrahedra + tetrahedronCount);
    m_HullRays.Assign(hullRays, hullRays + probeCount);
    Validate();
}

void LightProbes::Validate()
{
    const size_t probes = m_BakedPositions.Size();
    const char* fault = nullptr;
    std::string text;
    if (m_BakedCoefficients.Size() != probes)
        text = Format("%zu coefficient sets for %zu probes", m_BakedCoefficients.Size(), probes);
    else if (m_HullRays.Size() != probes)
        text = Format("%zu hull rays for %zu probes", m_HullRays.Size(), probes);
    else if (!ProbeFinite(reinterpret_cast<const float*>(m_BakedPositions.Data()), probes * 3) ||
             !ProbeFinite(reinterpret_cast<const float*>(m_HullRays.Data()), probes * 3))
        fault = "a probe position or hull ray is not finite";
    else if (!ProbeFinite(reinterpret_cast<const float*>(m_BakedCoefficients.Data()), probes * kLightProbeCoefficientCount))
        fault = "a coefficient is not finite";
    else
        for (const Tetrahedron& cell : m_Tetrahedra)
        {
            const int corners = cell.indices[3] < 0 ? 3 : 4;
            for (int i = 0; i < corners && fault == nullptr; ++i)
                if (cell.indices[i] < 0 || size_t(cell.indices[i]) >= probes)
                    fault = "a cell's corner lies outside the probes";
            if (fault == nullptr && !ProbeFinite(cell.matrix, 12))
                fault = "a cell's matrix is not finite";
            if (fault != nullptr)
                break;
        }
    if (fault != nullptr)
        text = fault;
    if (text.empty() || m_Tetrahedra.Empty())
        return;
    const std::string message =
        Format("The light probes \"%s\" are not usable: %s. Objects lit by them get no probe light.", GetName(),
               text.c_str());
    ErrorStringObject(message.c_str(), GetInstanceID());
    m_Tetrahedra.Clear();
}

Vector3f LightProbes::Position(int32_t index) const
{
    const LightProbeVector& p = m_BakedPositions[size_t(index)];
    return Vector3f(p.x, p.y, p.z);
}

void LightProbes::GetInterpolatedProbe(const Vector3f& position, Renderer* renderer,
                                       float sh[kLightProbeCoefficientCount], int32_t& tetrahedron, float weights[4],
                                       float& t) const
{
    std::fill(sh, sh + kLightProbeCoefficientCount, 0.0f);
    t = 0.0f;
    const int32_t count = int32_t(m_Tetrahedra.Size());
    if (count == 0)
    {
        tetrahedron = -1;
        std::fill(weights, weights + 4, 0.0f);
        return;
    }
    if (renderer != nullptr && (tetrahedron < 0 || tetrahedron >= count))
        tetrahedron = renderer->GetLightProbeTetrahedron(*this);
    int steps = 0;
    FindTetrahedron(position, tetrahedron, weights, t, steps);
    if (tetrahedron < 0 || tetrahedron >= count)
        return;
    if (renderer != nullptr)
        renderer->SetLightProbeTetrahedron(*this, tetrahedron);
    InterpolateCoefficients(m_Tetrahedra[size_t(tetrahedron)], weights, sh);
}

void LightProbes::FindTetrahedron(const Vector3f& position, int32_t& index, float weights[4], float& t,
                                  int& steps) const
{
    const int32_t count = int32_t(m_Tetrahedra.Size());
    steps = 0;
    std::fill(weights, weights + 4, 0.0f);
    if (count == 0)
    {
        index = -1;
        return;
    }
    if (index < 0 || index >= count)
        index = 0;
    int32_t previous = -1, beforePrevious = -1;
    for (int32_t step = 0; step < count; ++step)
    {
        const Tetrahedron& cell = m_Tetrahedra[size_t(index)];
        if (cell.indices[3] >= 0)
        {
            GetBarycentric(position, cell, weights);
            t = 0.0f;
        }
        else
            GetOuterCellBarycentric(position, cell, weights, t);
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f)
            return;
        if (index == beforePrevious)
            return;
        const int smallest = weights[0] < weights[1] && weights[0] < weights[2] && weights[0] < weights[3] ? 0
                             : weights[1] < weights[2] && weights[1] < weights[3]                         ? 1
                             : weights[2] < weights[3]                                                    ? 2
                                                                                                          : 3;
        beforePrevious = previous;
        previous = index;
        index = cell.neighbors[smallest];
        ++steps;
        // A neighbour outside the mesh ends the walk there; the lookup then gives zeros.
        if (index < 0 || index >= count)
            return;
    }
}

void LightProbes::GetBarycentric(const Vector3f& position, const Tetrahedron& cell, float weights[4]) const
{
    const Vector3f d = position - Position(cell.indices[3]);
    const float* e = cell.matrix;
    weights[0] = e[0] * d.x + e[1] * d.y + e[2] * d.z;
    weights[1] = e[4] * d.x + e[5] * d.y + e[6] * d.z;
    weights[2] = e[8] * d.x + e[9] * d.y + e[10] * d.z;
    weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
}

void LightProbes::GetOuterCellBarycentric(const Vector3f& position, const Tetrahedron& cell, float weights[4],
                                          float& t) const
{
    const Vector3f a0 = Position(cell.indices[0]);
    const Vector3f a1 = Position(cell.indices[1]);
    const Vector3f a2 = Position(cell.indices[2]);
    const float side = Dot(position - a0, Cross(a2 - a0, a1 - a0));
    if (side < 0.0f)
    {
        // Inside the hull: the walk goes on to the inner cell behind this face.
        weights[0] = weights[1] = weights[2] = 0.0f;
        weights[3] = -1.0f;
        t = side;
        return;
    }
    const float* e = cell.matrix;
    const float a = e[0] * position.x + e[1] * position.y + e[2] * position.z + e[3];
    const float b = e[4] * position.x + e[5] * position.y + e[6] * position.z + e[7];
    const float c = e[8] * position.x + e[9] * position.y + e[10] * position.z + e[11];
    if (cell.indices[3] == -1)
    {
        // t^3 + a t^2 + b t + c = 0, in double precision.
        const double F = double(a) / 3.0;
        const double G = double(b) / 3.0 - F * F;
        const double H = G * G * G;
        const double I = F * F * F - F * double(b) / 2.0 + double(c) / 2.0;
        const double D = H + I * I;
        if (D >= 0.0)
        {
            const double u = std::cbrt(std::sqrt(D) - I);
            // u = 0 would divide by zero; the root is then -F.
            t = u == 0.0 ? float(-F) : float(u - F - G / u);
        }
        else
        {
            const double r = std::sqrt(-H);
            // Rounding can put -I / r just outside [-1, 1], which would make the weights NaN.
            const double theta = std::acos(std::clamp(-I / r, -1.0, 1.0));
            const double q = std::cbrt(r);
            t = float((q - G / q) * std::cos(theta / 3.0) - F);
        }
    }
    else if (std::fabs(a) < 1e-5f)
        t = std::fabs(b) > 1e-5f ? -c / b : 0.0f;
    else
    {
        const float discriminant = b * b - 4.0f * a * c;
        t = discriminant < 0.0f ? 0.0f : (std::sqrt(discriminant) - b) / (2.0f * a);
    }
    const LightProbeVector& r0 = m_HullRays[size_t(cell.indices[0])];
    const LightProbeVector& r1 = m_HullRays[size_t(cell.indices[1])];
    const LightProbeVector& r2 = m_HullRays[size_t(cell.indices[2])];
    const Vector3f p0 = a0 + t * Vector3f(r0.x, r0.y, r0.z);
    const Vector3f p1 = a1 + t * Vector3f(r1.x, r1.y, r1.z);
    const Vector3f p2 = a2 + t * Vector3f(r2.x, r2.y, r2.z);
    const Vector3f n = Cross(p1 - p0, p2 - p0);
    const float nx = std::fabs(n.x), ny = std::fabs(n.y), nz = std::fabs(n.z);
    // The two axes kept after dropping the one of n's largest magnitude.
    int u = 1, v = 2;
    if (nx >= ny && nx >= nz)
        u = 1, v = 2;
    else if (ny >= nx && ny >= nz)
        u = 0, v = 2;
    else
        u = 0, v = 1;
    const float whole = ProbeArea2(p0[u], p0[v], p1[u], p1[v], p2[u], p2[v]);
    if (whole == 0.0f || !std::isfinite(whole))
    {
        // A degenerate triangle: the first corner stands for the cell.
        weights[0] = 1.0f;
        weights[1] = weights[2] = weights[3] = 0.0f;
        return;
    }
    weights[0] = ProbeArea2(position[u], position[v], p1[u], p1[v], p2[u], p2[v]) / whole;
    weights[1] = ProbeArea2(p0[u], p0[v], position[u], position[v], p2[u], p2[v]) / whole;
    weights[2] = 1.0f - weights[0] - weights[1];
    weights[3] = 0.0f;
}

void LightProbes::InterpolateCoefficients(const Tetrahedron& cell, const float weights[4],
                                          float sh[kLightProbeCoefficientCount]) const
{
    const int corners = cell.indices[3] < 0 ? 3 : 4;
    for (int i = 0; i < corners; ++i)
    {
        const float* probe = m_BakedCoefficients[size_t(cell.indices[i])].sh;
        for (int k = 0; k < kLightProbeCoefficientCount; ++k)
            sh[k] += weights[i] * probe[k];
    }
}

LightProbes* GetLightProbes()
{
    LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}

Renderer* ProbeLitRenderer(BaseRenderer* renderer, const LightProbes* probes)
{
    if (renderer == nullptr || probes == nullptr || probes->GetTetrahedronCount() == 0 ||
        renderer->GetRendererKind() == kRendererIntermediate)
        return nullptr;
    Renderer* scene = static_cast<Renderer*>(renderer);
    return scene->GetUseLightProbes() ? scene : nullptr;
}

void AddProbeLight(const LightProbes& probes, Renderer& renderer, const Vector3f& boundsCentre, float sh[9][3])
{
    float probe[kLightProbeCoefficientCount];
    float weights[4];
    float t = 0.0f;
    int32_t tetrahedron = -1;
    probes.GetInterpolatedProbe(renderer.GetLightProbePosition(boundsCentre), &renderer, probe, tetrahedron, weights, t);
    for (int k = 0; k < 9; ++k)
        for (int c = 0; c < 3; ++c)
            sh[k][c] += probe[3 * k + c];
}
