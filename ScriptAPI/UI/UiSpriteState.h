#pragma once
// OrvelEngine.UI.UiSpriteState: the sprites a sprite-swapping selectable shows on its image when highlighted,
// pressed and disabled (the normal state shows the image's own sprite).
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Sprite.h"

namespace OrvelEngine::UI
{
struct UiSpriteState
{
    ORVEL_STRUCT(UiSpriteState)
    ORVEL_DECLARE_FIELD_WITH(highlighted,
                             (.template Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerSelectedName)
                                  .template Attribute<Serialization::FormerlySerializedAsAttribute>(
                                      &OrvelFormerHighlightedName)),
                             managed::Ref<Sprite>);
    ORVEL_DECLARE_FIELD_WITH(pressed,
                             (.template Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerPressedName)),
                             managed::Ref<Sprite>);
    ORVEL_DECLARE_FIELD_WITH(disabled,
                             (.template Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerDisabledName)),
                             managed::Ref<Sprite>);

    static void OrvelFormerSelectedName(System::Object* attribute);
    static void OrvelFormerHighlightedName(System::Object* attribute);
    static void OrvelFormerPressedName(System::Object* attribute);
    static void OrvelFormerDisabledName(System::Object* attribute);

    managed::Ref<Sprite> get_Highlighted() const { return highlighted; }
    ORVEL_EXPOSE(get_Highlighted);
    void set_Highlighted(Sprite* value) { highlighted = value; }
    ORVEL_EXPOSE(set_Highlighted);
    managed::Ref<Sprite> get_Pressed() const { return pressed; }
    ORVEL_EXPOSE(get_Pressed);
    void set_Pressed(Sprite* value) { pressed = value; }
    ORVEL_EXPOSE(set_Pressed);
    managed::Ref<Sprite> get_Disabled() const { return disabled; }
    ORVEL_EXPOSE(get_Disabled);
    void set_Disabled(Sprite* value) { disabled = value; }
    ORVEL_EXPOSE(set_Disabled);
};
} // namespace OrvelEngine::UI
