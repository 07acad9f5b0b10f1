#pragma once
// A render plug-in for the player's log, installed in an array delegate as a native plug-in would be: it
// prints when the main display's surface exists and is rebuilt (asking for a sample count when given
// one), when the orientation changes, each resolved frame, and the application's lifecycle changes it
// subscribed to.
#include <memory>

namespace host
{
class HostObject;
}

// samples below 0: the plug-in leaves the surface parameters as they are.
std::shared_ptr<host::HostObject> MakeLoggingRenderPlugin(int samples);
