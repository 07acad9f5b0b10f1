// The list of active particle systems: every playing system, and every system that still has particles,
// each knowing its index. With the deployment setting "trace-particles" on, joining and leaving are logged.
#include <string>
#include <vector>

#include "Platform/Host/HostDeploymentSettings.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr size_t kParticleManagerInitialCapacity = 32;

std::vector<ParticleSystem*>& ParticleManagerList()
{
    static std::vector<ParticleSystem*> list = [] {
        std::vector<ParticleSystem*> made;
        made.reserve(kParticleManagerInitialCapacity);
        return made;
    }();
    return list;
}

bool ParticleManagerTraceOn()
{
    static const bool on = [] {
        const std::string value = host::GetHostSetting(host::kTraceParticles);
        if (value == "on" || value == "1" || value == "true" || value == "yes")
            return true;
        if (!value.empty() && value != "off" && value != "0" && value != "false" && value != "no")
            WarningString(("trace-particles is \"" + value + "\", neither on nor off: the particle trace stays off").c_str());
        return false;
    }();
    return on;
}

void ParticleManagerTrace(const ParticleSystem& system, const char* what)
{
    if (ParticleManagerTraceOn())
        LogToConsole("particles: '%s' %s\n", system.GetName(), what);
}
} // namespace

void ParticleSystem::AddToManager()
{
    if (m_ManagerIndex >= 0)
        return;
    std::vector<ParticleSystem*>& list = ParticleManagerList();
    m_ManagerIndex = static_cast<int>(list.size());
    list.push_back(this);
    ParticleManagerTrace(*this, "playing");
}

void ParticleSystem::RemoveFromManager()
{
    if (m_ManagerIndex < 0)
        return;
    std::vector<ParticleSystem*>& list = ParticleManagerList();
    ParticleSystem* last = list.back();
    list[size_t(m_ManagerIndex)] = last;
    last->m_ManagerIndex = m_ManagerIndex;
    list.pop_back();
    m_ManagerIndex = -1;
    ParticleManagerTrace(*this, "stopped");
}

size_t ParticleSystem::GetActiveSystemCount() { return ParticleManagerList().size(); }

ParticleSystem* ParticleSystem::GetActiveSystem(size_t index)
{
    std::vector<ParticleSystem*>& list = ParticleManagerList();
    return index < list.size() ? list[index] : nullptr;
}
