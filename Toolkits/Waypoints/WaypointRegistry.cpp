#include "Toolkits/Waypoints/WaypointRegistry.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HOTween/HOTween.h"
#include "Toolkits/Waypoints/WaypointTexts.h"

namespace WaypointKit
{
using managed::Ref;
using System::String;
namespace texts = WaypointTexts;

ORVEL_DEFINE_CLASS(WaypointRegistry, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "WaypointRegistry")
{
}

WaypointRegistry::PathTable* WaypointRegistry::Paths()
{
    if (pathTable == nullptr)
        pathTable = managed::New<PathTable>();
    return pathTable.Get();
}

void WaypointRegistry::Awake()
{
    Ref<WaypointRegistry> keep(this);
    Ref<OrvelEngine::Transform> own = get_transform();
    // Children are listed first: registering renames objects, never reorders them.
    const int32_t count = own->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<OrvelEngine::Transform> child = own->GetChild(i);
        AddPath(child->get_gameObject().Get());
    }
    HOTweenKit::HOTween::Init(true, true, true);
    HOTweenKit::HOTween::EnableOverwriteManager();
    HOTweenKit::HOTween::showPathGizmos = true;
}

void WaypointRegistry::AddPath(OrvelEngine::GameObject* path)
{
    if (!OrvelEngine::Object::op_Implicit(path))
        return;
    Ref<OrvelEngine::GameObject> object(path);
    Ref<String> name = object->get_name();
    if (name->Contains(WaypointText(texts::kPathNameMarker)))
    {
        name = name->Replace(WaypointText(texts::kPathNameStrip), String::Empty());
        object->set_name(name.Get());
    }
    PathTable* table = Paths();
    if (table->ContainsKey(name))
    {
        Ref<String> warning =
            String::Concat(WaypointText(texts::kDuplicatePathWarningHead), name.Get(), WaypointText(texts::kMessageEnd));
        OrvelEngine::Debug::LogWarning(warning.Get());
        return;
    }
    Ref<WaypointPath> found = object->GetComponentInChildren<WaypointPath>();
    if (found == nullptr)
    {
        Ref<String> warning = String::Concat(WaypointText(texts::kMissingPathWarningHead), name.Get(),
                                             WaypointText(texts::kMissingPathWarningTail));
        OrvelEngine::Debug::LogWarning(warning.Get());
        return;
    }
    table->Add(name, found);
}
} // namespace WaypointKit
