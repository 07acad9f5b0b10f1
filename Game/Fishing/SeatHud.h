#pragma once
// SeatHud: the table HUD component that shows a big catch's value next to the seat that made it. Each of the four
// seats has two displays, a wheel and a value pop-up; a value shows on the display the seat has on the drawn table
// (turned when the local player sits on the far side) and stays six seconds. While either display of that place is
// shown, new values for it are dropped.
#include <cstdint>
#include "Game/Fishing/SeatEffects.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class SeatHud : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SeatHud)
public:
    // Made by the constructor, filled when the HUD wakes: never read from the level.
    ORVEL_DECLARE_FIELD_WITH(wheelEffects, (.NotSerialized()), managed::Ref<managed::Array<SeatWheelEffect>>);
    ORVEL_DECLARE_FIELD_WITH(valuePopups, (.NotSerialized()), managed::Ref<managed::Array<SeatValuePopup>>);
    ORVEL_DECLARE_FIELD(anchorX, float);
    ORVEL_DECLARE_FIELD(anchorY, float);
    ORVEL_DECLARE_FIELD(anchorZ, float);
    ORVEL_DECLARE_FIELD(placedY, int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    // A seat outside 0..3 is logged and changes nothing.
    ORVEL_DECLARE_METHOD(SetSeat, void(int64_t value, int32_t seat));
    // The display that shows the seat for the local seat, and its offset from the seat's cannon.
    ORVEL_DECLARE_STATIC_METHOD(DisplayOf, int32_t(int32_t seat, int32_t localSeat));
    ORVEL_DECLARE_STATIC_METHOD(OffsetOf, float(int32_t seat, int32_t localSeat));
};
