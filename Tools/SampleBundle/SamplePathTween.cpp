#include "Tools/SampleBundle/SamplePathTween.h"

#include <iterator>
#include <vector>

#include "Tools/SampleBundle/SampleMotion.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleStripRenderers.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplepathtween
{
namespace
{
constexpr int32_t kPathTweenBehaviourClass = 114;
constexpr int32_t kPathTweenScriptClass = 115;
constexpr int32_t kTrailRendererClass = 96;

std::vector<uint8_t> PathTweenBody(int32_t gameObject, int32_t chaser)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kPathTweenScriptLocalID);
    body.Int32(static_cast<int32_t>(std::size(kPathPoints)));
    for (const auto& point : kPathPoints)
        body.Float(point[0]).Float(point[1]).Float(samplemotion::kWaypointDistance);
    body.Float(kPathSeconds).PPtr(0, chaser).Float(kChaseOffsetY).Float(kChaseTime);
    body.Float(kPunchAmount).Float(kPunchSeconds);
    return body.Bytes();
}
} // namespace

void AddPathTween(SerializedFileWriter& file)
{
    file.AddObject(kPathTweenScriptLocalID, kPathTweenScriptClass, sampleuiscene::UISceneScriptBody("SamplePathTween"));
    // The green square on the path's first point (id..id + 4) with the script and a trail (written with the
    // ribbons, later in the file), then the chaser (id + 6..id + 10), which starts anywhere: the script places it.
    const int32_t id = kFirstObjectLocalID, script = id + 5, chaser = id + 6;
    samplemotion::AddMovingSquare(file, id, "SamplePathTweened", kPathPoints[0][0], kPathPoints[0][1],
                                  samplemotion::kWaypointDistance, samplemotion::kMovingGreenSprite,
                                  {{kPathTweenBehaviourClass, script},
                                   {kTrailRendererClass, samplestriprenderers::kTrailRendererLocalID}});
    file.AddObject(script, kPathTweenBehaviourClass, PathTweenBody(id, chaser));
    samplemotion::AddMovingSquare(file, chaser, "SampleChaser", kPathPoints[0][0], kPathPoints[0][1] + kChaseOffsetY,
                                  samplemotion::kWaypointDistance, samplemotion::kMovingBlueSprite);
}
} // namespace samplepathtween
