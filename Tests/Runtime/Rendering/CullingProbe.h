#pragma once
// A component that records the culling messages its game object receives ("name:Message") and can run an action
// on one of them; it asks for "OnWillRenderObject" only when told to.
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Scene/Component.h"

class CullingProbe : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(CullingProbe, Orvel::Component, 231)
    DECLARE_OBJECT_SERIALIZE()
public:
    CullingProbe(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    static void InitializeClass();

    uint32_t GetWantedMessages() override { return wantsWillRender ? 16u : 0u; }
    void OnPreCull() { Record("OnPreCull"); }
    void OnBecameVisible() { Record("OnBecameVisible"); }
    void OnBecameInvisible() { Record("OnBecameInvisible"); }
    void OnWillRenderObject() { Record("OnWillRenderObject"); }
    void OnPreRender() { Record("OnPreRender"); }
    void OnPostRender() { Record("OnPostRender"); }

    bool wantsWillRender = false;
    // Runs after the message is recorded; it may destroy this probe.
    std::function<void(const std::string& message)> action;

    static std::vector<std::string>& Events();

private:
    void Record(const char* message);
};

template <class TransferFunction>
void CullingProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
