#include "Toolkits/UI/PexaPointerView.h"

using namespace OrvelEngine;

ORVEL_DEFINE_ENUM(PexaInputScheme, "Assembly-CSharp.dll", "", "PexaInputScheme");
ORVEL_DEFINE_CLASS(PexaPointerView, System::Object, "Assembly-CSharp.dll", "", "PexaPointerView") {}

bool PexaPointerView::IsFocused(GameObject* go)
{
    if (go == nullptr)
        return false;
    if (activeScheme == PexaInputScheme::Controller)
        return selection.Get() == go;
    return activeScheme == PexaInputScheme::Mouse && hoverTarget.Get() == go;
}

void PexaPointerView::Clear()
{
    hasActivePointer = false;
    hoverObject = nullptr;
    pressObject = nullptr;
    activeScheme = PexaInputScheme::Touch;
    hoverTarget = nullptr;
    selection = nullptr;
}
