#pragma once
// The UI screen's lists and the slider's touch parts: a scroll list at the right edge (a clipped panel whose sample
// script fills it with 20 items, each with a drag relay, and a vertical scroll bar beside it), a text list
// below it, and the slider's knob and colliders with a script reporting its changes.
#include <cstdint>

class SerializedFileWriter;

namespace sampleuilists
{
// Local IDs 820..859 of the main data: script assets, then the objects.
constexpr int32_t kScrollAreaScriptLocalID = 820;
constexpr int32_t kDragRelayScriptLocalID = 821;
constexpr int32_t kTextLogScriptLocalID = 822;
constexpr int32_t kListsScriptLocalID = 823;
constexpr int32_t kSliderReportScriptLocalID = 824;
constexpr int32_t kListObjectLocalID = 825;
constexpr int32_t kListTransformLocalID = 826;
constexpr int32_t kItemObjectLocalID = 830;
constexpr int32_t kBarObjectLocalID = 835;
constexpr int32_t kBarTransformLocalID = 836;
constexpr int32_t kTextListObjectLocalID = 841;
constexpr int32_t kTextListTransformLocalID = 842;
constexpr int32_t kKnobObjectLocalID = 847;
constexpr int32_t kKnobTransformLocalID = 848;
constexpr int32_t kSliderColliderLocalID = 851;
constexpr int32_t kSliderReportLocalID = 852;

// In screen pixels from the top-left of the default phone's screen (one root unit a pixel): the list's clip
// window, its items (the first at the window's top, then one every kItemStep pixels down) and its bar.
constexpr int32_t kListLeft = 590;
constexpr int32_t kListTop = 380;
constexpr int32_t kListWidth = 130;
constexpr int32_t kListHeight = 300;
constexpr int32_t kItemCount = 20;
constexpr int32_t kItemWidth = 110;
constexpr int32_t kItemHeight = 80;
constexpr int32_t kItemStep = 90;
constexpr int32_t kBarLeft = 724;
constexpr int32_t kBarWidth = 20;
// The text list's label box (three lines of 40 pixels, between the level's cube and the squares below) and its
// text colour.
constexpr int32_t kTextListLeft = 440;
constexpr int32_t kTextListTop = 870;
constexpr int32_t kTextListWidth = 280;
constexpr int32_t kTextListHeight = 150;
constexpr int32_t kTextListLineSpacing = 8;
constexpr uint8_t kTextListColor[3] = {120, 255, 120};
// The slider's knob, centred on the fill's end.
constexpr int32_t kKnobWidth = 20;
constexpr int32_t kKnobHeight = 40;

// The lists under the panel's transform (the atlas's "Button" sprite, the sample bitmap font) and the slider's
// parts on the slider object the bars wrote.
void AddListObjects(SerializedFileWriter& file, int32_t panelTransform, int32_t atlas, int32_t bitmapFont);
} // namespace sampleuilists
