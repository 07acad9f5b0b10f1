#pragma once
// The game-controller framework of the host: a bundle at kGameControllerFrameworkPath in the framework
// registry providing the class "GCController", whose class method "controllers" answers the connected
// controllers (a GameControllerList*). Controllers have an extended or a basic gamepad profile (or none)
// and a pause handler the framework calls when the pause button is pressed. Tests connect controllers,
// set their elements and press pause. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace host
{
extern const char* const kGameControllerFrameworkPath; // "/System/Library/Frameworks/GameController.framework"

// A d-pad or thumbstick: axis values from -1 to 1 (y up) and its four directions pressed.
struct DirectionPad
{
    float x = 0.0f, y = 0.0f;
    bool up = false, right = false, down = false, left = false;
};

struct Gamepad
{
    DirectionPad dpad;
    bool buttonA = false, buttonB = false, buttonX = false, buttonY = false;
    bool leftShoulder = false, rightShoulder = false;
};

struct ExtendedGamepad : Gamepad
{
    DirectionPad leftThumbstick, rightThumbstick;
    bool leftTrigger = false, rightTrigger = false;
};

class GameController;
using ControllerPausedHandler = std::function<void(GameController* controller)>;

class GameController
{
public:
    std::optional<ExtendedGamepad> extendedGamepad;
    std::optional<Gamepad> gamepad;

    const ControllerPausedHandler& controllerPausedHandler() const { return m_PausedHandler; }
    void setControllerPausedHandler(ControllerPausedHandler handler) { m_PausedHandler = std::move(handler); }
    // The pause button: the framework calls the handler.
    void PressPause()
    {
        if (m_PausedHandler)
            m_PausedHandler(this);
    }

private:
    ControllerPausedHandler m_PausedHandler;
};

using GameControllerList = std::vector<std::shared_ptr<GameController>>;

// The controllers the class method "controllers" answers, in connection order.
void ConnectGameController(const std::shared_ptr<GameController>& controller);
// Takes the controller out of the list (the list's reference goes with it).
void DisconnectGameController(const GameController* controller);
void DisconnectAllGameControllers();
const GameControllerList& ConnectedGameControllers();
} // namespace host
