#pragma once
// Shared by the scripting bridge tests: engine stand-in classes, the script manager loaded with
// the test image, and capture of the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GameManager.h"
#include "Tests/Runtime/Objects/StandInClass.h"

namespace monotest
{
ORVEL_STAND_IN_CLASS(GameObject, EditorExtension, 1)
ORVEL_STAND_IN_CLASS(Component, EditorExtension, 2)
ORVEL_STAND_IN_CLASS(Transform, Component, 4)
ORVEL_STAND_IN_ABSTRACT_CLASS(Behaviour, Component, 8)
ORVEL_STAND_IN_CLASS(Halo, Behaviour, 122)
ORVEL_STAND_IN_CLASS(AudioSource, Behaviour, 82)
ORVEL_STAND_IN_CLASS(AudioReverbZone, Behaviour, 167)
ORVEL_STAND_IN_CLASS(MonoBehaviour, Behaviour, 114)

// The data folder the runtime was started on (its metadata file written there).
const std::string& DataFolder();
// The manager in slot 5, loaded with "OrvelEngine.dll", a hole and "Assembly-CSharp.dll".
MonoManager& Manager();

// Log entries seen while a capture is alive, and the console text.
struct LogEntry
{
    std::string message;
    std::string strippedTrace;
    int logType;
};
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries;
    std::string console;
    // Entries whose message contains the text.
    size_t Count(const std::string& text) const;
};
} // namespace monotest
