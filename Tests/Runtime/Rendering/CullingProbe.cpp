#include "Tests/Runtime/Rendering/CullingProbe.h"

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"

IMPLEMENT_OBJECT_CLASS(CullingProbe)
IMPLEMENT_OBJECT_SERIALIZE(CullingProbe)

void CullingProbe::InitializeClass()
{
    RegisterMessageMethod<CullingProbe, &CullingProbe::OnPreCull>(kOnPreCull);
    RegisterMessageMethod<CullingProbe, &CullingProbe::OnBecameVisible>(kOnBecameVisible);
    RegisterMessageMethod<CullingProbe, &CullingProbe::OnBecameInvisible>(kOnBecameInvisible);
    RegisterMessageMethod<CullingProbe, &CullingProbe::OnWillRenderObject>(kOnWillRenderObject);
    RegisterMessageMethod<CullingProbe, &CullingProbe::OnPreRender>(kOnPreRender);
    RegisterMessageMethod<CullingProbe, &CullingProbe::OnPostRender>(kOnPostRender);
}

std::vector<std::string>& CullingProbe::Events()
{
    static std::vector<std::string> events;
    return events;
}

void CullingProbe::Record(const char* message)
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Events().push_back(std::string(gameObject != nullptr ? gameObject->GetName() : "?") + ":" + message);
    // A copy: the action may destroy this probe, and with it the original.
    std::function<void(const std::string&)> run = action;
    if (run)
        run(message);
}
