#include "Tests/ScriptAPI/UI/UiGraphicTestScripts.h"

#include <string>

#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/ScriptAPI/UI/UiTestScripts.h"

namespace uitest
{
ORVEL_DEFINE_CLASS(UiTestRebuildProbe, OrvelEngine::UI::UiBehaviourBase, "Assembly-CSharp.dll", "", "UiTestRebuildProbe")
{
    c.Implements(OrvelEngine::UI::IUiVertexModifier::Class());
    c.Implements(OrvelEngine::UI::IUiMaterialModifier::Class());
}

void UiTestRebuildProbe::ModifyVertices(OrvelEngine::UI::UiVertexList* vertices)
{
    Notes().push_back("Vertices " + std::to_string(vertices->get_Count()));
}

managed::Ref<OrvelEngine::Material> UiTestRebuildProbe::ModifyMaterial(OrvelEngine::Material* baseMaterial)
{
    Notes().push_back("Material");
    return baseMaterial;
}

ORVEL_DEFINE_CLASS(UiTestRaycastFilter, OrvelEngine::UI::UiBehaviourBase, "Assembly-CSharp.dll", "", "UiTestRaycastFilter")
{
    c.Implements(OrvelEngine::IUiRaycastFilter::Class());
}

bool UiTestRaycastFilter::AcceptsRaycastAt(OrvelEngine::Vector2, OrvelEngine::Camera*)
{
    managed::Ref<OrvelEngine::GameObject> owner = get_gameObject();
    Notes().push_back("Asked " + owner->get_name()->ToUtf8());
    return m_Accepts;
}
} // namespace uitest
