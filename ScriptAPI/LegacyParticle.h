#pragma once
// OrvelEngine.LegacyParticle: one legacy particle as scripts would see it, in the native record's field order
// (position, velocity, size, rotation, angular velocity, energy, start energy, colour). Nothing passes one yet.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
struct LegacyParticle
{
    ORVEL_STRUCT(LegacyParticle)
    ORVEL_DECLARE_FIELD_WITH(m_Position, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Velocity, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Size, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Rotation, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_AngularVelocity, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Energy, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_StartEnergy, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Color, (.Private()), Color);

    Vector3 get_position() const { return m_Position; }
    ORVEL_EXPOSE(get_position);
    void set_position(Vector3 value) { m_Position = value; }
    ORVEL_EXPOSE(set_position);
    Vector3 get_velocity() const { return m_Velocity; }
    ORVEL_EXPOSE(get_velocity);
    void set_velocity(Vector3 value) { m_Velocity = value; }
    ORVEL_EXPOSE(set_velocity);
    float get_energy() const { return m_Energy; }
    ORVEL_EXPOSE(get_energy);
    void set_energy(float value) { m_Energy = value; }
    ORVEL_EXPOSE(set_energy);
    float get_startEnergy() const { return m_StartEnergy; }
    ORVEL_EXPOSE(get_startEnergy);
    void set_startEnergy(float value) { m_StartEnergy = value; }
    ORVEL_EXPOSE(set_startEnergy);
    float get_size() const { return m_Size; }
    ORVEL_EXPOSE(get_size);
    void set_size(float value) { m_Size = value; }
    ORVEL_EXPOSE(set_size);
    float get_rotation() const { return m_Rotation; }
    ORVEL_EXPOSE(get_rotation);
    void set_rotation(float value) { m_Rotation = value; }
    ORVEL_EXPOSE(set_rotation);
    float get_angularVelocity() const { return m_AngularVelocity; }
    ORVEL_EXPOSE(get_angularVelocity);
    void set_angularVelocity(float value) { m_AngularVelocity = value; }
    ORVEL_EXPOSE(set_angularVelocity);
    Color get_color() const { return m_Color; }
    ORVEL_EXPOSE(get_color);
    void set_color(Color value) { m_Color = value; }
    ORVEL_EXPOSE(set_color);
};
} // namespace OrvelEngine
