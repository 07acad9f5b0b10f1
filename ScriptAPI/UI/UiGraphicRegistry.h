#pragma once
// OrvelEngine.UI.UiGraphicRegistry: for every canvas, the set of enabled graphics drawn on it; graphics add and
// remove themselves. A canvas's entry, once made, stays also when its set empties. Canvases that never had a
// graphic answer one shared empty list.
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/UI/UiGraphic.h"
#include "ScriptAPI/UI/UiIndexedSet.h"

namespace OrvelEngine::UI
{


class UiGraphicRegistry : public System::Object
{
    ORVEL_CLASS(UiGraphicRegistry)
public:
    using GraphicSet = UiIndexedSet<UiGraphic>;
    using SetsByCanvas = System::Collections::Generic::Dictionary<Canvas, GraphicSet>;

    ORVEL_DECLARE_FIELD_WITH(graphicsByCanvas, (.Private().ReadOnly()), managed::Ref<SetsByCanvas>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Instance, (.Private()), managed::Ref<UiGraphicRegistry>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(emptyList, (.Private()), managed::Ref<GraphicSet>);

    void Ctor();
    ORVEL_DECLARE_STATIC_METHOD(get_Instance, managed::Ref<UiGraphicRegistry>());
    // Nothing for a canvas that is none or destroyed; a graphic already present is not added again.
    ORVEL_DECLARE_STATIC_METHOD(RegisterGraphic, void(Canvas* canvas, UiGraphic* graphic));
    ORVEL_DECLARE_STATIC_METHOD(UnregisterGraphic, void(Canvas* canvas, UiGraphic* graphic));
    // The canvas's set, or the shared empty one: callers must not change it.
    ORVEL_DECLARE_STATIC_METHOD(GetGraphics, managed::Ref<GraphicSet>(Canvas* canvas));
};
} // namespace OrvelEngine::UI
