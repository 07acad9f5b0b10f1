#pragma once
// On the sample practice table: starts the timed spawner's first scripted sequence, sets up and starts the random
// decorative fish when the scene has a random spawner, loops a tween that fills the gauge through its driver, and
// logs the spinner ring's angle and the gauge's fill once a second, so a run shows the practice scene's own
// behaviours at work.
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
    ORVEL_DECLARE_FIELD_WITH(m_NextReport, (.NotSerialized()), float);
    // The ring's rotation at the start: its angle is the turn about its own z axis since.
    ORVEL_DECLARE_FIELD_WITH(m_StartRotation, (.NotSerialized()), OrvelEngine::Quaternion);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
