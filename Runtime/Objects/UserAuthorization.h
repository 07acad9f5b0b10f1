#pragma once
// The application's user-authorization state, read and answered by two script calls.
#include <cstdint>

#include "Runtime/Objects/PPtr.h"

class AsyncOperation;

struct UserAuthorizationState
{
    uint32_t grantedModes = 3;   // both modes granted at start
    uint32_t requestedModes = 0; // nothing in this program requests modes
    AsyncOperation* pendingOperation = nullptr;
    PPtr<Object> dialog;           // the dialog's game object
    PPtr<Object> dialogBehaviour;  // its dialog behaviour, the GUI's only receiver while it exists
};

// Made by the script components: a game object "UserAuthorizationDialog" with a transform and the dialog
// behaviour; the behaviour comes back through the argument. Empty: no dialog is shown.
struct UserAuthorizationSlots
{
    Object* (*createDialog)(Object** behaviour);
};
void SetUserAuthorizationSlots(const UserAuthorizationSlots& slots);
const UserAuthorizationSlots& GetUserAuthorizationSlots();

UserAuthorizationState& GetUserAuthorizationState();
// With reply true the requested modes are granted; the request is cleared and a pending operation
// completes and is released. remember has no effect.
void ReplyToUserAuthorizationRequest(bool reply, bool remember);
// Called by the immediate-mode GUI for every event: while a request is pending the dialog exists (made
// through the slot when missing) and its behaviour is returned; while nothing is requested the dialog
// object is destroyed and null returned.
Object* UpdateUserAuthorizationDialog();
