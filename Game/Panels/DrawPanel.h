#pragma once
// DrawPanel: the lucky-draw wheel. A spin costs 100 draw points: the wheel turns freely, the server is asked for the
// result 3 s later, and its answer eases the wheel to the result's angle; when it stops the result pop-up shows the
// prize and the logs get a line. Four chasing lights run round the ring while it spins, the bulbs twinkle while it
// rests, and a feed of other players' wins scrolls by.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Game/Panels/PanelBase.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Bcl/Random.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"

class PexaTextLog;
class PexaTweenRotation;
class UILabel;
namespace OrvelEngine
{
class Transform;
}

class DrawPanel : public PanelBase
{
    ORVEL_CLASS(DrawPanel)
public:
    static constexpr char kPrefabName[] = "DrawPanel";
    static constexpr int32_t kSegments = 42;
    static constexpr float kRingRadius = 205.0f;
    static constexpr int32_t kDrawMusic = 26;
    static constexpr int32_t kCoinVoice = 21;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<DrawPanel>);
    using GameObjectRef = managed::Ref<OrvelEngine::GameObject>;

    ORVEL_DECLARE_FIELD_WITH(closeButtonA, (.NotSerialized()), GameObjectRef);
    ORVEL_DECLARE_FIELD_WITH(closeButtonB, (.NotSerialized()), GameObjectRef);
    ORVEL_DECLARE_FIELD_WITH(spinButton, (.NotSerialized()), GameObjectRef);
    ORVEL_DECLARE_FIELD_WITH(wheel, (.NotSerialized()), GameObjectRef);
    ORVEL_DECLARE_FIELD_WITH(lightRing, (.NotSerialized()), GameObjectRef);
    ORVEL_DECLARE_FIELD_WITH(itemHolder, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(itemList, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<OrvelEngine::GameObject>>);
    // Each wheel item's light, in the items' order (null for an item without one).
    ORVEL_DECLARE_FIELD_WITH(itemLights, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<OrvelEngine::GameObject>>);
    ORVEL_DECLARE_FIELD_WITH(twinkleTimer, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(spinLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(winnersLog, (.NotSerialized()), managed::Ref<PexaTextLog>);
    ORVEL_DECLARE_FIELD_WITH(recordLog, (.NotSerialized()), managed::Ref<PexaTextLog>);
    ORVEL_DECLARE_FIELD_WITH(goldLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(pointsLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(itemTemplates, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::GameObject>>);
    ORVEL_DECLARE_FIELD_WITH(chasers, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::GameObject>>);
    ORVEL_DECLARE_FIELD_WITH(ringCentre, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(stepTimer, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(feedTimer, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(segmentCount, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(stepIndex, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(segmentAngle, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(spinCost, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(spinning, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(spinWaitTimer, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(spinTimeout, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(prizeText, (.NotSerialized()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(wheelTween, (.NotSerialized()), managed::Ref<PexaTweenRotation>);
    ORVEL_DECLARE_FIELD_WITH(feedInterval, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(stepInterval, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(coinTemplate, (.NotSerialized()), GameObjectRef);
    ORVEL_DECLARE_FIELD_WITH(resultIndex, (.NotSerialized()), int32_t);
    // Seeded from the clock; tests put in a seeded one. Draws the feed, the twinkle and the coins.
    ORVEL_DECLARE_FIELD_WITH(random, (.NotSerialized()), managed::Ref<System::Random>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<DrawPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // The wheel's angle for a result number 1 to 8; any other number lands at -360.
    static float TargetAngle(int32_t result);
    ORVEL_EXPOSE(TargetAngle);
    // Where the wheel eases to from its current angle z: the result's angle, taken a further turn round when it lies
    // less than 60 degrees beyond z.
    static float LandingAngle(float z, int32_t result);
    ORVEL_EXPOSE(LandingAngle);

    ORVEL_OVERRIDE(OnInit, void());
    // Opening (PanelBase.Open): the panel shows with the draw music and asks the server for the eight prizes.
    ORVEL_OVERRIDE(OnOpen, void());
    ORVEL_DECLARE_METHOD(OnMessage53, void(Message53* record));
    ORVEL_DECLARE_METHOD(OnMessage54, void(Message54* record));
    ORVEL_DECLARE_METHOD(RefreshIfShown, void());
    ORVEL_DECLARE_METHOD(RefreshBalances, void());
    ORVEL_DECLARE_STATIC_METHOD(SendDrawRequest, void(System::String* text));
    ORVEL_DECLARE_METHOD(SpinTo, void(int32_t result));
    ORVEL_DECLARE_METHOD(OnSpinClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnSpinFinished, void());
    ORVEL_DECLARE_METHOD(SpinDelayRoutine, managed::Enumerator(float seconds));
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    // Five coins from the coin template along a bend to the target; they go when they arrive.
    ORVEL_DECLARE_METHOD(FlyCoins, void(OrvelEngine::Vector3 target, OrvelEngine::Vector3 apex));
    ORVEL_DECLARE_METHOD(CoinTargetPosition, OrvelEngine::Vector3());
    ORVEL_DECLARE_METHOD(DestroyCoin, void(OrvelEngine::GameObject* coin));
    ORVEL_DECLARE_METHOD(AddWinnerLine, void(System::String* name, System::String* prize));
    ORVEL_DECLARE_METHOD(AddRecordLine, void(System::String* time, System::String* prize));
    ORVEL_DECLARE_METHOD(AddNewMarker, void(OrvelEngine::Transform* list));

private:
    void BuildWheel(int32_t count, float radius);
    void CollectItems();
    void SetAllLights(bool lit);
    void StopSpin();
    void StepChasers();
    void FeedStep();
    void TwinkleStep();
    float RandomRange(float from, float to);
};
