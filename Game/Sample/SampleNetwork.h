#pragma once
// The sample's network side: the game's message pump on an object kept across level loads, and
// the configured server of the deployment settings' server document, logged once at start. Without
// a document the server is none and nothing connects; the pump still drains its (empty) queue.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"

class SampleNetwork : public System::Object
{
    ORVEL_CLASS(SampleNetwork)
public:
    static void StartPump();
    ORVEL_EXPOSE(StartPump);
};
