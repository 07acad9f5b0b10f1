#pragma once
// A slider whose fill widget is a handle of length handleSize sliding along the track; scroll views drive it
// and follow it.
#include "Toolkits/UI/PexaSlider.h"

class PexaScrollBar : public PexaSlider
{
    ORVEL_CLASS(PexaScrollBar)
public:
    ORVEL_DECLARE_FIELD(handleSize, float);
    ORVEL_DECLARE_FIELD(legacyScroll, float);
    ORVEL_DECLARE_FIELD(legacyBarDirection, PexaLegacyDirection);

    void Ctor();

    ORVEL_OVERRIDE(MigrateLegacy, void());
    ORVEL_OVERRIDE(AfterStart, void());
    ORVEL_OVERRIDE(ValueAtLocalPoint, float(Vector2 localPoint));
    ORVEL_OVERRIDE(Refresh, void());

    float get_handleSize() { return handleSize; }
    ORVEL_EXPOSE(get_handleSize);
    ORVEL_DECLARE_METHOD(set_handleSize, void(float value));

    // The older name of the value.
    float get_scrollValue() { return get_value(); }
    ORVEL_EXPOSE(get_scrollValue);
    void set_scrollValue(float value) { set_value(value); }
    ORVEL_EXPOSE(set_scrollValue);
};
