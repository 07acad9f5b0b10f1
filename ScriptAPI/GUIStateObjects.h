#pragma once
// OrvelEngine.GUIStateObjects: one state object per control ID for the immediate-mode GUI's controls that keep
// state across passes (a text field's editor, say). Asking with another type replaces the control's object.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Type.h"

namespace OrvelEngine
{
class GUIStateObjects : public System::Object
{
    ORVEL_CLASS(GUIStateObjects)
public:
    using StateCache = System::Collections::Generic::Dictionary<int32_t, managed::Ref<System::Object>>;

    // The cached object when its runtime type is exactly t; otherwise a new t (parameterless constructor)
    // stored under the control ID and returned.
    static managed::Ref<System::Object> GetStateObject(System::Type* t, int32_t controlID);
    ORVEL_EXPOSE(GetStateObject);

    ORVEL_DECLARE_STATIC_FIELD_WITH(s_StateCache, (.Private()), managed::Ref<StateCache>);
};
} // namespace OrvelEngine
