#include "Tools/SampleBundle/SampleUIVolume.h"

#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIBars.h"
#include "Tools/SampleBundle/SampleUILabels.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleuivolume
{
namespace
{
constexpr int32_t kUIVolumeGameObjectClass = 1;
constexpr int32_t kUIVolumeTransformClass = 4;
constexpr int32_t kUIVolumeBehaviourClass = 114;
constexpr int32_t kUIVolumeScriptClass = 115;
constexpr uint8_t kUIVolumeMoneyColor[3] = {255, 255, 255};

std::vector<uint8_t> UIVolumeBindingBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kSoundVolumeScriptLocalID);
    return body.Bytes();
}

std::vector<uint8_t> UIVolumeMoneyBody(int32_t gameObject, int32_t label)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kMoneyScriptLocalID);
    body.PPtr(0, label).Int32(kMoneyAmount);
    return body.Bytes();
}
} // namespace

void AddVolumeRow(SerializedFileWriter& file, int32_t panelTransform, int32_t atlas, int32_t bitmapFont)
{
    file.AddObject(kSoundVolumeScriptLocalID, kUIVolumeScriptClass, sampleuiscene::UISceneScriptBody("PexaSoundVolume"));
    file.AddObject(kMoneyScriptLocalID, kUIVolumeScriptClass, sampleuiscene::UISceneScriptBody("SampleMoneyLabel"));
    const int32_t id = kFirstObjectLocalID;
    const float x = -sampleuiscene::kScreenWidth * 0.5f + sampleuibars::kBarMargin + sampleuibars::kBarWidth * 0.5f;
    const float y = sampleuiscene::kScreenHeight * 0.5f -
                    static_cast<float>(sampleuibars::kBarsTop + kSliderRow * sampleuibars::kBarGap);

    // "Sound Volume" (902..906): a grey back, the slider and its binding to the stored volume; its "Volume
    // Fill" child (907..909).
    file.AddObject(id + 0, kUIVolumeGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Sound Volume", {{kUIVolumeTransformClass, id + 1},
                                                                        {kUIVolumeBehaviourClass, id + 2},
                                                                        {kUIVolumeBehaviourClass, id + 3},
                                                                        {kUIVolumeBehaviourClass, id + 4}}));
    file.AddObject(id + 1, kUIVolumeTransformClass, TransformBody(id + 0, {id + 6}, panelTransform, x, y));
    file.AddObject(id + 2, kUIVolumeBehaviourClass,
                   sampleuibars::BarSpriteBody(id + 0, sampleuiscene::kSpriteScriptLocalID, atlas, sampleuibars::kBackTint,
                                               sampleuibars::kBarWidth, 10));
    file.AddObject(id + 3, kUIVolumeBehaviourClass, sampleuibars::KnoblessSliderBody(id + 0, id + 2, id + 7, kSliderWrittenValue));
    file.AddObject(id + 4, kUIVolumeBehaviourClass, UIVolumeBindingBody(id + 0));
    file.AddObject(id + 5, kUIVolumeGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Volume Fill", {{kUIVolumeTransformClass, id + 6},
                                                                       {kUIVolumeBehaviourClass, id + 7}}));
    file.AddObject(id + 6, kUIVolumeTransformClass, TransformBody(id + 5, {}, id + 1));
    file.AddObject(id + 7, kUIVolumeBehaviourClass,
                   sampleuibars::BarSpriteBody(id + 5, sampleuiscene::kSpriteScriptLocalID, atlas, 1.0f,
                                               sampleuibars::kBarWidth, 11));

    // "Money Label" (910..913) from its box's top-left corner: an empty label and the script that fills it.
    file.AddObject(id + 8, kUIVolumeGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody("Money Label", {{kUIVolumeTransformClass, id + 9},
                                                                       {kUIVolumeBehaviourClass, id + 10},
                                                                       {kUIVolumeBehaviourClass, id + 11}}));
    file.AddObject(id + 9, kUIVolumeTransformClass,
                   TransformBody(id + 8, {}, panelTransform, kMoneyLeft - sampleuiscene::kScreenWidth * 0.5f,
                                 sampleuiscene::kScreenHeight * 0.5f - kMoneyTop));
    file.AddObject(id + 10, kUIVolumeBehaviourClass,
                   sampleuilabels::TextLabelBody(id + 8, "", kMoneyWidth, kMoneyHeight, kUIVolumeMoneyColor, 0, bitmapFont));
    file.AddObject(id + 11, kUIVolumeBehaviourClass, UIVolumeMoneyBody(id + 8, id + 10));
}
} // namespace sampleuivolume
