#pragma once
// The sample bundle's script: it greets once when it starts and logs the main camera and the ray through
// the middle of the screen and how wide the built-in font lays out a word, then waits and logs the first line of the notes its resources hold, and logs each update, so a player run shows that its serialized fields
// arrived, that its life cycle and coroutine ran and that resources load; each update also turns its
// board and moves the board's child "Fish", and logs where they are. Once started, it logs its music's clip
// and what a ray down onto the crate hits. When the host reports its displays (a frame after it handed them
// over), it logs how many there are and the main display's size. At its start it launches the sample tween and
// binds the sample's panels (the tinted button opens the message box).
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleLogger : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleLogger)
public:
    // Serialized: the bundle's values replace the constructor's.
    ORVEL_DECLARE_FIELD(m_Greeting, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_Count, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Updates, (.Private()), int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, managed::Enumerator());  // a coroutine: run from the coroutine slot only
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());  // takes back the display-list handler Awake added

private:
    void TurnAndMoveTheFish();
    void ReportMusicAndRay();
    void LogTheMainCamera();
    void LogTheTextWidth();
};
