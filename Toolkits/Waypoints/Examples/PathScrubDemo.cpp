#include "Toolkits/Waypoints/Examples/PathScrubDemo.h"

#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/Waypoints/Examples/WaypointExampleTexts.h"
#include "Toolkits/Waypoints/WaypointPath.h"

namespace WaypointKit
{
using managed::Ref;
using OrvelEngine::Input;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(PathScrubDemo, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "PathScrubDemo") {}

void PathScrubDemo::Ctor()
{
    scrubSpeed = 10.0f;
    scrubHeight = 1.0f;
    segmentEnds = managed::Array<OrvelEngine::Transform>::New(2);
}

void PathScrubDemo::TakeSegment(int32_t index)
{
    segmentIndex = index;
    (*segmentEnds)[0] = (*waypoints)[index];
    (*segmentEnds)[1] = (*waypoints)[index + 1];
    float distance = Vector3::Distance((*segmentEnds)[0]->get_position(), (*segmentEnds)[1]->get_position());
    // Two waypoints in one place make no segment to walk: its rate stays 0 and it is passed at once.
    progressRate = distance > 0.0f ? scrubSpeed / distance * 100.0f : 0.0f;
}

bool PathScrubDemo::SegmentHasLength() { return progressRate != 0.0f || scrubSpeed == 0.0f; }

void PathScrubDemo::Start()
{
    waypoints = managed::NullCheck(path.Get())->waypoints;
    TakeSegment(segmentIndex);
}

void PathScrubDemo::Update()
{
    // Interned: no text is made per frame.
    bool forward = Input::GetKey(managed::InternLiteral(WaypointExampleTexts::kForwardKey));
    bool back = Input::GetKey(managed::InternLiteral(WaypointExampleTexts::kBackKey));
    float step = OrvelEngine::Time::get_deltaTime() * progressRate;
    if (forward)
        progress += step;
    if (back)
        progress -= step;
    if (!SegmentHasLength() && forward != back)
        progress = forward ? 100.0f + 1.0f : -1.0f;
    int32_t count = waypoints->get_Length();
    if (progress < 0.0f && segmentIndex > 0)
    {
        TakeSegment(segmentIndex - 1);
        progress = 100.0f;
    }
    else if (progress > 100.0f && segmentIndex < count - 2)
    {
        TakeSegment(segmentIndex + 1);
        progress = 0.0f;
    }
    else
        progress = OrvelEngine::Mathf::Clamp(progress, 0.0f, 100.0f);
    Vector3 point = HashTweenKit::HashTween::PathPointAt(segmentEnds.Get(), progress / 100.0f);
    get_transform()->set_position(point + Vector3(0, scrubHeight, 0));
}
} // namespace WaypointKit
