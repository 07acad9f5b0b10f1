#include "Tools/SampleBundle/SampleUIBars.h"

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUILists.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleuibars
{
namespace
{
constexpr int32_t kUIBarsGameObjectClass = 1;
constexpr int32_t kUIBarsTransformClass = 4;
constexpr int32_t kUIBarsBehaviourClass = 114;
constexpr int32_t kUIBarsScriptClass = 115;
constexpr int32_t kUIBarsNoObject = 0;
constexpr int32_t kUIBarsBoxColliderClass = 65;

struct UIBarsSprite
{
    float tint;
    int32_t width, depth;
    int32_t kind, fillShape;  // the sprite's kind (1 nine-sliced, 3 filled) and fill shape (0 horizontal)
};

// A sprite of the atlas's "Button", tinted grey by the factor, centred on its object.
std::vector<uint8_t> UIBarsSpriteBody(int32_t gameObject, int32_t script, int32_t atlas, const UIBarsSprite& s)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    sampleuiscene::AddNoAnchors(body);
    body.Float(s.tint).Float(s.tint).Float(s.tint).Float(1.0f);  // colour
    body.Int32(4).Int32(s.width).Int32(kBarHeight).Int32(s.depth); // centre pivot, size, depth
    body.Bool(false).Align().Bool(false).Align();                  // no collider fitting, no culling when clipped
    body.Int32(0).Float(1.0f);                                     // free aspect
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);          // the whole sprite (the bar cuts it)
    body.PPtr(0, atlas).String("Button");
    body.Int32(s.kind).Int32(s.fillShape).Float(1.0f).Bool(false).Align();
    body.Int32(0).Bool(true).Align();                              // no mirror, centre drawn
    for (int i = 0; i < 5; ++i)
        body.Int32(1);                                             // centre and edges stretched
    return body.Bytes();
}

// The fields every bar has: its knob (if any), back and fill widgets, the value from the left, continuous, no
// handlers.
void UIBarsCommonFields(ObjectBodyWriter& body, int32_t back, int32_t fill, float value, int32_t knob = kUIBarsNoObject)
{
    body.PPtr(0, knob).PPtr(0, back).PPtr(0, fill);
    body.Float(value).Int32(0).Int32(0).Int32(0);                  // value, from the left, no steps, no handlers
}

// A slider's older fields, already migrated.
void UIBarsSliderFields(ObjectBodyWriter& body)
{
    body.PPtr(0, kUIBarsNoObject).Float(1.0f).Int32(2).Bool(false).Align();
}

float UIBarsCentreX()
{
    return -sampleuiscene::kScreenWidth * 0.5f + kBarMargin + kBarWidth * 0.5f;
}

float UIBarsCentreY(int32_t row)
{
    return sampleuiscene::kScreenHeight * 0.5f - static_cast<float>(kBarsTop + row * kBarGap);
}
} // namespace

std::vector<uint8_t> BarSpriteBody(int32_t gameObject, int32_t spriteScript, int32_t atlas, float tint, int32_t width,
                                   int32_t depth)
{
    return UIBarsSpriteBody(gameObject, spriteScript, atlas, {tint, width, depth, 1, 0});
}

std::vector<uint8_t> KnoblessSliderBody(int32_t gameObject, int32_t back, int32_t fill, float value)
{
    ObjectBodyWriter slider;
    samplesprites::AddBehaviourHeader(slider, gameObject, kSliderScriptLocalID);
    UIBarsCommonFields(slider, back, fill, value);
    UIBarsSliderFields(slider);
    return slider.Bytes();
}

void AddBarObjects(SerializedFileWriter& file, int32_t panelTransform, int32_t atlas, int32_t spriteScript)
{
    file.AddObject(kProgressBarScriptLocalID, kUIBarsScriptClass, sampleuiscene::UISceneScriptBody("PexaProgressBar"));
    file.AddObject(kSliderScriptLocalID, kUIBarsScriptClass, sampleuiscene::UISceneScriptBody("PexaSlider"));
    file.AddObject(kScrollBarScriptLocalID, kUIBarsScriptClass, sampleuiscene::UISceneScriptBody("PexaScrollBar"));
    const int32_t id = kFirstObjectLocalID;
    const float x = UIBarsCentreX();

    // "Progress" (643..646): a filled sprite and the bar on one object.
    file.AddObject(id + 0, kUIBarsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Progress", {{kUIBarsTransformClass, id + 1},
                                                                    {kUIBarsBehaviourClass, id + 2},
                                                                    {kUIBarsBehaviourClass, id + 3}}));
    file.AddObject(id + 1, kUIBarsTransformClass, TransformBody(id + 0, {}, panelTransform, x, UIBarsCentreY(0)));
    file.AddObject(id + 2, kUIBarsBehaviourClass, UIBarsSpriteBody(id + 0, spriteScript, atlas, {1.0f, kBarWidth, 10, 3, 0}));
    {
        ObjectBodyWriter bar;
        samplesprites::AddBehaviourHeader(bar, id + 0, kProgressBarScriptLocalID);
        UIBarsCommonFields(bar, kUIBarsNoObject, id + 2, kProgressValue);
        file.AddObject(id + 3, kUIBarsBehaviourClass, bar.Bytes());
    }

    // "Slider" (647..650) with its grey back, and its "Fill" child (651..653) cut to the value.
    // Touches reach it through its collider and its knob's (with the lists).
    file.AddObject(id + 4, kUIBarsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Slider", {{kUIBarsTransformClass, id + 5},
                                                                  {kUIBarsBehaviourClass, id + 6},
                                                                  {kUIBarsBehaviourClass, id + 7},
                                                                  {kUIBarsBoxColliderClass, sampleuilists::kSliderColliderLocalID},
                                                                  {kUIBarsBehaviourClass, sampleuilists::kSliderReportLocalID}}));
    file.AddObject(id + 5, kUIBarsTransformClass,
                   TransformBody(id + 4, {id + 9, sampleuilists::kKnobTransformLocalID}, panelTransform, x, UIBarsCentreY(1)));
    file.AddObject(id + 6, kUIBarsBehaviourClass,
                   UIBarsSpriteBody(id + 4, spriteScript, atlas, {kBackTint, kBarWidth, 10, 1, 0}));
    {
        ObjectBodyWriter slider;
        samplesprites::AddBehaviourHeader(slider, id + 4, kSliderScriptLocalID);
        UIBarsCommonFields(slider, id + 6, id + 10, kSliderValue, sampleuilists::kKnobTransformLocalID);
        UIBarsSliderFields(slider);
        file.AddObject(id + 7, kUIBarsBehaviourClass, slider.Bytes());
    }
    file.AddObject(id + 8, kUIBarsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Fill", {{kUIBarsTransformClass, id + 9}, {kUIBarsBehaviourClass, id + 10}}));
    file.AddObject(id + 9, kUIBarsTransformClass, TransformBody(id + 8, {}, id + 5));
    file.AddObject(id + 10, kUIBarsBehaviourClass, UIBarsSpriteBody(id + 8, spriteScript, atlas, {1.0f, kBarWidth, 11, 1, 0}));

    // "Scroll Bar" (654..656), its track drawn by nothing, and its "Handle" child (657..659).
    file.AddObject(id + 11, kUIBarsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Scroll Bar", {{kUIBarsTransformClass, id + 12}, {kUIBarsBehaviourClass, id + 13}}));
    file.AddObject(id + 12, kUIBarsTransformClass, TransformBody(id + 11, {id + 15}, panelTransform, x, UIBarsCentreY(2)));
    {
        ObjectBodyWriter scroll;
        samplesprites::AddBehaviourHeader(scroll, id + 11, kScrollBarScriptLocalID);
        UIBarsCommonFields(scroll, kUIBarsNoObject, id + 16, kScrollValue);
        UIBarsSliderFields(scroll);
        scroll.Float(kScrollHandleSize).Float(0.0f).Int32(2);       // handle size, older value and direction
        file.AddObject(id + 13, kUIBarsBehaviourClass, scroll.Bytes());
    }
    file.AddObject(id + 14, kUIBarsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Handle", {{kUIBarsTransformClass, id + 15}, {kUIBarsBehaviourClass, id + 16}}));
    file.AddObject(id + 15, kUIBarsTransformClass, TransformBody(id + 14, {}, id + 12));
    file.AddObject(id + 16, kUIBarsBehaviourClass, UIBarsSpriteBody(id + 14, spriteScript, atlas, {1.0f, kBarWidth, 12, 1, 0}));
}
} // namespace sampleuibars
