#include "Tools/SampleBundle/SampleGUIDemo.h"

#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleguidemo
{
namespace
{
constexpr int32_t kGUIGameObjectClass = 1;
constexpr int32_t kGUITransformClass = 4;
constexpr int32_t kGUICameraClass = 20;
constexpr int32_t kGUITextureClass = 28;
constexpr int32_t kGUILayerClass = 92;
constexpr int32_t kGUITextureElementClass = 131;
constexpr int32_t kGUITextClass = 132;
constexpr int32_t kGUIBehaviourClass = 114;
constexpr int32_t kGUIScriptClass = 115;
// Text anchors.
constexpr int16_t kUpperCentre = 1;
constexpr int16_t kMiddleCentre = 4;

// Local IDs of the level, ascending through the file.
enum : int32_t
{
    kCameraObject = 2650, kCameraTransform, kCamera, kLayer,
    kTitleObject, kTitleTransform, kTitle,
    kPanelObject, kPanelTransform, kPanel,
    kBadgeObject, kBadgeTransform, kBadge,
    kTagObject, kTagTransform, kTag,
    kPanelTexture, kBadgeTexture,
};
// The two immediate-mode GUI receivers, A joining before B, and their script.
enum : int32_t
{
    kReceiverAObject = 3200, kReceiverATransform, kReceiverA,
    kReceiverBObject, kReceiverBTransform, kReceiverB,
    kReceiverScript,
};
// The tap counter on the panel: its text over the panel's centre (on layer 2, so taps reach the panel beneath),
// its behaviour and script.
enum : int32_t
{
    kTapsObject = 3600, kTapsTransform, kTaps,
    kPanelTapCounter, kTapCounterScript,
};
// The immediate-mode controls (a box, the count, "Add", "Hold" and a slider), joining the GUI after the receivers.
enum : int32_t
{
    kControlsObject = 4120, kControlsTransform, kControls,
    kControlsScript,
};

std::vector<uint8_t> ReceiverBody(int32_t gameObject, int32_t script)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    return body.Bytes();
}

// A GUI element's place: (x, y) in the camera's view, z the drawing order, scale 0 so the inset alone sizes it.
std::vector<uint8_t> GUIPlaceBody(int32_t gameObject, float x, float y, float z)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(x).Float(y).Float(z);
    body.Float(0).Float(0).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

std::vector<uint8_t> GUIGameObjectOnLayer(const char* name, int32_t transform, int32_t classID, int32_t component,
                                          uint32_t layer)
{
    ObjectBodyWriter body;
    body.Int32(2).Int32(kGUITransformClass).PPtr(0, transform).Int32(classID).PPtr(0, component);
    body.UInt32Value(layer).String(name).Int16(0).Bool(true);
    return body.Bytes();
}

// An orthographic camera over the whole screen clearing to a dark slate, rendering every layer.
std::vector<uint8_t> GUICameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2).Float(kClearColor[0]).Float(kClearColor[1]).Float(kClearColor[2]).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(true).Align();
    body.Float(5.0f).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

std::vector<uint8_t> EnabledBehaviourBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    return body.Bytes();
}

// A text in the built-in font: the anchor, centred lines, white, pixel-correct, rich text.
std::vector<uint8_t> TextBody(int32_t gameObject, const char* text, int16_t anchor, float offsetY, int32_t fontSize)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.String(text).Align();
    body.Int16(anchor).Int16(1);
    body.Float(0.0f).Float(offsetY);
    body.Float(1.0f).Float(4.0f);
    body.PPtr(0, 0).PPtr(0, 0);
    body.Int32(fontSize).Int32(0);
    body.UInt32Value(0xFFFFFFFFu);
    body.Bool(true).Bool(true).Align();
    return body.Bytes();
}

// The neutral tint (0.5 grey) draws the picture as it is.
std::vector<uint8_t> PictureBody(int32_t gameObject, int32_t texture, float x, float y, float width, float height,
                                 int32_t border)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.PPtr(0, texture);
    body.Float(0.5f).Float(0.5f).Float(0.5f).Float(0.5f);
    body.Float(x).Float(y).Float(width).Float(height);
    body.Int32(border).Int32(border).Int32(border).Int32(border);
    return body.Bytes();
}

void PutPixel(std::vector<uint8_t>& pixels, int index, const uint8_t rgb[3])
{
    pixels[size_t(index) * 4] = rgb[0];
    pixels[size_t(index) * 4 + 1] = rgb[1];
    pixels[size_t(index) * 4 + 2] = rgb[2];
    pixels[size_t(index) * 4 + 3] = 255;
}

// A 32 x 32 panel: an 8-pixel gold frame around a blue fill.
std::vector<uint8_t> PanelTextureBody()
{
    const int size = kPanelTextureSize;
    std::vector<uint8_t> pixels(size_t(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const bool frame = x < kPanelBorder || y < kPanelBorder || x >= size - kPanelBorder || y >= size - kPanelBorder;
            PutPixel(pixels, y * size + x, frame ? kFrameColor : kFillColor);
        }
    return RgbaTextureBody("GUI Panel", size, size, pixels, true);
}

std::vector<uint8_t> BadgeTextureBody()
{
    std::vector<uint8_t> pixels(16 * 16 * 4);
    for (int i = 0; i < 16 * 16; ++i)
        PutPixel(pixels, i, kBadgeColor);
    return RgbaTextureBody("GUI Badge", 16, 16, pixels, true);
}
} // namespace

bool WriteGUIDemoLevel(const std::string& path)
{
    const std::vector<uint8_t> panelTexture = PanelTextureBody();
    const std::vector<uint8_t> badgeTexture = BadgeTextureBody();
    if (panelTexture.empty() || badgeTexture.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(kCameraObject, kGUIGameObjectClass,
                   samplesprites::GameObjectBodyWith(
                       "GUI Camera", {{kGUITransformClass, kCameraTransform}, {kGUICameraClass, kCamera},
                                      {kGUILayerClass, kLayer}}));
    file.AddObject(kCameraTransform, kGUITransformClass, samplesprites::PlacedTransformBody(kCameraObject, 0, 0, -10));
    file.AddObject(kCamera, kGUICameraClass, GUICameraBody(kCameraObject));
    file.AddObject(kLayer, kGUILayerClass, EnabledBehaviourBody(kCameraObject));
    file.AddObject(kTitleObject, kGUIGameObjectClass,
                   GUIGameObjectOnLayer("Title", kTitleTransform, kGUITextClass, kTitle, 0));
    file.AddObject(kTitleTransform, kGUITransformClass, GUIPlaceBody(kTitleObject, 0.5f, 1.0f, 0.0f));
    file.AddObject(kTitle, kGUITextClass, TextBody(kTitleObject, "Orvel GUI", kUpperCentre, kTitleOffsetY, kTitleFontSize));
    file.AddObject(kPanelObject, kGUIGameObjectClass,
                   samplesprites::GameObjectBodyWith("Panel", {{kGUITransformClass, kPanelTransform},
                                                               {kGUITextureElementClass, kPanel},
                                                               {kGUIBehaviourClass, kPanelTapCounter}}));
    file.AddObject(kPanelTransform, kGUITransformClass, GUIPlaceBody(kPanelObject, 0.5f, 0.5f, 1.0f));
    file.AddObject(kPanel, kGUITextureElementClass,
                   PictureBody(kPanelObject, kPanelTexture, -kPanelWidth / 2, -kPanelHeight / 2, kPanelWidth,
                               kPanelHeight, kPanelBorder));
    file.AddObject(kBadgeObject, kGUIGameObjectClass,
                   GUIGameObjectOnLayer("Badge", kBadgeTransform, kGUITextureElementClass, kBadge, 0));
    file.AddObject(kBadgeTransform, kGUITransformClass, GUIPlaceBody(kBadgeObject, 0.5f, 0.5f, 2.0f));
    file.AddObject(kBadge, kGUITextureElementClass,
                   PictureBody(kBadgeObject, kBadgeTexture, kPanelWidth / 2 - kBadgeOverlap,
                               kPanelHeight / 2 - kBadgeOverlap, kBadgeSize, kBadgeSize, 0));
    file.AddObject(kTagObject, kGUIGameObjectClass,
                   GUIGameObjectOnLayer("Layer Two Tag", kTagTransform, kGUITextureElementClass, kTag, 2));
    file.AddObject(kTagTransform, kGUITransformClass, GUIPlaceBody(kTagObject, 0.1f, 0.15f, 0.0f));
    file.AddObject(kTag, kGUITextureElementClass, PictureBody(kTagObject, kBadgeTexture, -12, -12, 24, 24, 0));
    file.AddObject(kPanelTexture, kGUITextureClass, panelTexture);
    file.AddObject(kBadgeTexture, kGUITextureClass, badgeTexture);
    const int32_t receivers[2][3] = {{kReceiverAObject, kReceiverATransform, kReceiverA},
                                     {kReceiverBObject, kReceiverBTransform, kReceiverB}};
    const char* const names[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i)
    {
        const int32_t object = receivers[i][0], transform = receivers[i][1], behaviour = receivers[i][2];
        file.AddObject(object, kGUIGameObjectClass,
                       samplesprites::GameObjectBodyWith(
                           names[i], {{kGUITransformClass, transform}, {kGUIBehaviourClass, behaviour}}));
        file.AddObject(transform, kGUITransformClass, samplesprites::PlacedTransformBody(object, 0, 0, 0));
        file.AddObject(behaviour, kGUIBehaviourClass, ReceiverBody(object, kReceiverScript));
    }
    file.AddObject(kReceiverScript, kGUIScriptClass, sampleuiscene::UISceneScriptBody("SampleGUIReceiver"));
    file.AddObject(kTapsObject, kGUIGameObjectClass, GUIGameObjectOnLayer("Taps", kTapsTransform, kGUITextClass, kTaps, 2));
    file.AddObject(kTapsTransform, kGUITransformClass, GUIPlaceBody(kTapsObject, 0.5f, 0.5f, 3.0f));
    file.AddObject(kTaps, kGUITextClass, TextBody(kTapsObject, "Taps: 0", kMiddleCentre, 0.0f, kTapsFontSize));
    file.AddObject(kPanelTapCounter, kGUIBehaviourClass, ReceiverBody(kPanelObject, kTapCounterScript));
    file.AddObject(kTapCounterScript, kGUIScriptClass, sampleuiscene::UISceneScriptBody("SampleGUIElements"));
    file.AddObject(kControlsObject, kGUIGameObjectClass,
                   samplesprites::GameObjectBodyWith(
                       "Controls", {{kGUITransformClass, kControlsTransform}, {kGUIBehaviourClass, kControls}}));
    file.AddObject(kControlsTransform, kGUITransformClass, samplesprites::PlacedTransformBody(kControlsObject, 0, 0, 0));
    file.AddObject(kControls, kGUIBehaviourClass, ReceiverBody(kControlsObject, kControlsScript));
    file.AddObject(kControlsScript, kGUIScriptClass, sampleuiscene::UISceneScriptBody("SampleGUIDemo"));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampleguidemo
