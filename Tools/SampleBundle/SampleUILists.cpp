#include "Tools/SampleBundle/SampleUILists.h"

#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIBars.h"
#include "Tools/SampleBundle/SampleUILabels.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleuilists
{
namespace
{
constexpr int32_t kUIListsGameObjectClass = 1;
constexpr int32_t kUIListsTransformClass = 4;
constexpr int32_t kUIListsBoxColliderClass = 65;
constexpr int32_t kUIListsBehaviourClass = 114;
constexpr int32_t kUIListsScriptClass = 115;
constexpr int32_t kUIListsAlphaEdgeClip = 2;

// Root units of a point given in screen pixels from the top-left (the root's origin is the screen's centre).
float UIListsRootX(float x)
{
    return x - sampleuiscene::kScreenWidth * 0.5f;
}

float UIListsRootY(float y)
{
    return sampleuiscene::kScreenHeight * 0.5f - y;
}

// Vertical, coasting and springing back, content kept inside, the first drag measured where it starts, rubber
// band, the wheel and momentum at their defaults, the bar always shown, the content's top-left shown first.
std::vector<uint8_t> UIListsScrollAreaBody(int32_t gameObject, int32_t verticalBar)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kScrollAreaScriptLocalID);
    body.Int32(1).Int32(2);                                       // vertical, coast and spring
    for (bool flag : {true, false, true, true})                  // keep inside, lock when fits, defer, rubber band
        body.Bool(flag).Align();
    body.Float(0.25f).Float(35.0f);                               // wheel factor, inertia
    body.PPtr(0, 0).PPtr(0, verticalBar);                         // horizontal and vertical bars
    body.Int32(0).Float(1.0f).Float(0.0f).Int32(0);               // always shown, axis weights, top-left anchor
    body.Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f); // no older axes or anchor
    return body.Bytes();
}

// The sample script that fills the list from its first item and the text list with lines.
std::vector<uint8_t> UIListsFillerBody(int32_t gameObject, int32_t item, int32_t textLog)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kListsScriptLocalID);
    body.PPtr(0, item).Int32(kItemCount).Float(static_cast<float>(kItemStep)).PPtr(0, textLog);
    return body.Bytes();
}

// A scroll bar whose handle (the fill) slides down from the top; it starts at the top with a full handle.
std::vector<uint8_t> UIListsBarBody(int32_t gameObject, int32_t handle)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, sampleuibars::kScrollBarScriptLocalID);
    body.PPtr(0, 0).PPtr(0, 0).PPtr(0, handle);                   // no knob or back, the handle
    body.Float(0.0f).Int32(3).Int32(0).Int32(0);                  // value, from the top, no steps, no handlers
    body.PPtr(0, 0).Float(1.0f).Int32(2).Bool(false).Align();     // older slider fields, migrated
    body.Float(1.0f).Float(0.0f).Int32(2);                        // handle size, older value and direction
    return body.Bytes();
}

std::vector<uint8_t> UIListsTextLogBody(int32_t gameObject, int32_t label)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kTextLogScriptLocalID);
    body.PPtr(0, label).PPtr(0, 0).Int32(0).Int32(50);            // its label, no bar, top-aligned, 50 paragraphs
    return body.Bytes();
}

std::vector<uint8_t> UIListsRelayBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kDragRelayScriptLocalID);
    body.PPtr(0, 0).PPtr(0, 0);                                   // the scroll view above it, found at start
    return body.Bytes();
}

std::vector<uint8_t> UIListsSliderReportBody()
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, sampleuibars::kSliderObjectLocalID, kSliderReportScriptLocalID);
    return body.Bytes();
}
} // namespace

void AddListObjects(SerializedFileWriter& file, int32_t panelTransform, int32_t atlas, int32_t bitmapFont)
{
    file.AddObject(kScrollAreaScriptLocalID, kUIListsScriptClass, sampleuiscene::UISceneScriptBody("PexaScrollArea"));
    file.AddObject(kDragRelayScriptLocalID, kUIListsScriptClass, sampleuiscene::UISceneScriptBody("PexaDragScrollView"));
    file.AddObject(kTextLogScriptLocalID, kUIListsScriptClass, sampleuiscene::UISceneScriptBody("PexaScrollingTextLog"));
    file.AddObject(kListsScriptLocalID, kUIListsScriptClass, sampleuiscene::UISceneScriptBody("SampleUILists"));
    file.AddObject(kSliderReportScriptLocalID, kUIListsScriptClass, sampleuiscene::UISceneScriptBody("SampleSliderReport"));

    // "Scroll List" (825..829) at the window's centre: its clipped panel, scroll view and filler.
    const int32_t list = kListObjectLocalID;
    file.AddObject(list, kUIListsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Scroll List", {{kUIListsTransformClass, list + 1},
                                                                       {kUIListsBehaviourClass, list + 2},
                                                                       {kUIListsBehaviourClass, list + 3},
                                                                       {kUIListsBehaviourClass, list + 4}}));
    const float listX = UIListsRootX(kListLeft + kListWidth * 0.5f), listY = UIListsRootY(kListTop + kListHeight * 0.5f);
    file.AddObject(list + 1, kUIListsTransformClass, TransformBody(list, {kItemObjectLocalID + 1}, panelTransform, listX, listY));
    file.AddObject(list + 2, kUIListsBehaviourClass,
                   sampleuiscene::UISceneClippedPanelBody(list, kUIListsAlphaEdgeClip, kListWidth, kListHeight, 1));
    file.AddObject(list + 3, kUIListsBehaviourClass, UIListsScrollAreaBody(list, kBarObjectLocalID + 2));
    file.AddObject(list + 4, kUIListsBehaviourClass, UIListsFillerBody(list, kItemObjectLocalID, kTextListObjectLocalID + 2));

    // "List Item 0" (830..834) at the window's top: a sprite, its collider and a drag relay; the filler copies it.
    const int32_t item = kItemObjectLocalID;
    file.AddObject(item, kUIListsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("List Item 0", {{kUIListsTransformClass, item + 1},
                                                                       {kUIListsBehaviourClass, item + 2},
                                                                       {kUIListsBoxColliderClass, item + 3},
                                                                       {kUIListsBehaviourClass, item + 4}}));
    file.AddObject(item + 1, kUIListsTransformClass,
                   TransformBody(item, {}, list + 1, 0.0f, kListHeight * 0.5f - kItemHeight * 0.5f));
    file.AddObject(item + 2, kUIListsBehaviourClass,
                   sampleuiscene::UISceneSpriteBody(item, atlas, {"Button", kItemWidth, kItemHeight, 0, {1.0f, 1.0f, 1.0f}, true}));
    file.AddObject(item + 3, kUIListsBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(item, kItemWidth, kItemHeight));
    file.AddObject(item + 4, kUIListsBehaviourClass, UIListsRelayBody(item));

    // "List Bar" (835..837) beside the window, and its "List Handle" (838..840) along the whole track.
    const int32_t bar = kBarObjectLocalID;
    file.AddObject(bar, kUIListsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("List Bar", {{kUIListsTransformClass, bar + 1},
                                                                    {kUIListsBehaviourClass, bar + 2}}));
    file.AddObject(bar + 1, kUIListsTransformClass,
                   TransformBody(bar, {bar + 4}, panelTransform, UIListsRootX(kBarLeft + kBarWidth * 0.5f), listY));
    file.AddObject(bar + 2, kUIListsBehaviourClass, UIListsBarBody(bar, bar + 5));
    file.AddObject(bar + 3, kUIListsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("List Handle", {{kUIListsTransformClass, bar + 4},
                                                                       {kUIListsBehaviourClass, bar + 5}}));
    file.AddObject(bar + 4, kUIListsTransformClass, TransformBody(bar + 3, {}, bar + 1));
    file.AddObject(bar + 5, kUIListsBehaviourClass,
                   sampleuiscene::UISceneSpriteBody(bar + 3, atlas, {"Button", kBarWidth, kListHeight, 12, {1.0f, 1.0f, 1.0f}, true}));

    // "Text List" (841..843) and its "Text List Label" (844..846) from the box's top-left corner.
    const int32_t log = kTextListObjectLocalID;
    file.AddObject(log, kUIListsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Text List", {{kUIListsTransformClass, log + 1},
                                                                     {kUIListsBehaviourClass, log + 2}}));
    file.AddObject(log + 1, kUIListsTransformClass,
                   TransformBody(log, {log + 4}, panelTransform, UIListsRootX(kTextListLeft), UIListsRootY(kTextListTop)));
    file.AddObject(log + 2, kUIListsBehaviourClass, UIListsTextLogBody(log, log + 5));
    file.AddObject(log + 3, kUIListsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Text List Label", {{kUIListsTransformClass, log + 4},
                                                                           {kUIListsBehaviourClass, log + 5}}));
    file.AddObject(log + 4, kUIListsTransformClass, TransformBody(log + 3, {}, log + 1));
    file.AddObject(log + 5, kUIListsBehaviourClass,
                   sampleuilabels::TextLabelBody(log + 3, "", kTextListWidth, kTextListHeight, kTextListColor,
                                                 kTextListLineSpacing, bitmapFont));

    // The slider's "Knob" (847..850), placed by the slider at its fill's end, then the slider object's collider
    // and its change report.
    const int32_t knob = kKnobObjectLocalID;
    file.AddObject(knob, kUIListsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Knob", {{kUIListsTransformClass, knob + 1},
                                                                {kUIListsBehaviourClass, knob + 2},
                                                                {kUIListsBoxColliderClass, knob + 3}}));
    file.AddObject(knob + 1, kUIListsTransformClass, TransformBody(knob, {}, sampleuibars::kSliderTransformLocalID));
    file.AddObject(knob + 2, kUIListsBehaviourClass,
                   sampleuiscene::UISceneSpriteBody(knob, atlas, {"Button", kKnobWidth, kKnobHeight, 13, {1.0f, 1.0f, 1.0f}, true}));
    file.AddObject(knob + 3, kUIListsBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(knob, kKnobWidth, kKnobHeight));
    file.AddObject(kSliderColliderLocalID, kUIListsBoxColliderClass,
                   sampleuiscene::UISceneBoxColliderBody(sampleuibars::kSliderObjectLocalID, sampleuibars::kBarWidth,
                                                         sampleuibars::kBarHeight));
    file.AddObject(kSliderReportLocalID, kUIListsBehaviourClass, UIListsSliderReportBody());
}
} // namespace sampleuilists
