#pragma once
// The class attributes the canvas UI components carry: their component-menu labels and the camera a raycaster
// needs beside it.
#include "Platform/Managed/String.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ComponentAttributes.h"

namespace OrvelEngine::UI::uiattributes
{
inline constexpr char kPhysicsRaycasterMenu[] = "Event/Physics Raycaster";
inline constexpr char kPhysics2DRaycasterMenu[] = "Event/Physics 2D Raycaster";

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
} // namespace OrvelEngine::UI::uiattributes
