#pragma once
// OrvelEngine.UI.UiNavigation: how a move event leaves a selectable: not at all, by an automatic search along one
// or both axes, or to the four neighbours given explicitly. A value made without settings has mode None (the
// control cannot be reached by moves); Default searches in all four directions.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace OrvelEngine::UI
{
class UiSelectable;

// Bit 0 allows left and right moves, bit 1 up and down moves.
enum class UiNavigationMode : int32_t
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Automatic = 3,
    Explicit = 4,
};
ORVEL_DECLARE_ENUM(UiNavigationMode);

struct UiNavigation
{
    ORVEL_STRUCT(UiNavigation)
    ORVEL_DECLARE_FIELD_WITH(mode, (.template Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerModeName)),
                             UiNavigationMode);
    ORVEL_DECLARE_FIELD_WITH(neighbourUp, (.template Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerUpName)),
                             managed::Ref<UiSelectable>);
    ORVEL_DECLARE_FIELD_WITH(neighbourDown,
                             (.template Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerDownName)),
                             managed::Ref<UiSelectable>);
    ORVEL_DECLARE_FIELD_WITH(neighbourLeft,
                             (.template Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerLeftName)),
                             managed::Ref<UiSelectable>);
    ORVEL_DECLARE_FIELD_WITH(neighbourRight,
                             (.template Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerRightName)),
                             managed::Ref<UiSelectable>);

    static void OrvelFormerModeName(System::Object* attribute);
    static void OrvelFormerUpName(System::Object* attribute);
    static void OrvelFormerDownName(System::Object* attribute);
    static void OrvelFormerLeftName(System::Object* attribute);
    static void OrvelFormerRightName(System::Object* attribute);

    // Automatic, no neighbours.
    ORVEL_DECLARE_STATIC_METHOD(get_Default, UiNavigation());

    UiNavigationMode get_Mode() const { return mode; }
    ORVEL_EXPOSE(get_Mode);
    void set_Mode(UiNavigationMode value) { mode = value; }
    ORVEL_EXPOSE(set_Mode);
    managed::Ref<UiSelectable> get_NeighbourUp() const { return neighbourUp; }
    ORVEL_EXPOSE(get_NeighbourUp);
    void set_NeighbourUp(UiSelectable* value) { neighbourUp = value; }
    ORVEL_EXPOSE(set_NeighbourUp);
    managed::Ref<UiSelectable> get_NeighbourDown() const { return neighbourDown; }
    ORVEL_EXPOSE(get_NeighbourDown);
    void set_NeighbourDown(UiSelectable* value) { neighbourDown = value; }
    ORVEL_EXPOSE(set_NeighbourDown);
    managed::Ref<UiSelectable> get_NeighbourLeft() const { return neighbourLeft; }
    ORVEL_EXPOSE(get_NeighbourLeft);
    void set_NeighbourLeft(UiSelectable* value) { neighbourLeft = value; }
    ORVEL_EXPOSE(set_NeighbourLeft);
    managed::Ref<UiSelectable> get_NeighbourRight() const { return neighbourRight; }
    ORVEL_EXPOSE(get_NeighbourRight);
    void set_NeighbourRight(UiSelectable* value) { neighbourRight = value; }
    ORVEL_EXPOSE(set_NeighbourRight);
};
} // namespace OrvelEngine::UI
