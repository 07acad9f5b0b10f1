#include "Tools/SampleBundle/SampleTouchPad.h"

#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampletouchpad
{
namespace
{
constexpr int32_t kTouchPadGameObjectClass = 1;
constexpr int32_t kTouchPadTransformClass = 4;
constexpr int32_t kTouchPadBoxColliderClass = 65;
constexpr int32_t kTouchPadBehaviourClass = 114;
constexpr int32_t kTouchPadScriptClass = 115;
constexpr int32_t kTouchPadColliderLocalID = 663;
constexpr int32_t kTouchPadBehaviourLocalID = 664;

std::vector<uint8_t> TouchPadScriptBody()
{
    ObjectBodyWriter body;
    body.String("SampleTouchPad").Int32(0).UInt32Value(0).String("SampleTouchPad").String("").String("Assembly-CSharp.dll");
    body.Bool(false);
    return body.Bytes();
}

std::vector<uint8_t> TouchPadObjectBody(uint32_t layer)
{
    ObjectBodyWriter body;
    body.Int32(3);
    body.Int32(kTouchPadTransformClass).PPtr(0, kTransformLocalID);
    body.Int32(kTouchPadBoxColliderClass).PPtr(0, kTouchPadColliderLocalID);
    body.Int32(kTouchPadBehaviourClass).PPtr(0, kTouchPadBehaviourLocalID);
    body.UInt32Value(layer).String("Touch Pad").Int16(0).Bool(true);
    return body.Bytes();
}

// No material, not a trigger, enabled; the pad's square, one unit deep, centred on the object.
std::vector<uint8_t> TouchPadColliderBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kObjectLocalID).PPtr(0, 0).Bool(false).Bool(true).Align();
    body.Float(kPadSide).Float(kPadSide).Float(1.0f).Float(0.0f).Float(0.0f).Float(0.0f);
    return body.Bytes();
}

std::vector<uint8_t> TouchPadBehaviourBody()
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, kObjectLocalID, kScriptLocalID);
    return body.Bytes();
}
} // namespace

void AddTouchPad(SerializedFileWriter& file, int32_t rootTransform, uint32_t layer)
{
    file.AddObject(kScriptLocalID, kTouchPadScriptClass, TouchPadScriptBody());
    file.AddObject(kObjectLocalID, kTouchPadGameObjectClass, TouchPadObjectBody(layer));
    file.AddObject(kTransformLocalID, kTouchPadTransformClass, TransformBody(kObjectLocalID, {}, rootTransform, 0.0f, kPadOffsetY));
    file.AddObject(kTouchPadColliderLocalID, kTouchPadBoxColliderClass, TouchPadColliderBody());
    file.AddObject(kTouchPadBehaviourLocalID, kTouchPadBehaviourClass, TouchPadBehaviourBody());
}
} // namespace sampletouchpad
