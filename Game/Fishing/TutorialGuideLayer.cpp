#include "Game/Fishing/TutorialGuideLayer.h"

#include "Platform/Managed/String.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;

const char* TutorialGuideLayerName(TutorialGuideLayer kind)
{
    switch (kind)
    {
    case TutorialGuideLayer::Default: return "Default";
    case TutorialGuideLayer::Highlight: return "Highlight";
    case TutorialGuideLayer::FishHighlight: return "FishHighlight";
    case TutorialGuideLayer::UI: return "UI";
    }
    return "Default";
}

void SetTutorialGuideLayer(OrvelEngine::GameObject* target, TutorialGuideLayer kind)
{
    const int32_t layer =
        OrvelEngine::LayerMask::NameToLayer(System::String::New(TutorialGuideLayerName(kind)).Borrow());
    managed::NullCheck(target)->set_layer(layer);
    Ref<OrvelEngine::Transform> parent = target->get_transform();
    const int32_t children = parent->get_childCount();
    for (int32_t i = 0; i < children; ++i)
        parent->GetChild(i)->get_gameObject()->set_layer(layer);
}
