#include "Tools/SampleBundle/SampleUILabels.h"

#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleuilabels
{
namespace
{
constexpr int32_t kLabelsGameObjectClass = 1;
constexpr int32_t kLabelsTransformClass = 4;
constexpr int32_t kLabelsBehaviourClass = 114;
constexpr int32_t kLabelsScriptClass = 115;

struct LabelsSample
{
    const char* name;
    const char* text;
    int32_t effect;    // none, shadow, outline
    int32_t width;
    int32_t lineLimit;
};
constexpr LabelsSample kLabelsSamples[kLabelCount] = {
    {"Plain Label", "Plain text", 0, kLabelWidth, 0},
    {"Shadow Label", "Shadowed", 1, kLabelWidth, 0},
    {"Outline Label", "Outlined", 2, kLabelWidth, 0},
    {"Shrinking Label", "Shrinks to fit its box", 0, kShrinkWidth, 1},
    {"Symbol Label", "Smile :)", 0, kLabelWidth, 0},
    {"Engine Font Label", "Engine font", 0, kLabelWidth, 0},
};

std::vector<uint8_t> LabelsScriptBody()
{
    ObjectBodyWriter body;
    body.String("UILabel").Int32(0).UInt32Value(0).String("UILabel").String("").String("Assembly-CSharp.dll");
    body.Bool(false);
    return body.Bytes();
}

std::vector<uint8_t> LabelsGameObjectBody(const char* name, int32_t transform, int32_t behaviour)
{
    ObjectBodyWriter body;
    body.Int32(2).Int32(kLabelsTransformClass).PPtr(0, transform).Int32(kLabelsBehaviourClass).PPtr(0, behaviour);
    body.UInt32Value(sampleuiscene::kUILayer).String(name).Int16(0).Bool(true);
    return body.Bytes();
}

void LabelsColour(ObjectBodyWriter& body, const uint8_t (&rgb)[3])
{
    body.Float(rgb[0] / 255.0f).Float(rgb[1] / 255.0f).Float(rgb[2] / 255.0f).Float(1.0f);
}

std::vector<uint8_t> LabelsBehaviourBody(int32_t gameObject, const LabelsSample& sample, int32_t fontFile,
                                         int32_t engineFont, int32_t bitmapFont)
{
    return LabelBody(gameObject, {sample.text, 0, sample.width, kLabelHeight, 1, kTextColor, sample.effect, sample.lineLimit},
                     fontFile, engineFont, bitmapFont);
}
} // namespace

std::vector<uint8_t> LabelBody(int32_t gameObject, const LabelLook& look, int32_t fontFile, int32_t engineFont,
                               int32_t bitmapFont, int32_t bitmapFontFile)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kLabelScriptLocalID);
    for (int i = 0; i < 4; ++i)                                   // no anchors
        body.PPtr(0, 0).Float(0.0f).Int32(0).PPtr(0, 0).PPtr(0, 0);
    LabelsColour(body, look.color);
    body.Int32(look.pivot).Int32(look.width).Int32(look.height).Int32(look.depth); // pivot, size, depth
    body.Bool(false).Align().Bool(false).Align();                 // no collider fitting, no culling when clipped
    body.Int32(0).Float(static_cast<float>(look.width) / look.height);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);         // the whole box drawn
    body.Int32(1);                                                // shrinking scales
    body.PPtr(engineFont != 0 ? fontFile : 0, engineFont).PPtr(bitmapFont != 0 ? bitmapFontFile : 0, bitmapFont).String(look.text);
    body.Int32(kFontSize).Int32(0).Int32(0);                      // size, normal style, aligned by the pivot
    body.Bool(true).Align().Int32(look.lineLimit).Int32(look.effect);
    LabelsColour(body, kEffectColor);
    body.Int32(1).Float(2.0f).Float(2.0f);                        // symbols drawn, effect offset
    body.Int32(0).PPtr(0, 0);                                     // shrink to fit, the font's material
    body.Bool(false).Align();                                     // no gradient
    body.Float(1.0f).Float(1.0f).Float(1.0f).Float(1.0f).Float(0.7f).Float(0.7f).Float(0.7f).Float(1.0f);
    body.Int32(0).Int32(look.lineSpacing);                        // letter and line spacing
    body.Bool(false).Align().Int32(0).Int32(0).Float(0.0f).Bool(true).Align(); // no legacy layout
    return body.Bytes();
}

std::vector<uint8_t> TextLabelBody(int32_t gameObject, const char* text, int32_t width, int32_t height,
                                   const uint8_t (&colour)[3], int32_t lineSpacing, int32_t bitmapFont)
{
    return LabelBody(gameObject, {text, 0, width, height, 1, colour, 0, 0, lineSpacing}, 0, 0, bitmapFont);
}

void AddLabelScript(SerializedFileWriter& file)
{
    file.AddObject(kLabelScriptLocalID, kLabelsScriptClass, LabelsScriptBody());
}

int32_t LabelTransformLocalID(int32_t label)
{
    return kFirstLabelLocalID + 3 * label + 1;
}

void AddLabelObjects(SerializedFileWriter& file, int32_t panelTransformLocalID, int32_t bitmapFontLocalID,
                     int32_t builtinFileID, int32_t engineFontLocalID)
{
    for (int32_t i = 0; i < kLabelCount; ++i)
    {
        const LabelsSample& sample = kLabelsSamples[i];
        const int32_t id = kFirstLabelLocalID + 3 * i;
        file.AddObject(id, kLabelsGameObjectClass, LabelsGameObjectBody(sample.name, id + 1, id + 2));
        // The root's origin is the screen's centre, one unit a pixel.
        const float x = -sampleuiscene::kScreenWidth * 0.5f + kColumnLeft;
        const float y = sampleuiscene::kScreenHeight * 0.5f - kColumnTop - kLabelStep * i;
        file.AddObject(id + 1, kLabelsTransformClass, TransformBody(id, {}, panelTransformLocalID, x, y));
        const bool engine = i == kEngineFontLabel;
        file.AddObject(id + 2, kLabelsBehaviourClass,
                       LabelsBehaviourBody(id, sample, builtinFileID, engine ? engineFontLocalID : 0,
                                           engine ? 0 : bitmapFontLocalID));
    }
}
} // namespace sampleuilabels
