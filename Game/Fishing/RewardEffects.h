#pragma once
// RewardEffects: the motion of one shown reward (a coin, a floating number or a plate). Its start launches every
// tween of the motion at once, each with its own delay; the tween kit calls the stage ends back here by method
// name, and the last one fills the HUD and returns the object to the reward pool. No fields: the arguments travel
// with the tweens.
#include <cstdint>
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

class RewardEffects : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(RewardEffects)
public:
    ORVEL_DECLARE_METHOD(FlyCoin, void(int32_t seat, OrvelEngine::Vector3 target, float hop, float speed));
    ORVEL_DECLARE_METHOD(PopNumber, void(OrvelEngine::Vector3 target));
    ORVEL_DECLARE_METHOD(ShowPlate, void(int32_t code, int32_t seat, int32_t amount, OrvelEngine::Vector3 target));

    // Called back by the tween kit.
    ORVEL_DECLARE_METHOD(OnCoinLanded, void());
    ORVEL_DECLARE_METHOD(OnCoinArrived, void(int32_t seat));
    ORVEL_DECLARE_METHOD(SetNumberAlpha, void(float alpha));
    ORVEL_DECLARE_METHOD(OnNumberFaded, void());
    ORVEL_DECLARE_METHOD(HideChildren, void());
    ORVEL_DECLARE_METHOD(OnPlateArrived, void(managed::Array<int32_t>* codeAndSeat));

    // The middle point of a coin's flight curve: past the midpoint toward the target's x, then out along z, to
    // one side of the straight line for the near seats (0, 1) and to the other for the far ones.
    static OrvelEngine::Vector3 CurvePoint(OrvelEngine::Vector3 start, OrvelEngine::Vector3 target, int32_t seat);

private:
    void ReturnToPool();
};
