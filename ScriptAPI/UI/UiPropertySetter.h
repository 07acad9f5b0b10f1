#pragma once
// OrvelEngine.UI.UiPropertySetter: the store-if-changed step of the canvas UI's property setters. Each form
// stores the new value only when it differs from the field's and answers whether it stored it; the caller then
// does its follow-up work (marking dirty) only on true. Nothing else happens here.
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvelEngine::UI
{
class UiPropertySetter : public System::Object
{
    ORVEL_CLASS(UiPropertySetter)
public:
    // Equal when all four channels are equal as plain floats.
    static bool SetColor(Color& currentValue, Color newValue);

    // Not stored when both are none, or when the field's own Equals says it equals the value (for engine
    // objects the engine's equality).
    template <typename T>
    static bool SetReference(managed::Ref<T>& currentValue, T* newValue)
    {
        System::Object* current = reinterpret_cast<System::Object*>(currentValue.Get());
        System::Object* next = reinterpret_cast<System::Object*>(newValue);
        if ((current == nullptr && next == nullptr) || (current != nullptr && current->Equals(next)))
            return false;
        currentValue = newValue;
        return true;
    }

    // Not stored when the boxed field equals the boxed value by the value type's own Equals (a float NaN
    // equals NaN and 0 equals -0; structures field by field). The boxing allocates: setters run on edits only.
    template <typename T>
    static bool SetValue(T& currentValue, T newValue)
    {
        managed::Ref<System::Object> current = managed::Box(currentValue);
        managed::Ref<System::Object> next = managed::Box(newValue);
        if (current->Equals(next.Get()))
            return false;
        currentValue = newValue;
        return true;
    }
};
} // namespace OrvelEngine::UI
