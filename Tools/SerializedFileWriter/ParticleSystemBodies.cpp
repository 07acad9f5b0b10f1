#include "Tools/SerializedFileWriter/ParticleSystemBodies.h"

#include <algorithm>

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace
{
// Both default curves hold their end values outside their keys.
constexpr int32_t kFixtureCurveClamp = 2;

void FixtureAnimationCurve(ObjectBodyWriter& body, const std::vector<std::array<float, 4>>& keys)
{
    body.Int32(static_cast<int32_t>(keys.size()));
    for (const std::array<float, 4>& key : keys)
        body.Float(key[0]).Float(key[1]).Float(key[2]).Float(key[3]);
    body.Int32(kFixtureCurveClamp).Int32(kFixtureCurveClamp);
}

void FixtureCurve(ObjectBodyWriter& body, const FixtureParticleCurve& curve)
{
    body.Float(curve.scalar);
    FixtureAnimationCurve(body, curve.maxKeys);
    FixtureAnimationCurve(body, curve.minKeys);
    body.Int16(curve.mode).Align();
}

// White to white: two colour and two alpha keys at 0 and 65535.
void FixtureWhiteGradient(ObjectBodyWriter& body)
{
    for (int i = 0; i < 8; ++i)
        body.UInt32Value(i < 2 ? 0xFFFFFFFFu : 0u);
    for (int times = 0; times < 2; ++times)
        for (int i = 0; i < 8; ++i)
            body.Int16(static_cast<int16_t>(i == 1 ? 0xFFFF : 0));
    body.UInt8Value(2).UInt8Value(2).Align();
}

void FixtureGradient(ObjectBodyWriter& body, const FixtureParticleGradient& gradient)
{
    const size_t count = std::min<size_t>(gradient.keys.size(), 8);
    for (size_t i = 0; i < 8; ++i)
        body.UInt32Value(i < count ? gradient.keys[i].second : 0u);
    for (int times = 0; times < 2; ++times)
        for (size_t i = 0; i < 8; ++i)
            body.Int16(static_cast<int16_t>(i < count ? uint16_t(gradient.keys[i].first * 65535.0f + 0.5f) : 0));
    body.UInt8Value(uint8_t(count)).UInt8Value(uint8_t(count)).Align();
}

void FixtureColor(ObjectBodyWriter& body, const FixtureParticleColor& color)
{
    FixtureWhiteGradient(body);
    FixtureWhiteGradient(body);
    body.UInt32Value(color.minColor).UInt32Value(color.maxColor).Int16(color.mode).Align();
}

// A gradient over the particle's life (mode 1).
void FixtureLifetimeColor(ObjectBodyWriter& body, const FixtureParticleGradient& gradient)
{
    FixtureGradient(body, gradient);
    FixtureWhiteGradient(body);
    body.UInt32Value(0xFFFFFFFFu).UInt32Value(0xFFFFFFFFu).Int16(1).Align();
}

void FixtureModuleStart(ObjectBodyWriter& body, bool enabled) { body.Bool(enabled).Align(); }

void FixtureRange(ObjectBodyWriter& body, const std::array<float, 2>& range) { body.Float(range[0]).Float(range[1]); }
} // namespace

FixtureParticleCurve FixtureParticleCurve::Constant(float value)
{
    FixtureParticleCurve curve;
    curve.scalar = value;
    return curve;
}

FixtureParticleCurve FixtureParticleCurve::Between(float low, float high)
{
    FixtureParticleCurve curve;
    curve.mode = 3;
    curve.maxKeys = {{0.0f, high, 0.0f, 0.0f}, {1.0f, high, 0.0f, 0.0f}};
    curve.minKeys = {{0.0f, low, 0.0f, 0.0f}, {1.0f, low, 0.0f, 0.0f}};
    return curve;
}

std::vector<uint8_t> ParticleSystemBody(int32_t gameObject, const ParticleSystemFixture& s)
{
    const FixtureParticleCurve plain;
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(s.lengthInSec).Float(s.startDelay).Float(s.speed).UInt32Value(s.randomSeed);
    body.Bool(s.looping).Bool(s.prewarm).Bool(s.playOnAwake).Bool(s.moveWithTransform);
    // Initial.
    FixtureModuleStart(body, s.initialEnabled);
    FixtureCurve(body, s.startLifetime);
    FixtureCurve(body, s.startSpeed);
    FixtureColor(body, s.startColor);
    FixtureCurve(body, s.startSize);
    FixtureCurve(body, s.startRotation);
    body.Float(s.gravityModifier).Float(s.inheritVelocity).Int32(s.maxNumParticles);
    // Shape.
    FixtureModuleStart(body, s.shapeEnabled);
    body.Int32(s.shapeType).Float(s.radius).Float(s.angle).Float(s.length).Float(s.box[0]).Float(s.box[1]).Float(s.box[2]);
    body.Int32(s.placementMode).PPtr(0, s.shapeMesh).Bool(s.randomDirection).Align();
    // Emission: the burst counts come before the burst times.
    FixtureModuleStart(body, s.emissionEnabled);
    body.Int32(s.emissionType);
    FixtureCurve(body, s.rate);
    for (uint16_t count : s.burstCounts)
        body.Int16(static_cast<int16_t>(count));
    for (float time : s.burstTimes)
        body.Float(time);
    body.UInt8Value(s.burstCount).Align();
    // Size, rotation, colour over lifetime.
    FixtureModuleStart(body, s.sizeEnabled);
    FixtureCurve(body, s.sizeCurve);
    FixtureModuleStart(body, s.rotationEnabled);
    FixtureCurve(body, s.rotationCurve);
    FixtureModuleStart(body, s.colorEnabled);
    if (s.colorEnabled)
        FixtureLifetimeColor(body, s.colorGradient);
    else
        FixtureColor(body, FixtureParticleColor());
    // Texture sheet.
    FixtureModuleStart(body, s.uvEnabled);
    FixtureParticleCurve frames = FixtureParticleCurve::Constant(s.uvFrameScalar);
    if (s.uvEnabled)
    {
        frames.mode = 1;
        frames.maxKeys = {{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    }
    FixtureCurve(body, frames);
    body.Int32(s.uvTilesX).Int32(s.uvTilesY).Int32(s.uvAnimationType).Int32(s.uvRowIndex).Float(s.uvCycles);
    body.Bool(true).Align();
    // Velocity.
    FixtureModuleStart(body, s.velocityEnabled);
    FixtureCurve(body, s.velocityX);
    FixtureCurve(body, s.velocityY);
    FixtureCurve(body, s.velocityZ);
    body.Bool(s.velocityInWorldSpace).Align();
    // Force.
    FixtureModuleStart(body, s.forceEnabled);
    FixtureCurve(body, s.forceX);
    FixtureCurve(body, s.forceY);
    FixtureCurve(body, s.forceZ);
    body.Bool(s.forceInWorldSpace).Bool(false).Align();
    // External forces.
    FixtureModuleStart(body, s.externalForcesEnabled);
    body.Float(s.externalForcesMultiplier);
    // Velocity limit.
    FixtureModuleStart(body, false);
    for (int i = 0; i < 4; ++i)
        FixtureCurve(body, plain);
    body.Bool(false).Bool(false).Align().Float(s.clampVelocityDampen);
    // Size by speed, rotation by speed, colour by speed.
    FixtureModuleStart(body, false);
    FixtureCurve(body, plain);
    FixtureRange(body, s.sizeBySpeedRange);
    FixtureModuleStart(body, false);
    FixtureCurve(body, plain);
    FixtureRange(body, s.rotationBySpeedRange);
    FixtureModuleStart(body, false);
    FixtureColor(body, FixtureParticleColor());
    FixtureRange(body, s.colorBySpeedRange);
    // Collision: planes, then the floats, the layer mask, quality, voxel size and messages.
    FixtureModuleStart(body, s.collisionEnabled);
    body.Int32(s.collisionType);
    for (int32_t plane : s.collisionPlanes)
        body.PPtr(0, plane);
    body.Float(s.collisionDampen).Float(s.collisionBounce).Float(s.collisionEnergyLoss).Float(s.collisionMinKillSpeed);
    body.Float(s.collisionRadius).Align();
    body.UInt32Value(s.collisionLayers).Int32(s.collisionQuality).Align().Float(s.collisionVoxelSize).Bool(s.collisionMessages);
    // Sub-emitters.
    FixtureModuleStart(body, s.subEnabled);
    for (int32_t pathID : s.subEmitters)
        body.PPtr(0, pathID);
    return body.Bytes();
}

std::vector<uint8_t> ParticleSystemRendererBody(int32_t gameObject, const ParticleRendererFixture& r)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    if (r.material != 0)
        body.Int32(1).PPtr(r.materialFile, r.material);
    else
        body.Int32(0);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    body.Int32(r.renderMode).Float(r.maxParticleSize).Float(r.cameraVelocityScale).Float(r.velocityScale);
    body.Float(r.lengthScale).Float(r.sortingFudge).Float(r.normalDirection).Int32(r.sortMode);
    for (int32_t mesh : r.meshes)
        body.PPtr(0, mesh);
    return body.Bytes();
}
