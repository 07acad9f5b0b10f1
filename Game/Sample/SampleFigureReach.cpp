#include "Game/Sample/SampleFigureReach.h"

#include <cmath>
#include <string>

#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleFigureReach, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleFigureReach") {}

void SampleFigureReach::Update()
{
    if (target == nullptr || !(period > 0.0f))
        return;
    const float turn = 6.2831853f * Time::get_time() / period;
    target->set_position(centre + Vector3(0.0f, swing * std::cos(turn), 0.0f));
}

void SampleFigureReach::OnAnimatorIK(int32_t layerIndex)
{
    if (layerIndex != 0 || target == nullptr)
        return;
    Ref<Animator> animator = GetComponent<Animator>();
    if (animator == nullptr)
        return;
    const Vector3 at = target->get_position();
    animator->SetLookAtPosition(at);
    animator->SetLookAtWeight(1.0f);
    animator->SetIKPosition(AvatarIKGoal::LeftHand, at);
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
    if (m_Reported)
        return;
    m_Reported = true;
    Debug::Log(System::String::New("SampleFigure: looks at the target and reaches for it, frame " +
                                   std::to_string(Time::get_frameCount()))
                   .Borrow());
}
