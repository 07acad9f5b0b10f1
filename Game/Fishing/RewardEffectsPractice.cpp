#include "Game/Fishing/RewardEffectsPractice.h"

#include "Game/Fishing/RoomSceneController.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Invoke.h"
#include "ScriptAPI/GameObject.h"

using managed::Ref;
using OrvelEngine::Vector3;

namespace
{
constexpr char kHudTargetMethod[] = "GetHudTargetPoint";
constexpr char kGoldRollingMethod[] = "SetGoldRolling";

Ref<RoomSceneController> RewardPracticeController()
{
    return managed::NullCheck(RoomSceneController::Instance.Get());
}
} // namespace

namespace RewardPractice
{
Vector3 HudTargetPoint(int32_t kind, int32_t index)
{
    Ref<RoomSceneController> controller = RewardPracticeController();
    const managed::MethodRecord* method =
        controller->GetClass()->FindMethod(kHudTargetMethod, 2, managed::kSearchInstanceOnly);
    if (method == nullptr)
        return Vector3(0.0f, 0.0f, 0.0f);
    void* args[] = {&kind, &index};
    Ref<System::Object> exception;
    Ref<System::Object> point = managed::InvokeMethod(method, controller.Get(), args, &exception);
    if (exception != nullptr)
        managed::Raise(managed::Cast<System::Exception>(exception));
    return point != nullptr ? managed::Unbox<Vector3>(point.Get()) : Vector3(0.0f, 0.0f, 0.0f);
}

void SetGoldRolling(bool on)
{
    Ref<RoomSceneController> controller = RewardPracticeController();
    controller->SendMessage(ORVEL_STR(kGoldRollingMethod), managed::Box(on).Borrow(),
                            OrvelEngine::SendMessageOptions::DontRequireReceiver);
}
} // namespace RewardPractice
