#pragma once
// A script of motion samples and game-controller input for the player, one command a line:
//   frame N accel X Y Z                 an accelerometer sample in device axes (g)
//   frame N connect extended|basic      connects the next controller (the first is controller 1)
//   frame N press|release K BUTTON      a, b, x, y, up, right, down, left, leftshoulder, rightshoulder,
//                                       lefttrigger, righttrigger (the last two on extended controllers only)
//   frame N stick K left|right|dpad X Y a thumbstick (extended only) or the d-pad, X and Y from -1 to 1, y up
//   frame N pause K                     the controller's pause button (heard from the frame after the
//                                       controller's first poll, which installs the pause handler)
// Blank lines and lines starting with '#' are skipped. The commands of frame N reach the host's motion
// manager and controller framework just before that frame's input update; samples are handed over on the
// sensors' queue thread, and the player waits for them there so each frame sees its own.
#include <memory>
#include <string>
#include <vector>

namespace host
{
class GameController;
}

struct SensorScriptCommand
{
    enum Kind
    {
        kAccel,
        kConnect,
        kPress,
        kRelease,
        kStick,
        kPause,
    };
    long long frame = 0;
    Kind kind = kAccel;
    int controller = 0; // 1-based
    std::string name;   // profile, button or stick
    double values[3] = {0, 0, 0};
    int line = 0;
};

// Reads and checks the script. False with one error line ("FILE:LINE: what is wrong") for an unreadable
// file, an unknown command or button, a bad number, a value out of range, frames out of order, or a
// controller that is not connected (or lacks the element).
bool ParseSensorScript(const std::string& path, std::vector<SensorScriptCommand>& outCommands, std::string& outError);

// Plays the parsed commands frame by frame; the frame count starts at 1 with the first frame.
class SensorScriptPlayer
{
public:
    explicit SensorScriptPlayer(std::vector<SensorScriptCommand> commands);
    // Disconnects the controllers it connected: the host's list would keep them for the rest of the process.
    ~SensorScriptPlayer();
    SensorScriptPlayer(const SensorScriptPlayer&) = delete;
    SensorScriptPlayer& operator=(const SensorScriptPlayer&) = delete;
    // Tells the host it has an accelerometer: call before the engine starts its graphics.
    void DescribeHardware();
    void DeliverNextFrame();
    // Prints what the engine's input shows after the frame's input update, where it changed: the
    // accelerometer queue with its samples, the joystick keys held and each joystick's first four axes.
    void ReportFrame(long long frame);

private:
    std::vector<SensorScriptCommand> m_Commands;
    std::vector<std::shared_ptr<host::GameController>> m_Controllers;
    size_t m_Next = 0;
    long long m_Frame = 0;
    std::string m_ReportedAcceleration = "0 samples, last (0.00, 0.00, 0.00)";
    std::string m_ReportedKeys;
    std::vector<std::string> m_ReportedAxes;
};
