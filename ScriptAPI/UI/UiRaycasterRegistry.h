#pragma once
// OrvelEngine.UI.UiRaycasterRegistry: the enabled raycasters in the order they were enabled, each once. It
// never drops destroyed raycasters by itself: the event system skips those that are gone or inactive.
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/UI/UiRaycasterBase.h"

namespace OrvelEngine::UI
{

class UiRaycasterRegistry : public System::Object
{
    ORVEL_CLASS(UiRaycasterRegistry)
public:
    using RaycasterList = System::Collections::Generic::List<UiRaycasterBase>;
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Raycasters, (.Private()), managed::Ref<RaycasterList>);

    ORVEL_DECLARE_STATIC_METHOD(Add, void(UiRaycasterBase* baseRaycaster));
    // The list itself: callers only read it.
    ORVEL_DECLARE_STATIC_METHOD(GetRaycasters, managed::Ref<RaycasterList>());
    ORVEL_DECLARE_STATIC_METHOD(Remove, void(UiRaycasterBase* baseRaycaster));
};
} // namespace OrvelEngine::UI
