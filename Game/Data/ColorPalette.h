#pragma once
// ColorPalette: the fixed colours panels read by entry for label colours and gradient pairs (red, green,
// blue, alpha bytes). Entry 4 is fully transparent black; entry 13 is slightly translucent (alpha 225).
// An index outside the table raises the index error.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Color32.h"

class ColorPalette : public System::Object
{
    ORVEL_CLASS(ColorPalette)
public:
    static constexpr int32_t kCount = 23;
    // The money label's gradient pairs (top, bottom) by amount band.
    static constexpr int32_t kMoneySmallTop = 6;
    static constexpr int32_t kMoneySmallBottom = 9;
    static constexpr int32_t kMoneyMiddleTop = 10;
    static constexpr int32_t kMoneyMiddleBottom = 11;
    static constexpr int32_t kMoneyLargeTop = 12;
    static constexpr int32_t kMoneyLargeBottom = 13;

    void Ctor() {}
    // The table, filled on first use and never changed.
    static managed::Array<OrvelEngine::Color32>* get_Values();
    ORVEL_EXPOSE(get_Values);
    static OrvelEngine::Color32 Get(int32_t index) { return (*get_Values())[index]; }
    ORVEL_EXPOSE(Get);
};
