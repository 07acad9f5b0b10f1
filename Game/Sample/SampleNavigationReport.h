#pragma once
// The "Navigation" level's report: at its start it asks the navigation mesh for a path from the floor's west end
// to its east end and logs how far it reached, its corners and its length; then it sends Walker east, clones the
// crowd from its first member and sends every member south, and logs when Walker passes the pillar, when it
// arrives and when the crowd's last member is across.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Navigation/NavMeshAgent.h"

class SampleNavigationReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleNavigationReport)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Walker, (.NotSerialized()), managed::Ref<OrvelEngine::NavMeshAgent>);
    ORVEL_DECLARE_FIELD_WITH(m_Crowd, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::NavMeshAgent>>);
    ORVEL_DECLARE_FIELD_WITH(m_Frame, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_WalkerPassed, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_WalkerArrived, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_CrowdAcross, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void LogPath();
    void SendAgents();
};
