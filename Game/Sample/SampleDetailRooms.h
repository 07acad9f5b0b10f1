#pragma once
// The "Detail and Rooms" level's sample script on the tower: it reports where the tower stands, and at
// kMoveFrame moves it from its near place to its far one, where the tower's levels of detail switch from the red
// close-up to the blue stand-in. At kOpenFrame it deactivates the "Doorway", whose closed portal hid the side room.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleDetailRooms : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleDetailRooms)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Moved, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Opened, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
