#pragma once
// The "Navigation" level's report: at its start it asks the navigation mesh for a path from the floor's west end
// to its east end and logs how far it reached, its corners and its length; then it sends Walker east, clones the
// crowd from its first member and sends every member south, and logs when Walker passes the pillar, when it
// arrives and when the crowd's last member is across. At frame 60 it moves the carving "Gate" across Walker's way,
// logs the path the mesh gives once the gate has carved its hole, and when Walker passes the gate. In frame 2 it
// logs the path from the floor onto the north-west ledge, which only the "Ledge Link" off-mesh link climbs, and
// again once the gate has carved its hole; it sends "Jumper" that way and logs its arrival on the ledge.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Navigation/NavMeshAgent.h"
#include "ScriptAPI/Transform.h"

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
    ORVEL_DECLARE_FIELD_WITH(m_Gate, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(m_WalkerPassedGate, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Jumper, (.NotSerialized()), managed::Ref<OrvelEngine::NavMeshAgent>);
    ORVEL_DECLARE_FIELD_WITH(m_JumperArrived, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void LogPath(const char* title, const float* from, const float* to);
    void MoveGate();
    void SendAgents();
    void WatchJumper();
};
