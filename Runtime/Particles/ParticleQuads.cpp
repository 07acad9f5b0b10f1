// The quad generators of the four camera-space render modes: camera-facing, stretched along the velocity, and
// spanned by two fixed axes. Every vertex is written in view space, straight into the locked buffer.
#include <cmath>
#include <cstdint>

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRenderParams.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

namespace
{
struct SheetCell
{
    float uLeft, uRight, vBottom, vTop;
};

SheetCell CellOfFrame(const ParticleRenderParams& params, uint64_t frame)
{
    const uint64_t tilesX = uint64_t(params.tilesX);
    const float column = float(frame % tilesX);
    const float row = float(frame / tilesX);
    SheetCell cell;
    cell.uLeft = column * params.invTilesX;
    cell.uRight = cell.uLeft + params.invTilesX;
    cell.vBottom = 1.0f - params.invTilesY - row * params.invTilesY;
    cell.vTop = cell.vBottom + params.invTilesY;
    return cell;
}

// The current and next cells of particle i and the blend between them.
void SheetCells(const ParticleRenderParams& params, const ParticleRenderData& data, size_t i, SheetCell& current,
                SheetCell& next, float& blend)
{
    if (!params.hasSheetFrames || data.sheetIndices == nullptr)
    {
        current = next = SheetCell{0.0f, 1.0f, 0.0f, 1.0f};
        blend = 0.0f;
        return;
    }
    float f = data.sheetIndices[i] * params.totalFrames;
    // A negative, NaN or huge position would wrap in the unsigned frame number.
    if (!(f >= 0.0f))
        f = 0.0f;
    if (f > 4294967040.0f)
        f = 4294967040.0f;
    const uint64_t frame = uint64_t(f);
    blend = f - float(frame);
    current = CellOfFrame(params, frame);
    next = CellOfFrame(params, frame + 1);
}

float HalfSize(const ParticleRenderParams& params, float z, float size)
{
    const float limit = params.maxSizeConst + params.maxSizeSlope * z;
    return (limit < size ? limit : size) * 0.5f;
}

// The four corners' positions and normal offsets (view space) with one colour and the sheet cells.
void WriteQuad(ParticleQuadVertex* q, const ParticleRenderParams& params, const Matrix4x4f& N,
               const Vector3f corners[4], const Vector3f bends[4], uint32_t color, const SheetCell& current,
               const SheetCell& next, float blend)
{
    const float us[4][2] = {{current.uLeft, current.vTop},
                            {current.uRight, current.vTop},
                            {current.uRight, current.vBottom},
                            {current.uLeft, current.vBottom}};
    const float nexts[4][2] = {
        {next.uLeft, next.vTop}, {next.uRight, next.vTop}, {next.uRight, next.vBottom}, {next.uLeft, next.vBottom}};
    for (int k = 0; k < 4; ++k)
    {
        q[k].position = corners[k];
        q[k].normal = params.baseNormal + N.MultiplyVector3(bends[k] * params.normalBend);
        q[k].color = color;
        q[k].uv[0] = us[k][0];
        q[k].uv[1] = us[k][1];
        q[k].nextFrame[0] = nexts[k][0];
        q[k].nextFrame[1] = nexts[k][1];
        q[k].nextFrame[2] = blend;
        q[k].nextFrame[3] = 0.0f;
    }
}
// The common steps of every mode: the view-space centre, the limited half size, the colour and the sheet
// cells; corners gives the four corners and their outward directions.
template <class Corners>
void WriteQuadsWith(ParticleQuadVertex* out, const ParticleRenderParams& params, const ParticleBuffer& buffer,
                    const ParticleRenderData& data, size_t first, size_t end, const Matrix4x4f& M, const Matrix4x4f& N,
                    Corners&& corners)
{
    for (size_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f p = M.MultiplyPoint3(buffer.position[i]);
        const float h = HalfSize(params, p.z, data.sizes[i]);
        Vector3f at[4], bends[4];
        corners(i, p, h, at, bends);
        SheetCell current, next;
        float blend;
        SheetCells(params, data, i, current, next, blend);
        WriteQuad(out, params, N, at, bends, data.colors[i], current, next, blend);
    }
}
} // namespace

void WriteBillboardQuads(ParticleQuadVertex* out, const ParticleRenderParams& params, const ParticleStretchSettings&,
                         const ParticleBuffer& buffer, const ParticleRenderData& data, size_t first, size_t end,
                         const Matrix4x4f& M, const Matrix4x4f& N)
{
    WriteQuadsWith(out, params, buffer, data, first, end, M, N,
                   [&](size_t i, const Vector3f& p, float h, Vector3f at[4], Vector3f bends[4]) {
                       const float s = std::sin(buffer.rotation[i]), c = std::cos(buffer.rotation[i]);
                       const Vector3f a(s - c, s + c, 0.0f), b(s + c, c - s, 0.0f);
                       at[0] = p + a * h;
                       at[1] = p + b * h;
                       at[2] = p - a * h;
                       at[3] = p - b * h;
                       bends[0] = a;
                       bends[1] = b;
                       bends[2] = -a;
                       bends[3] = -b;
                   });
}

void WriteStretchedQuads(ParticleQuadVertex* out, const ParticleRenderParams& params,
                         const ParticleStretchSettings& settings, const ParticleBuffer& buffer,
                         const ParticleRenderData& data, size_t first, size_t end, const Matrix4x4f& M,
                         const Matrix4x4f& N)
{
    WriteQuadsWith(out, params, buffer, data, first, end, M, N,
                   [&](size_t i, const Vector3f& p, float h, Vector3f at[4], Vector3f bends[4]) {
                       const Vector3f w = M.MultiplyVector3(buffer.velocity[i] + buffer.animatedVelocity[i]) -
                                          params.cameraVelocityView * settings.cameraVelocityScale;
                       // At rest the quad keeps the length part, reaching down the screen as though the particle
                       // rose, so it stays a quad instead of collapsing onto the head's edge.
                       Vector3f tail = p - Vector3f(0.0f, settings.lengthScale * data.sizes[i], 0.0f);
                       Vector3f side(1.0f, 0.0f, 0.0f);
                       const float speedSquared = SqrMagnitude(w);
                       if (speedSquared > 0.00001f)
                       {
                           tail = p - w * (settings.velocityScale +
                                           settings.lengthScale * data.sizes[i] / std::sqrt(speedSquared));
                           const Vector3f across = Cross(tail, p);
                           const float length = std::sqrt(across.x * across.x + across.y * across.y);
                           side = length > 0.0f ? Vector3f(across.x / length, across.y / length, 0.0f)
                                                : Vector3f(0.0f, 0.0f, 0.0f);
                       }
                       at[0] = p + side * h;
                       at[1] = tail + side * h;
                       at[2] = tail - side * h;
                       at[3] = p - side * h;
                       bends[0] = bends[1] = side;
                       bends[2] = bends[3] = -side;
                   });
}

void WriteAxisAlignedQuads(ParticleQuadVertex* out, const ParticleRenderParams& params,
                           const ParticleStretchSettings&, const ParticleBuffer& buffer,
                           const ParticleRenderData& data, size_t first, size_t end, const Matrix4x4f& M,
                           const Matrix4x4f& N)
{
    WriteQuadsWith(out, params, buffer, data, first, end, M, N,
                   [&](size_t i, const Vector3f& p, float h, Vector3f at[4], Vector3f bends[4]) {
                       const float angle = buffer.rotation[i] + 0.7853982f;
                       const float s = std::sin(angle), c = std::cos(angle);
                       const Vector3f d1 = params.yAxis * s + params.xAxis * c;
                       const Vector3f d2 = params.yAxis * c - params.xAxis * s;
                       at[0] = p + d1 * h;
                       at[1] = p + d2 * h;
                       at[2] = p - d1 * h;
                       at[3] = p - d2 * h;
                       bends[0] = d1;
                       bends[1] = d2;
                       bends[2] = -d1;
                       bends[3] = -d2;
                   });
}

void WriteQuadsForMode(int renderMode, ParticleQuadVertex* out, const ParticleRenderParams& params,
                       const ParticleStretchSettings& settings, const ParticleBuffer& buffer,
                       const ParticleRenderData& data, size_t first, size_t end, const Matrix4x4f& M,
                       const Matrix4x4f& N)
{
    switch (renderMode)
    {
    case kRenderBillboard: WriteBillboardQuads(out, params, settings, buffer, data, first, end, M, N); break;
    case kRenderStretched: WriteStretchedQuads(out, params, settings, buffer, data, first, end, M, N); break;
    case kRenderHorizontal:
    case kRenderVertical: WriteAxisAlignedQuads(out, params, settings, buffer, data, first, end, M, N); break;
    default: break;
    }
}
