#pragma once
// The class attributes the canvas UI components carry: their component-menu labels, the camera a raycaster
// needs beside it, the rect transform or canvas a layout component needs, and former serialized field names.
#include "Platform/Managed/String.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace OrvelEngine::UI::uiattributes
{
inline constexpr char kPhysicsRaycasterMenu[] = "Event/Physics Raycaster";
inline constexpr char kPhysics2DRaycasterMenu[] = "Event/Physics 2D Raycaster";
inline constexpr char kHorizontalLayoutGroupMenu[] = "Layout/Horizontal Layout Group";
inline constexpr char kVerticalLayoutGroupMenu[] = "Layout/Vertical Layout Group";
inline constexpr char kGridLayoutGroupMenu[] = "Layout/Grid Layout Group";
inline constexpr char kContentSizeFitterMenu[] = "Layout/Content Size Fitter";
inline constexpr char kAspectRatioFitterMenu[] = "Layout/Aspect Ratio Fitter";
inline constexpr char kLayoutElementMenu[] = "Layout/Layout Element";
inline constexpr char kCanvasScalerMenu[] = "Layout/Canvas Scaler";
inline constexpr char kGraphicRaycasterMenu[] = "Event/Graphic Raycaster";
inline constexpr char kImageMenu[] = "UI/Image";
inline constexpr char kTextMenu[] = "UI/Text";
inline constexpr char kRawImageMenu[] = "UI/Raw Image";
inline constexpr char kSelectableMenu[] = "UI/Selectable";
inline constexpr char kButtonMenu[] = "UI/Button";
inline constexpr char kToggleMenu[] = "UI/Toggle";
inline constexpr char kToggleGroupMenu[] = "UI/Toggle Group";
inline constexpr char kScrollRectMenu[] = "UI/Scroll Rect";
inline constexpr char kScrollbarMenu[] = "UI/Scrollbar";
inline constexpr char kSliderMenu[] = "UI/Slider";
inline constexpr char kMaskMenu[] = "UI/Mask";
inline constexpr char kEventSystemMenu[] = "Event/Event System";
inline constexpr char kTouchInputModuleMenu[] = "Event/Touch Input Module";
inline constexpr char kStandaloneInputModuleMenu[] = "Event/Standalone Input Module";
inline constexpr char kEventTriggerMenu[] = "Event/Event Trigger";
inline constexpr char kShadowMenu[] = "UI/Effects/Shadow";
inline constexpr char kOutlineMenu[] = "UI/Effects/Outline";
inline constexpr char kPositionAsUV1Menu[] = "UI/Effects/Position As UV1";
// The layout groups' child alignment was stored under this name.
inline constexpr char kFormerAlignmentName[] = "m_Alignment";
// The event system's first selected object was stored under this name.
inline constexpr char kFormerSelectedName[] = "m_Selected";

template <const char* Label>
void MenuLabel(System::Object* attribute)
{
    managed::Ref<System::String> label = System::String::New(Label);
    static_cast<ComponentMenuAttribute*>(attribute)->Ctor(label.Get());
}

inline void RequiresCamera(System::Object* attribute)
{
    static_cast<RequiredComponentsAttribute*>(attribute)->Ctor(managed::TypeOfClass<Camera>());
}

inline void RequiresRectTransform(System::Object* attribute)
{
    static_cast<RequiredComponentsAttribute*>(attribute)->Ctor(managed::TypeOfClass<RectTransform>());
}

inline void RequiresCanvasRenderer(System::Object* attribute)
{
    static_cast<RequiredComponentsAttribute*>(attribute)->Ctor(managed::TypeOfClass<CanvasRenderer>());
}

inline void RequiresCanvas(System::Object* attribute)
{
    static_cast<RequiredComponentsAttribute*>(attribute)->Ctor(managed::TypeOfClass<Canvas>());
}

// The name a field's data was stored under before.
template <const char* OldName>
void FormerName(System::Object* attribute)
{
    static_cast<Serialization::FormerlySerializedAsAttribute*>(attribute)->m_oldName = System::String::New(OldName);
}
} // namespace OrvelEngine::UI::uiattributes
