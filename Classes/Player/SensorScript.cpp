#include "Classes/Player/SensorScript.h"
#include "Classes/Player/PlayerLog.h"

#include <cmath>
#include <cstdio>

#include "Classes/Orvel/MotionSensors.h"
#include "Classes/Player/FrameScript.h"
#include "Platform/Host/HostGameController.h"
#include "Platform/Host/HostMotion.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/MotionSensors.h"

namespace
{
const char* const kSensorScriptButtons[] = {"a",    "b",           "x",           "y",          "up",          "right",
                                            "down", "left",        "leftshoulder", "rightshoulder", "lefttrigger", "righttrigger"};

bool IsSensorScriptButton(const std::string& name)
{
    for (const char* button : kSensorScriptButtons)
        if (name == button)
            return true;
    return false;
}

bool* SensorScriptButtonOf(host::GameController& controller, const std::string& name)
{
    host::Gamepad* pad = controller.extendedGamepad ? &*controller.extendedGamepad
                                                    : controller.gamepad ? &*controller.gamepad : nullptr;
    if (pad == nullptr)
        return nullptr;
    if (name == "a") return &pad->buttonA;
    if (name == "b") return &pad->buttonB;
    if (name == "x") return &pad->buttonX;
    if (name == "y") return &pad->buttonY;
    if (name == "up") return &pad->dpad.up;
    if (name == "right") return &pad->dpad.right;
    if (name == "down") return &pad->dpad.down;
    if (name == "left") return &pad->dpad.left;
    if (name == "leftshoulder") return &pad->leftShoulder;
    if (name == "rightshoulder") return &pad->rightShoulder;
    if (!controller.extendedGamepad)
        return nullptr;
    if (name == "lefttrigger") return &controller.extendedGamepad->leftTrigger;
    if (name == "righttrigger") return &controller.extendedGamepad->rightTrigger;
    return nullptr;
}

host::DirectionPad* SensorScriptStickOf(host::GameController& controller, const std::string& name)
{
    if (controller.extendedGamepad)
    {
        if (name == "left") return &controller.extendedGamepad->leftThumbstick;
        if (name == "right") return &controller.extendedGamepad->rightThumbstick;
        return name == "dpad" ? &controller.extendedGamepad->dpad : nullptr;
    }
    return name == "dpad" && controller.gamepad ? &controller.gamepad->dpad : nullptr;
}
} // namespace

bool ParseSensorScript(const std::string& path, std::vector<SensorScriptCommand>& outCommands, std::string& outError)
{
    outCommands.clear();
    std::vector<bool> extended; // the profile of each controller connected so far
    auto parseLine = [&](const FrameScriptLine& line) -> std::string {
        const std::vector<std::string>& parts = line.words;
        SensorScriptCommand command;
        command.line = line.line;
        command.frame = line.frame;
        const std::string& verb = parts[2];
        if (verb == "accel")
        {
            command.kind = SensorScriptCommand::kAccel;
            if (parts.size() != 6)
                return "\"accel\" wants X Y Z";
            for (int i = 0; i < 3; i++)
                if (!ParseFrameScriptNumber(parts[3 + i], command.values[i]))
                    return "\"" + parts[3 + i] + "\" is not a number";
            outCommands.push_back(command);
            return std::string();
        }
        if (verb == "connect")
        {
            command.kind = SensorScriptCommand::kConnect;
            if (parts.size() != 4 || (parts[3] != "extended" && parts[3] != "basic"))
                return "\"connect\" wants the profile: extended or basic";
            command.name = parts[3];
            extended.push_back(parts[3] == "extended");
            command.controller = static_cast<int>(extended.size());
            outCommands.push_back(command);
            return std::string();
        }
        if (verb != "press" && verb != "release" && verb != "stick" && verb != "pause")
            return "unknown command \"" + verb + "\" (accel, connect, press, release, stick or pause)";
        long long number = 0;
        if (parts.size() < 4 || !ParseFrameScriptCount(parts[3], number) || number > static_cast<long long>(extended.size()))
            return "\"" + verb + "\" wants the number of a connected controller (" + std::to_string(extended.size()) +
                   " connected so far)";
        command.controller = static_cast<int>(number);
        const bool isExtended = extended[static_cast<size_t>(number - 1)];
        if (verb == "pause")
        {
            command.kind = SensorScriptCommand::kPause;
            if (parts.size() != 4)
                return "\"pause\" wants only the controller";
        }
        else if (verb == "stick")
        {
            command.kind = SensorScriptCommand::kStick;
            if (parts.size() != 7 || (parts[4] != "left" && parts[4] != "right" && parts[4] != "dpad"))
                return "\"stick\" wants the controller, left, right or dpad, and X Y";
            if (parts[4] != "dpad" && !isExtended)
                return "controller " + parts[3] + " has the basic profile: it has no thumbsticks";
            command.name = parts[4];
            for (int i = 0; i < 2; i++)
                if (!ParseFrameScriptNumber(parts[5 + i], command.values[i]) || std::fabs(command.values[i]) > 1.0)
                    return "\"" + parts[5 + i] + "\" is not a stick value from -1 to 1";
        }
        else
        {
            command.kind = verb == "press" ? SensorScriptCommand::kPress : SensorScriptCommand::kRelease;
            if (parts.size() != 5 || !IsSensorScriptButton(parts[4]))
                return "\"" + verb + "\" wants the controller and a button: a, b, x, y, up, right, down, left, "
                                      "leftshoulder, rightshoulder, lefttrigger or righttrigger";
            if (!isExtended && (parts[4] == "lefttrigger" || parts[4] == "righttrigger"))
                return "controller " + parts[3] + " has the basic profile: it has no " + parts[4];
            command.name = parts[4];
        }
        outCommands.push_back(command);
        return std::string();
    };
    if (ReadFrameScript(path, "sensor", "frame N accel|connect|press|release|stick|pause ...", parseLine, outError))
        return true;
    outCommands.clear();
    return false;
}

SensorScriptPlayer::SensorScriptPlayer(std::vector<SensorScriptCommand> commands) : m_Commands(std::move(commands)) {}

SensorScriptPlayer::~SensorScriptPlayer()
{
    for (const std::shared_ptr<host::GameController>& controller : m_Controllers)
        host::DisconnectGameController(controller.get());
}

void SensorScriptPlayer::DescribeHardware() { host::SetAccelerometerAvailable(true); }

void SensorScriptPlayer::DeliverNextFrame()
{
    ++m_Frame;
    int samples = 0;
    for (; m_Next < m_Commands.size() && m_Commands[m_Next].frame <= m_Frame; ++m_Next)
    {
        const SensorScriptCommand& command = m_Commands[m_Next];
        if (command.kind == SensorScriptCommand::kAccel)
        {
            // Sixty frames a second; the samples of one frame a millisecond apart.
            host::AccelerometerData sample;
            sample.acceleration = {command.values[0], command.values[1], command.values[2]};
            sample.timestamp = static_cast<double>(m_Frame) / 60.0 + 0.001 * samples++;
            host::InjectAccelerometerSample(sample);
            continue;
        }
        if (command.kind == SensorScriptCommand::kConnect)
        {
            auto controller = std::make_shared<host::GameController>();
            if (command.name == "extended")
                controller->extendedGamepad.emplace();
            else
                controller->gamepad.emplace();
            m_Controllers.push_back(controller);
            host::ConnectGameController(controller);
            continue;
        }
        host::GameController& controller = *m_Controllers[static_cast<size_t>(command.controller - 1)];
        if (command.kind == SensorScriptCommand::kPause)
            controller.PressPause();
        else if (command.kind == SensorScriptCommand::kStick)
        {
            if (host::DirectionPad* pad = SensorScriptStickOf(controller, command.name))
            {
                pad->x = static_cast<float>(command.values[0]);
                pad->y = static_cast<float>(command.values[1]);
            }
        }
        else if (bool* button = SensorScriptButtonOf(controller, command.name))
            *button = command.kind == SensorScriptCommand::kPress;
    }
    // The samples are the queue thread's: the frame reads its own once they have been queued.
    if (samples > 0)
        if (host::OperationQueue* queue = GetMotionQueue())
            queue->WaitUntilAllOperationsAreFinished();
}

void SensorScriptPlayer::ReportFrame(long long frame)
{
    const size_t count = GetAccelerationEventCount();
    const Vector3f last = GetLastAcceleration();
    char text[160];
    snprintf(text, sizeof(text), "%zu samples, last (%.2f, %.2f, %.2f)", count, last.x, last.y, last.z);
    if (m_ReportedAcceleration != text)
    {
        m_ReportedAcceleration = text;
        PlayerLogInfo("Acceleration at frame %lld: %s\n", frame, text);
        for (size_t i = 0; i < count; i++)
        {
            AccelerationEvent event;
            if (GetAccelerationEvent(i, event))
                PlayerLogInfo("  sample (%.2f, %.2f, %.2f) after %.3f s\n", event.x, event.y, event.z, event.deltaTime);
        }
    }
    const InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    std::string keys;
    for (int32_t code = 0; code < kKeyCodeCount; code++)
    {
        if (!input->GetKey(code))
            continue;
        const std::string name = KeyCodeToName(code);
        if (name.rfind("joystick", 0) == 0)
            keys += (keys.empty() ? "" : ", ") + name;
    }
    if (keys != m_ReportedKeys)
    {
        m_ReportedKeys = keys;
        PlayerLogInfo("Joystick keys at frame %lld: %s\n", frame, keys.empty() ? "none" : keys.c_str());
    }
    m_ReportedAxes.resize(InputManager::kJoystickCount, "0.00 0.00 0.00 0.00");
    for (int32_t joystick = 1; joystick < InputManager::kJoystickCount; joystick++)
    {
        // Adding 0 turns a negated 0 (a centred stick's y) into 0.
        auto axis = [&](int32_t index) { return input->GetJoystickPosition(joystick, index) + 0.0f; };
        char axes[128];
        snprintf(axes, sizeof(axes), "%.2f %.2f %.2f %.2f", axis(0), axis(1), axis(2), axis(3));
        if (m_ReportedAxes[static_cast<size_t>(joystick)] == axes)
            continue;
        m_ReportedAxes[static_cast<size_t>(joystick)] = axes;
        PlayerLogInfo("Joystick %d axes at frame %lld: %s\n", joystick, frame, axes);
    }
}
