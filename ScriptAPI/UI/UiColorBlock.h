#pragma once
// OrvelEngine.UI.UiColorBlock: the four state colours a selectable tints its graphic with, the multiplier they
// are scaled by and the fade time of the cross-fade. A block made without values is all zero; DefaultColorBlock
// gives the usual greys.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace OrvelEngine::UI
{
struct UiColorBlock
{
    ORVEL_STRUCT(UiColorBlock)
    ORVEL_DECLARE_FIELD(normalColor, Color);
    ORVEL_DECLARE_FIELD_WITH(highlightedColor,
                             (.template Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerHighlightName)),
                             Color);
    ORVEL_DECLARE_FIELD(pressedColor, Color);
    ORVEL_DECLARE_FIELD(disabledColor, Color);
    ORVEL_DECLARE_FIELD(tintMultiplier, float);  // edited within 1 to 5
    ORVEL_DECLARE_FIELD(fadeDuration, float);    // seconds

    static void OrvelFormerHighlightName(System::Object* attribute);

    // A new block each time: white, 245, 200 and 200 with alpha 128 (of 255), multiplier 1, fade 0.1 s.
    ORVEL_DECLARE_STATIC_METHOD(get_DefaultColorBlock, UiColorBlock());

    Color get_normalColor() const { return normalColor; }
    ORVEL_EXPOSE(get_normalColor);
    void set_normalColor(Color value) { normalColor = value; }
    ORVEL_EXPOSE(set_normalColor);
    Color get_highlightedColor() const { return highlightedColor; }
    ORVEL_EXPOSE(get_highlightedColor);
    void set_highlightedColor(Color value) { highlightedColor = value; }
    ORVEL_EXPOSE(set_highlightedColor);
    Color get_pressedColor() const { return pressedColor; }
    ORVEL_EXPOSE(get_pressedColor);
    void set_pressedColor(Color value) { pressedColor = value; }
    ORVEL_EXPOSE(set_pressedColor);
    Color get_disabledColor() const { return disabledColor; }
    ORVEL_EXPOSE(get_disabledColor);
    void set_disabledColor(Color value) { disabledColor = value; }
    ORVEL_EXPOSE(set_disabledColor);
    float get_tintMultiplier() const { return tintMultiplier; }
    ORVEL_EXPOSE(get_tintMultiplier);
    void set_tintMultiplier(float value) { tintMultiplier = value; }
    ORVEL_EXPOSE(set_tintMultiplier);
    float get_fadeDuration() const { return fadeDuration; }
    ORVEL_EXPOSE(get_fadeDuration);
    void set_fadeDuration(float value) { fadeDuration = value; }
    ORVEL_EXPOSE(set_fadeDuration);
};
} // namespace OrvelEngine::UI
