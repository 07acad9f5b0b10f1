#include "ScriptAPI/ParticleSystem.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(ParticleSystem, MonoBehaviour, "OrvelEngine.dll", "OrvelEngine", "ParticleSystem") {}
ORVEL_DEFINE_CLASS(ParticleSystemRenderer, MonoBehaviour, "OrvelEngine.dll", "OrvelEngine", "ParticleSystemRenderer") {}

void ParticleSystem::Ctor()
{
    m_Playing = false;
    m_StartSize = 1.0f;
}

void ParticleSystem::Play()
{
    m_Playing = true;
}

void ParticleSystem::Stop()
{
    m_Playing = false;
}

bool ParticleSystem::get_isPlaying()
{
    return m_Playing;
}

float ParticleSystem::get_startSize()
{
    return m_StartSize;
}

void ParticleSystem::set_startSize(float value)
{
    m_StartSize = value;
}

void ParticleSystemRenderer::Ctor()
{
    m_LengthScale = 2.0f;
}

float ParticleSystemRenderer::get_lengthScale()
{
    return m_LengthScale;
}

void ParticleSystemRenderer::set_lengthScale(float value)
{
    m_LengthScale = value;
}
} // namespace OrvelEngine
