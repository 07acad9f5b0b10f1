#pragma once
// A behaviour for tests and benchmarks: it joins the three update managers with a chosen execution
// order and records every call it receives ("<tag>U", "<tag>F", "<tag>L") in one shared list. A
// program that uses it implements the class once (IMPLEMENT_OBJECT_CLASS) and registers its callbacks.
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/BehaviourManager.h"

namespace scenetest
{
inline std::vector<std::string>& UpdateCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

class Halo : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(Halo, Orvel::Behaviour, 122)
public:
    Halo(MemLabelId label, ObjectCreationMode mode)
        : Orvel::Behaviour(label, mode), m_UpdateNode(this), m_FixedNode(this), m_LateNode(this)
    {
    }

    void Update() override { Call('U'); }
    void FixedUpdate() override { Call('F'); }
    void LateUpdate() override { Call('L'); }
    void JoinManagers() override
    {
        joinCount++;
        Orvel::GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder, updateWalker);
        Orvel::GetFixedBehaviourManager().AddBehaviour(m_FixedNode, executionOrder);
        Orvel::GetLateBehaviourManager().AddBehaviour(m_LateNode, executionOrder);
    }
    void LeaveManagers() override
    {
        leaveCount++;
        Orvel::GetBehaviourManager().RemoveBehaviour(m_UpdateNode);
        Orvel::GetFixedBehaviourManager().RemoveBehaviour(m_FixedNode);
        Orvel::GetLateBehaviourManager().RemoveBehaviour(m_LateNode);
    }

    // A walker's call ("<tag>R"); a halo with a walker joins the Update manager with it.
    void RunCall() { Call('R'); }

    int32_t executionOrder = 0;
    Orvel::BehaviourRunWalker updateWalker = nullptr;
    std::string tag;
    bool record = true;
    // Called after the call is recorded, with 'U', 'F' or 'L'.
    std::function<void(char)> onCall;
    int joinCount = 0;
    int leaveCount = 0;

private:
    void Call(char operation)
    {
        if (record)
            UpdateCalls().push_back(tag + operation);
        if (onCall)
            onCall(operation);
    }

    Orvel::BehaviourListNode m_UpdateNode;
    Orvel::BehaviourListNode m_FixedNode;
    Orvel::BehaviourListNode m_LateNode;
};
} // namespace scenetest
