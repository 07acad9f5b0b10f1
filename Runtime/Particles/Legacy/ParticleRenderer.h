#pragma once
// The renderer (class 26, kind 5) of the legacy emitter on its game object: each particle becomes a camera-facing,
// stretched or axis-aligned quad written in view space into one dynamic-buffer chunk and drawn at once under an
// identity view matrix, with an optional texture sheet over each particle's life. Visible only with particles.
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Particles/Legacy/LegacyParticle.h"
#include "Runtime/Rendering/Renderer.h"

class ParticleEmitter;

enum ParticleRenderMode : int32_t
{
    kLegacyBillboard = 0,
    kLegacyStretchedAhead = 1,
    kLegacySortedBillboard = 2,
    kLegacyStretched = 3,
    kLegacyHorizontalBillboard = 4,
    kLegacyVerticalBillboard = 5,
};

// One corner of a drawn quad (channels 15), position in view space.
struct LegacyParticleVertex
{
    Vector3f position;
    Vector3f normal;
    uint32_t color;
    float uv[2];
};
static_assert(sizeof(LegacyParticleVertex) == 36, "the legacy quad vertex is packed");

// What one draw hands the quad writer.
struct LegacyQuadSettings
{
    Matrix4x4f view;        // simulation space to view space
    Vector3f cameraVelocity; // in simulation axes
    Vector3f axisA, axisB;   // of the horizontal and vertical billboards
    float limitWidth = 0.0f; // the far plane's width times the size limit
    float farClip = 1.0f;
    bool orthographic = false;
    int32_t mode = kLegacyBillboard;
    float lengthScale = 2.0f, velocityScale = 0.0f, cameraVelocityScale = 0.0f;
    const float (*uvFrames)[4] = nullptr;
    uint32_t uvFrameCount = 0;
    float cycles = 1.0f;
};

// Four vertices per particle, in the particles' order.
void WriteLegacyParticleQuads(const ParticleArray& particles, const LegacyQuadSettings& settings,
                              LegacyParticleVertex* out);
// Orders the particles by the view depth row of view, nearest-most-negative first, ties in their order and NaN
// depths last; the array keeps that order.
void SortLegacyParticlesByDepth(ParticleArray& particles, const Matrix4x4f& view);

class ParticleRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ParticleRenderer, Renderer, 26)
    DECLARE_OBJECT_SERIALIZE()
public:
    // Sheets above this many frames are refused (a warning and one frame).
    static constexpr uint64_t kMaxUVFrames = 65536;

    ParticleRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ParticleRenderer() override;

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelBinding& channels) override;

    void GenerateUVFrames();
    void AdjustBoundsForStretch(const ParticleEmitter& emitter, Vector3f& min, Vector3f& max) const;
    uint32_t GetUVFrameCount() const { return m_UVFrameCount; }
    const float (*GetUVFrames() const)[4] { return m_UVFrames; }
    // The settings of a draw from the current camera and device view matrix; false without a camera.
    bool FillQuadSettings(const ParticleEmitter& emitter, LegacyQuadSettings& settings);

    int32_t m_StretchParticles;
    float m_LengthScale;
    float m_VelocityScale;
    float m_MaxParticleSize;
    int32_t m_XTile, m_YTile;
    float m_Cycles;
    float m_CameraVelocityScale;

private:
    void FreeUVFrames();

    uint32_t m_UVFrameCount;
    float (*m_UVFrames)[4];
};
