#pragma once
// On the sample practice table: starts the timed spawner's first scripted sequence, sets up and starts the random
// decorative fish when the scene has a random spawner, loops a tween that fills the gauge through its driver, and
// logs the spinner ring's angle and the gauge's fill once a second, so a run shows the practice scene's own
// behaviours at work. It also shows the table's extras the game never calls: the notice banner, the persistent
// helper, the resource spawner, and at the first report the big-win wheel of display 0.
#include "Game/Fishing/FillSpriteDriver.h"
#include "Game/Fishing/Spinner.h"
#include "Game/Fishing/TimedFishSpawner.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/MonoBehaviour.h"

class SamplePracticeStart : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SamplePracticeStart)
public:
    ORVEL_DECLARE_FIELD(spawner, managed::Ref<TimedFishSpawner>);
    ORVEL_DECLARE_FIELD(spinner, managed::Ref<Spinner>);
    // The gauge's fill driver: a looping tween sets its fill by name.
    ORVEL_DECLARE_FIELD(gauge, managed::Ref<FillSpriteDriver>);
    // The value the big-win wheel shows at the first report: its second tier.
    static constexpr int64_t kWheelValue = 600000;
    ORVEL_DECLARE_FIELD_WITH(m_NextReport, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(m_WheelShown, (.NotSerialized()), bool);
    // The ring's rotation at the start: its angle is the turn about its own z axis since.
    ORVEL_DECLARE_FIELD_WITH(m_StartRotation, (.NotSerialized()), OrvelEngine::Quaternion);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
