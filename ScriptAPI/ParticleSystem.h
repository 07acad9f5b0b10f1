#pragma once
// OrvelEngine.ParticleSystem and OrvelEngine.ParticleSystemRenderer in their least form: the state scripts
// set and read (the play request, the start size, the renderer's length scale). Nothing is emitted or
// drawn yet.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class ParticleSystem : public MonoBehaviour
{
    ORVEL_CLASS(ParticleSystem)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Playing, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_StartSize, (.Private()), float);

    void Ctor();
    ORVEL_DECLARE_METHOD(Play, void());
    ORVEL_DECLARE_METHOD(Stop, void());
    ORVEL_DECLARE_METHOD(get_isPlaying, bool());
    ORVEL_DECLARE_METHOD(get_startSize, float());
    ORVEL_DECLARE_METHOD(set_startSize, void(float value));
};

class ParticleSystemRenderer : public MonoBehaviour
{
    ORVEL_CLASS(ParticleSystemRenderer)
public:
    ORVEL_DECLARE_FIELD_WITH(m_LengthScale, (.Private()), float);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_lengthScale, float());
    ORVEL_DECLARE_METHOD(set_lengthScale, void(float value));
};
} // namespace OrvelEngine
