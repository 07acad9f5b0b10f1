#include "ScriptAPI/UI/UiGraphicRegistry.h"

#include "ScriptAPI/UI/UiGraphic.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiGraphicRegistry, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiGraphicRegistry") {}

void UiGraphicRegistry::Ctor()
{
    graphicsByCanvas = managed::New<SetsByCanvas>();
}

managed::Ref<UiGraphicRegistry> UiGraphicRegistry::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = managed::New<UiGraphicRegistry>();
    return s_Instance;
}

void UiGraphicRegistry::RegisterGraphic(Canvas* canvas, UiGraphic* graphic)
{
    if (!OrvelEngine::Object::op_Implicit(canvas))
        return;
    managed::Ref<UiGraphicRegistry> registry = get_Instance();
    managed::Ref<GraphicSet> graphics;
    if (registry->graphicsByCanvas->TryGetValue(canvas, graphics))
    {
        graphics->Add(graphic);
        return;
    }
    graphics = managed::New<GraphicSet>();
    graphics->Add(graphic);
    registry->graphicsByCanvas->Add(canvas, graphics);
}

void UiGraphicRegistry::UnregisterGraphic(Canvas* canvas, UiGraphic* graphic)
{
    if (!OrvelEngine::Object::op_Implicit(canvas))
        return;
    managed::Ref<UiGraphicRegistry> registry = get_Instance();
    managed::Ref<GraphicSet> graphics;
    if (registry->graphicsByCanvas->TryGetValue(canvas, graphics))
        graphics->Remove(graphic);
}

managed::Ref<UiGraphicRegistry::GraphicSet> UiGraphicRegistry::GetGraphics(Canvas* canvas)
{
    managed::Ref<UiGraphicRegistry> registry = get_Instance();
    managed::Ref<GraphicSet> graphics;
    if (canvas != nullptr && registry->graphicsByCanvas->TryGetValue(canvas, graphics))
        return graphics;
    if (emptyList == nullptr)
        emptyList = managed::New<GraphicSet>();
    return emptyList;
}
} // namespace OrvelEngine::UI
