#pragma once
// OrvelEngine.UI.UiAnimationTriggers: the four animator trigger names a selectable fires when its transition
// animates ("Normal", "Highlighted", "Pressed" and "Disabled" by default).
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace OrvelEngine::UI
{
class UiAnimationTriggers : public System::Object
{
    ORVEL_CLASS(UiAnimationTriggers)
public:
    ORVEL_DECLARE_FIELD_WITH(normalTrigger, (.Private().template Attribute<SerializeField>()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(highlightedTrigger,
                             (.Private().template Attribute<SerializeField>().template
                              Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerHighlightedName)),
                             managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(pressedTrigger, (.Private().template Attribute<SerializeField>()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(disabledTrigger, (.Private().template Attribute<SerializeField>()),
                             managed::Ref<System::String>);

    static void OrvelFormerHighlightedName(System::Object* attribute);

    void Ctor();
    managed::Ref<System::String> get_normalTrigger() { return normalTrigger; }
    ORVEL_EXPOSE(get_normalTrigger);
    void set_normalTrigger(System::String* value) { normalTrigger = value; }
    ORVEL_EXPOSE(set_normalTrigger);
    managed::Ref<System::String> get_highlightedTrigger() { return highlightedTrigger; }
    ORVEL_EXPOSE(get_highlightedTrigger);
    void set_highlightedTrigger(System::String* value) { highlightedTrigger = value; }
    ORVEL_EXPOSE(set_highlightedTrigger);
    managed::Ref<System::String> get_pressedTrigger() { return pressedTrigger; }
    ORVEL_EXPOSE(get_pressedTrigger);
    void set_pressedTrigger(System::String* value) { pressedTrigger = value; }
    ORVEL_EXPOSE(set_pressedTrigger);
    managed::Ref<System::String> get_disabledTrigger() { return disabledTrigger; }
    ORVEL_EXPOSE(get_disabledTrigger);
    void set_disabledTrigger(System::String* value) { disabledTrigger = value; }
    ORVEL_EXPOSE(set_disabledTrigger);
};
} // namespace OrvelEngine::UI
