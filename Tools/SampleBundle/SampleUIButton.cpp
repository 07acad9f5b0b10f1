#include "Tools/SampleBundle/SampleUIButton.h"

#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleuibutton
{
namespace
{
constexpr int32_t kUIButtonTransformClass = 4;
constexpr int32_t kUIButtonBehaviourClass = 114;
constexpr int32_t kUIButtonScriptClass = 115;
constexpr int32_t kUIButtonBoxColliderClass = 65;

// The button's collider covers its sprite (enabled: the button is interactive).
std::vector<uint8_t> UIButtonColliderBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Bool(false).Bool(true).Align(); // no material, not a trigger, enabled
    body.Float(float(kTintedWidth)).Float(float(kTintedHeight)).Float(1.0f).Float(0.0f).Float(0.0f).Float(0.0f);
    return body.Bytes();
}

void UIButtonColour(ObjectBodyWriter& body, float r, float g, float b)
{
    body.Float(r).Float(g).Float(b).Float(1.0f);
}

// Back and forth between scale 1 and kPulseScale, eased at both ends, on the toolkit's clock.
std::vector<uint8_t> UIButtonPulseBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kScaleTweenScriptLocalID);
    body.Int32(3).Int32(2);                                      // slow at both ends, back and forth
    body.Int32(2);                                               // shape curve: the straight line (0, 0) to (1, 1)
    body.Float(0.0f).Float(0.0f).Float(0.0f).Float(1.0f);
    body.Float(1.0f).Float(1.0f).Float(1.0f).Float(0.0f);
    body.Int32(2).Int32(2);                                      // clamped before and after
    body.Bool(true).Align();                                     // real time
    body.Float(0.0f).Float(kPulseSeconds);                       // no delay, seconds a pass
    body.Bool(false).Align().Int32(0);                           // plain easing, group 0
    body.Int32(0).PPtr(0, 0).String("");                         // no finished handlers, no notification
    body.Float(1.0f).Float(1.0f).Float(1.0f);                    // from
    body.Float(kPulseScale).Float(kPulseScale).Float(1.0f);      // to
    body.Bool(false).Align();                                    // no table
    return body.Bytes();
}
} // namespace

std::vector<uint8_t> ButtonBody(int32_t gameObject, const ButtonLook& look, const std::vector<ButtonAction>& onClick)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kButtonScriptLocalID);
    body.PPtr(0, 0);                                             // tint target: the button itself
    UIButtonColour(body, look.hover[0], look.hover[1], look.hover[2]);
    UIButtonColour(body, look.pressed[0], look.pressed[1], look.pressed[2]);
    UIButtonColour(body, 0.5f, 0.5f, 0.5f);                      // disabled
    body.Float(0.2f);                                            // tint seconds
    body.Bool(false).Align();                                    // no highlight on drag
    body.String(look.hoverSprite).String("").String(look.pressedSprite).String("").String("").String(""); // per state
    body.Bool(false).Align();                                    // no pixel snapping
    body.Int32(static_cast<int32_t>(onClick.size()));            // click handlers: behaviour, method, not once
    for (const ButtonAction& action : onClick)
        body.PPtr(0, action.behaviour).String(action.method).Bool(false).Align();
    body.String("").String("").String("");                       // idle sprites (captured), no child sprite
    return body.Bytes();
}

void AddButtonScript(SerializedFileWriter& file)
{
    file.AddObject(kButtonScriptLocalID, kUIButtonScriptClass, sampleuiscene::UISceneScriptBody("PexaButton"));
}

void AddButtonObjects(SerializedFileWriter& file, int32_t panelTransform, int32_t atlasLocalID)
{
    using sampleuiscene::UISceneGameObjectBody;
    using sampleuiscene::UISceneSpriteBody;
    AddButtonScript(file);
    file.AddObject(kScaleTweenScriptLocalID, kUIButtonScriptClass, sampleuiscene::UISceneScriptBody("PexaTweenScale"));
    // Positions in the panel, whose origin is the screen's centre (y up).
    const float halfWidth = sampleuiscene::kScreenWidth * 0.5f;
    const float halfHeight = sampleuiscene::kScreenHeight * 0.5f;
    // "Tinted Button" (682..686).
    const int32_t b = 682;
    file.AddObject(b + 0, 1,
                   UISceneGameObjectBody("Tinted Button", {{kUIButtonTransformClass, b + 1},
                                                           {kUIButtonBehaviourClass, b + 2},
                                                           {kUIButtonBoxColliderClass, b + 3},
                                                           {kUIButtonBehaviourClass, b + 4}}));
    file.AddObject(b + 1, kUIButtonTransformClass,
                   TransformBody(b + 0, {}, panelTransform, -halfWidth + kTintedLeft + kTintedWidth * 0.5f,
                                 halfHeight - kTintedTop - kTintedHeight * 0.5f));
    file.AddObject(b + 2, kUIButtonBehaviourClass,
                   UISceneSpriteBody(b + 0, atlasLocalID, {"Button", kTintedWidth, kTintedHeight, 1, {kTint[0], kTint[1], kTint[2]}, true}));
    file.AddObject(b + 3, kUIButtonBoxColliderClass, UIButtonColliderBody(b + 0));
    // Tints its own sprite; idle "Button", hovered and pressed "Frame"; no click handlers.
    const ButtonLook look = {{225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f},
                             {183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f}, "Frame", "Frame"};
    file.AddObject(b + 4, kUIButtonBehaviourClass, ButtonBody(b + 0, look, {}));
    // "Pulse" (687..690).
    const int32_t p = 687;
    file.AddObject(p + 0, 1,
                   UISceneGameObjectBody("Pulse", {{kUIButtonTransformClass, p + 1},
                                                   {kUIButtonBehaviourClass, p + 2},
                                                   {kUIButtonBehaviourClass, p + 3}}));
    file.AddObject(p + 1, kUIButtonTransformClass,
                   TransformBody(p + 0, {}, panelTransform, -halfWidth + kPulseCentreX, halfHeight - kPulseCentreY));
    file.AddObject(p + 2, kUIButtonBehaviourClass,
                   UISceneSpriteBody(p + 0, atlasLocalID, {"Smile", kPulseSize, kPulseSize, 2, {1.0f, 1.0f, 1.0f}, false}));
    file.AddObject(p + 3, kUIButtonBehaviourClass, UIButtonPulseBody(p + 0));
}
} // namespace sampleuibutton
