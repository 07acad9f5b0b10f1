#include "Tools/SampleBundle/SampleShaker.h"

#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleshaker
{
namespace
{
constexpr int32_t kShakerGameObjectClass = 1;
constexpr int32_t kShakerTransformClass = 4;
constexpr int32_t kShakerBehaviourClass = 114;
constexpr int32_t kShakerScriptClass = 115;

std::vector<uint8_t> ShakerBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kShakerScriptLocalID);
    body.Float(kShakeAmount).Float(kShakeSeconds);
    return body.Bytes();
}
} // namespace

void AddShaker(SerializedFileWriter& file)
{
    file.AddObject(kShakerScriptLocalID, kShakerScriptClass, sampleuiscene::UISceneScriptBody("SampleShaker"));
    const int32_t id = kFirstObjectLocalID;
    file.AddObject(id + 0, kShakerGameObjectClass,
                   samplesprites::GameObjectBodyWith("SampleShaken", {{kShakerTransformClass, id + 1},
                                                                      {kShakerBehaviourClass, id + 2}}));
    file.AddObject(id + 1, kShakerTransformClass, samplesprites::PlacedTransformBody(id + 0, 0.0f, -20.0f, 0.0f));
    file.AddObject(id + 2, kShakerBehaviourClass, ShakerBody(id + 0));
}
} // namespace sampleshaker
