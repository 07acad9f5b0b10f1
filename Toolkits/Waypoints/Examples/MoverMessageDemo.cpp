#include "Toolkits/Waypoints/Examples/MoverMessageDemo.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/HOTween/HOTween.h"
#include "Toolkits/HOTween/HOTweenTexts.h"
#include "Toolkits/HOTween/TweenParms.h"
#include "Toolkits/Waypoints/Examples/WaypointExampleTexts.h"
#include "Toolkits/Waypoints/hoMove.h"
#include "Toolkits/Waypoints/iMove.h"

namespace WaypointKit
{
using managed::Ref;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(MoverMessageDemo, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "MoverMessageDemo") {}

namespace
{
constexpr float kTweenSeconds = 1.0f;
constexpr int32_t kLinearEase = 0;
constexpr int32_t kThereAndBackLoops = 2;
constexpr int32_t kThereAndBack = 1;

void TweenProperty(OrvelEngine::Transform* target, std::string_view property, Vector3 value)
{
    Ref<HOTweenKit::TweenParms> parms = managed::New<HOTweenKit::TweenParms>();
    parms = parms->Prop(HOTweenKit::HOTweenText(property), value);
    parms = parms->Ease(kLinearEase);
    parms = parms->Loops(kThereAndBackLoops, kThereAndBack);
    HOTweenKit::HOTween::To(target, kTweenSeconds, parms.Get());
}
} // namespace

void MoverMessageDemo::Start()
{
    segmentMover = GetComponent<iMove>();
    tweenMover = GetComponent<hoMove>();
    ownTransform = get_transform();
}

void MoverMessageDemo::JumpToObject(OrvelEngine::GameObject* target)
{
    Vector3 to = managed::NullCheck(target)->get_transform()->get_position() + Vector3(0, 10, 0);
    TweenProperty(ownTransform.Get(), "position", to);
}

void MoverMessageDemo::SwingTo(Vector3 angles) { TweenProperty(ownTransform.Get(), HOTweenTexts::kRotationProperty, angles); }

void MoverMessageDemo::RestartWithApproach()
{
    Ref<hoMove> mover(managed::NullCheck(tweenMover.Get()));
    mover->Stop();
    mover->currentPoint = 0;
    mover->approachFirst = true;
    mover->BeginPath();
}

managed::Enumerator MoverMessageDemo::HoldSegmentMover(float seconds)
{
    Ref<MoverMessageDemo> keep(this);
    Ref<iMove> mover(managed::NullCheck(segmentMover.Get()));
    mover->Stop();
    co_yield managed::New<OrvelEngine::WaitForSeconds>(seconds);
    mover->BeginPath();
}

managed::Enumerator MoverMessageDemo::HoldTweenMover(float seconds)
{
    Ref<MoverMessageDemo> keep(this);
    Ref<hoMove> mover(managed::NullCheck(tweenMover.Get()));
    mover->Pause();
    co_yield managed::New<OrvelEngine::WaitForSeconds>(seconds);
    mover->Resume();
}

void MoverMessageDemo::LogReachedWaypoint()
{
    std::string line = get_name()->ToUtf8() + WaypointExampleTexts::kReachedWaypoint +
                       std::to_string(managed::NullCheck(tweenMover.Get())->currentPoint + 1) + WaypointExampleTexts::kReachedEnd;
    Ref<System::String> text = System::String::New(line);
    OrvelEngine::Debug::Log(text.Get());
}

void MoverMessageDemo::LogValue(System::Object* value) { OrvelEngine::Debug::Log(value); }

void MoverMessageDemo::DoNothing() {}
} // namespace WaypointKit
