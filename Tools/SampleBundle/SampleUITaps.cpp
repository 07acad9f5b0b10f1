#include "Tools/SampleBundle/SampleUITaps.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUILists.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleuitaps
{
namespace
{
constexpr int32_t kUITapsGameObjectClass = 1;
constexpr int32_t kUITapsTransformClass = 4;
constexpr int32_t kUITapsAnimationClipClass = 74;
constexpr int32_t kUITapsBehaviourClass = 114;
constexpr int32_t kUITapsScriptClass = 115;

// The badge's nod: a legacy clip growing its picture a fifth and back (the script side reads its name and length).
std::vector<uint8_t> UITapsClipBody()
{
    const std::string text = std::string("name ") + kBadgeClipName + "\nscale Picture\nkey 0 3 3 1\nkey " +
                             std::to_string(kBadgeClipLength / 2.0f) + " 3.6 3.6 1\nkey " +
                             std::to_string(kBadgeClipLength) + " 3 3 1\n";
    std::vector<uint8_t> body;
    std::string error;
    if (!AnimationClipFixtureBody(text, body, error))
        fprintf(stderr, "orvel-sample-bundle: the badge's clip: %s\n", error.c_str());
    return body;
}

std::vector<uint8_t> UITapsBehaviourBody(int32_t gameObject, int32_t script, int32_t reference)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    body.PPtr(0, reference);
    return body.Bytes();
}

// An object on the UI layer under the panel at a point given in screen pixels, with its sample script.
void AddTapObject(SerializedFileWriter& file, int32_t id, const char* name, int32_t panelTransform, int32_t x, int32_t y,
                  int32_t script, int32_t reference)
{
    file.AddObject(id, kUITapsGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody(name, {{kUITapsTransformClass, id + 1}, {kUITapsBehaviourClass, id + 2}}));
    file.AddObject(id + 1, kUITapsTransformClass,
                   TransformBody(id, {}, panelTransform, static_cast<float>(x) - sampleuiscene::kScreenWidth * 0.5f,
                                 sampleuiscene::kScreenHeight * 0.5f - static_cast<float>(y)));
    file.AddObject(id + 2, kUITapsBehaviourClass, UITapsBehaviourBody(id, script, reference));
}
} // namespace

void AddTapObjects(SerializedFileWriter& file, int32_t panelTransform)
{
    file.AddObject(kBadgeScriptLocalID, kUITapsScriptClass, sampleuiscene::UISceneScriptBody("SampleBadge"));
    file.AddObject(kTitleScriptLocalID, kUITapsScriptClass, sampleuiscene::UISceneScriptBody("SampleListTitle"));
    file.AddObject(kBadgeClipLocalID, kUITapsAnimationClipClass, UITapsClipBody());
    // "Sample Badge" (2053..2055) with its script and clip; "List Title" (2056..2058) naming the scroll list.
    AddTapObject(file, kBadgeObjectLocalID, "Sample Badge", panelTransform, kBadgeCentreX, kBadgeCentreY,
                 kBadgeScriptLocalID, kBadgeClipLocalID);
    AddTapObject(file, kTitleObjectLocalID, "List Title", panelTransform, kTitleCentreX, kTitleCentreY,
                 kTitleScriptLocalID, sampleuilists::kListObjectLocalID);
}
} // namespace sampleuitaps
