#pragma once
// OrvelEngine.NavMeshAgent: sends a navigation agent to a destination, stops, resumes or warps it and reads
// where it is heading and how far it still has to go.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class NavMeshAgent : public Behaviour
{
    ORVEL_CLASS(NavMeshAgent)
public:
    // False (and an error logged) when the agent is not on a mesh, or no mesh point is near the target.
    bool SetDestination(Vector3 target);
    ORVEL_EXPOSE(SetDestination);
    // The mesh point the agent walks to (infinite before the agent was placed).
    Vector3 get_destination();
    ORVEL_EXPOSE(get_destination);
    void set_destination(Vector3 value);
    ORVEL_EXPOSE(set_destination);
    // The path length left to the destination; infinite while the path's end is not in sight.
    float get_remainingDistance();
    ORVEL_EXPOSE(get_remainingDistance);
    Vector3 get_velocity();
    ORVEL_EXPOSE(get_velocity);
    void Stop();
    ORVEL_EXPOSE(Stop);
    void Resume();
    ORVEL_EXPOSE(Resume);
    // Moves the agent to the mesh point nearest target at once; false when there is none.
    bool Warp(Vector3 target);
    ORVEL_EXPOSE(Warp);
};
} // namespace OrvelEngine
