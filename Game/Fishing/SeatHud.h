#pragma once
// SeatHud: the table HUD component that shows a big catch's value next to a seat. This form keeps the last value
// and seat it was given; its seat displays are not part of it.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class SeatHud : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SeatHud)
public:
    ORVEL_DECLARE_FIELD(lastValue, int32_t);
    ORVEL_DECLARE_FIELD(lastSeat, int32_t);

    void Ctor() { lastSeat = -1; }
    ORVEL_DECLARE_METHOD(SetSeat, void(int32_t value, int32_t seat));
};
