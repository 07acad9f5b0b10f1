// A killed fish: it stops, stops being found by bullets, plays its death and shrinks back into the pool.
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishHeading.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/MainRoadTrace.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenEasing.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

using managed::Ref;
using HashTweenKit::HashTween;

namespace
{
constexpr float kDeathShownPartOfClip = 0.8f;
}

void Fish::Die()
{
    Ref<Fish> keep(this);
    if (Ref<WaypointKit::hoMove> mover = Mover; OrvelEngine::Object::op_Implicit(mover.Get()))
        mover->Stop();
    set_enabled(false);
    // Off at once: a bullet's ray later this frame must not find a dead fish.
    if (Ref<OrvelEngine::Collider> collider = GetComponent<OrvelEngine::Collider>();
        OrvelEngine::Object::op_Implicit(collider.Get()))
        collider->set_enabled(false);
    ReleaseLocks();
    StartCoroutine(FishDeathRoutine());
}

managed::Enumerator Fish::FishDeathRoutine()
{
    Ref<Fish> keep(this);
    Ref<OrvelEngine::Animator> animator = GetComponent<OrvelEngine::Animator>();
    if (!OrvelEngine::Object::op_Implicit(animator.Get()))
    {
        co_yield managed::New<OrvelEngine::WaitForSeconds>(kBareDeathSeconds);
        ReturnToPool();
        co_return;
    }
    animator->SetBool(ORVEL_STR(TableNames::kFishDeathFlag), true);
    Ref<OrvelEngine::Transform> place = get_transform();
    const OrvelEngine::Vector3 at = place->get_position();
    const OrvelEngine::Vector3 angles = place->get_eulerAngles();
    MainRoadTrace::FishRollsOver(Id, Kind, at.x, at.z, FishHeadingOnTable(place.Get()), angles.z);
    const int32_t rolledAt = OrvelEngine::Time::get_frameCount();
    while (!animator->GetCurrentAnimatorStateInfo(0).IsName(ORVEL_STR(TableNames::kFishDeathState)))
        co_yield nullptr;
    if (MainRoadTrace::IsOn())
    {
        const OrvelEngine::AnimatorStateInfo death = animator->GetCurrentAnimatorStateInfo(0);
        MainRoadTrace::FishDeathShows(Id, OrvelEngine::Time::get_frameCount() - rolledAt,
                                      death.get_normalizedTime() * death.get_length());
    }
    while (animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime() < kDeathShownPartOfClip)
        co_yield nullptr;
    Ref<managed::Array<System::Object>> pairs = managed::Array<System::Object>::New(6);
    (*pairs)[0] = managed::InternLiteral(HashTweenTexts::kAmount);
    (*pairs)[1] = managed::Box(OrvelEngine::Vector3(0.0f, 0.0f, 0.0f));
    (*pairs)[2] = managed::InternLiteral(HashTweenTexts::kDuration);
    (*pairs)[3] = managed::Box(kShrinkSeconds);
    (*pairs)[4] = managed::InternLiteral(HashTweenTexts::kEasing);
    (*pairs)[5] = managed::Box(HashTweenKit::EaseType::SineIn);
    HashTween::ScaleBy(get_gameObject().Get(), HashTween::MakeArgs(pairs.Get()).Get());
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kShrinkSeconds);
    ReturnToPool();
}
