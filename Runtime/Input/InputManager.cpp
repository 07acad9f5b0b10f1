#include "Runtime/Input/InputManager.h"

#include <cmath>
#include <cstring>

#include "Runtime/Input/InputPlayerLoop.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/TimeManager.h"

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterInputClasses);

namespace
{
bool IsKeyCode(int32_t code) { return code >= 0 && code < kKeyCodeCount; }

float ClampJoystickValue(float value, float dead)
{
    if (value > 1.0f)
        return 1.0f;
    if (value < -1.0f)
        return -1.0f;
    if (value > -dead && value < dead)
        return 0.0f;
    const float magnitude = (std::fabs(value) - dead) / (1.0f - dead);
    return value < 0.0f ? -magnitude : magnitude;
}
} // namespace

void InputAxis::Update(const InputManager& input, float deltaTime)
{
    if (invert)
        value = -value;
    if (type == 2)
    {
        const float raw = input.GetJoystickPosition(joyNum, axis);
        rawValue = raw;
        value = ClampJoystickValue(sensitivity * raw, dead);
    }
    else if (type == 1)
    {
        const float* delta = input.GetMouseDelta();
        const float d = axis == 0 ? delta[0] : axis == 1 ? delta[1] : axis == 3 ? delta[2] : delta[3];
        rawValue = d;
        value = sensitivity * d;
    }
    else if (type == 0)
    {
        const bool pos = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
        const bool neg = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
        rawValue = 0.0f;
        if (pos && neg)
        {
        }
        else if (pos)
        {
            if (snap && value < 0.0f)
                value = 0.0f;
            else
            {
                value += deltaTime * sensitivity;
                if (value < 0.0f)
                    value += deltaTime * gravity;
            }
            value = std::min(value, 1.0f);
            rawValue = 1.0f;
        }
        else if (neg)
        {
            if (snap && value > 0.0f)
                value = 0.0f;
            else
            {
                value -= deltaTime * sensitivity;
                if (value > 0.0f)
                    value -= deltaTime * gravity;
            }
            value = std::max(value, -1.0f);
            rawValue = -1.0f;
        }
        else if (gravity != 0.0f)
        {
            if (value > 0.0f)
            {
                value -= gravity * deltaTime;
                if (value < 0.0f)
                    value = 0.0f;
            }
            else if (value < 0.0f)
            {
                value += gravity * deltaTime;
                if (value > 0.0f)
                    value = 0.0f;
            }
        }
    }
    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}

InputManager::InputManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_MouseDelta(), m_MousePosition(0.0f, 0.0f), m_JoystickPositions(),
      m_CompositionCursorPosition(0.0f, 0.0f), m_ResetRequest(false), m_CompositionMode(0), m_ShouldQuit(false),
      m_SimulateMouseWithTouches(true)
{
    MakeDefaultAxes();
}

void InputManager::MakeDefaultAxes()
{
    struct Default
    {
        const char* name;
        int32_t type;
        const char *positive, *negative, *altPositive, *altNegative;
        float gravity, dead, sensitivity;
        bool snap, invert;
        int32_t axis;
    };
    static const Default kDefaults[] = {
        {"Horizontal", 0, "right", "left", "d", "a", 3.0f, 0.001f, 3.0f, true, false, 0},
        {"Vertical", 0, "up", "down", "w", "s", 3.0f, 0.001f, 3.0f, true, false, 0},
        {"Fire1", 0, "left ctrl", "", "mouse 0", "", 1000.0f, 0.001f, 1000.0f, false, false, 0},
        {"Fire2", 0, "left alt", "", "mouse 1", "", 1000.0f, 0.001f, 1000.0f, false, false, 0},
        {"Fire3", 0, "left cmd", "", "mouse 2", "", 1000.0f, 0.001f, 1000.0f, false, false, 0},
        {"Jump", 0, "space", "", "", "", 1000.0f, 0.001f, 1000.0f, false, false, 0},
        {"Mouse X", 1, "", "", "", "", 0.0f, 0.0f, 0.1f, false, false, 0},
        {"Mouse Y", 1, "", "", "", "", 0.0f, 0.0f, 0.1f, false, false, 1},
        {"Mouse ScrollWheel", 1, "", "", "", "", 0.0f, 0.0f, 0.1f, false, false, 2},
        {"Horizontal", 2, "", "", "", "", 0.0f, 0.19f, 1.0f, false, false, 0},
        {"Vertical", 2, "", "", "", "", 0.0f, 0.19f, 1.0f, false, true, 1},
        {"Fire1", 0, "joystick button 0", "", "", "", 1000.0f, 0.001f, 1000.0f, false, false, 0},
        {"Fire2", 0, "joystick button 1", "", "", "", 1000.0f, 0.001f, 1000.0f, false, false, 0},
        {"Fire3", 0, "joystick button 2", "", "", "", 1000.0f, 0.001f, 1000.0f, false, false, 0},
        {"Jump", 0, "joystick button 3", "", "", "", 1000.0f, 0.001f, 1000.0f, false, false, 0},
        {"Submit", 0, "return", "", "joystick button 0", "", 1000.0f, 0.001f, 1000.0f, false, false, 0},
        {"Submit", 0, "enter", "", "space", "", 1000.0f, 0.001f, 1000.0f, false, false, 0},
        {"Cancel", 0, "escape", "", "joystick button 1", "", 1000.0f, 0.001f, 1000.0f, false, false, 0},
    };
    for (const Default& d : kDefaults)
    {
        InputAxis axis(d.name);
        axis.type = d.type;
        axis.positiveButton = KeyNameToCode(d.positive);
        axis.negativeButton = KeyNameToCode(d.negative);
        axis.altPositiveButton = KeyNameToCode(d.altPositive);
        axis.altNegativeButton = KeyNameToCode(d.altNegative);
        axis.gravity = d.gravity;
        axis.dead = d.dead;
        axis.sensitivity = d.sensitivity;
        axis.snap = d.snap;
        axis.invert = d.invert;
        axis.axis = d.axis;
        m_Axes.push_back(axis);
    }
}

void InputManager::Reset()
{
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

void InputManager::CheckConsistency() { ResetInputAxes(); }

void InputManager::ProcessInput()
{
    float* merged = m_JoystickPositions[0];
    std::memset(merged, 0, sizeof(m_JoystickPositions[0]));
    for (int j = 1; j < kJoystickCount; j++)
        for (int a = 0; a < kJoystickAxisCount; a++)
            if (std::fabs(m_JoystickPositions[j][a]) > std::fabs(merged[a]))
                merged[a] = m_JoystickPositions[j][a];
    TimeManager* time = GetTimeManager();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::ClearFrameInput()
{
    m_KeysDown.reset();
    m_KeysUp.reset();
    SetMouseDelta(0.0f, 0.0f, 0.0f, 0.0f);
    m_InputString.clear();
}

void InputManager::ResetInputAxes()
{
    for (InputAxis& axis : m_Axes)
    {
        axis.value = 0.0f;
        axis.rawValue = 0.0f;
    }
    m_KeysHeld.reset();
    m_KeysDown.reset();
    m_KeysUp.reset();
    std::memset(m_JoystickPositions, 0, sizeof(m_JoystickPositions));
    SetMouseDelta(0.0f, 0.0f, 0.0f, 0.0f);
}

void InputManager::SetKeyState(int32_t code, bool down)
{
    if (!IsKeyCode(code))
        return;
    const size_t bit = static_cast<size_t>(code);
    if (down)
    {
        if (!m_KeysHeld[bit])
            m_KeysDown[bit] = true;
        m_KeysHeld[bit] = true;
    }
    else
    {
        if (m_KeysHeld[bit])
            m_KeysUp[bit] = true;
        m_KeysHeld[bit] = false;
    }
}

bool InputManager::GetKey(int32_t code) const
{
    return IsKeyCode(code) && (m_KeysHeld[static_cast<size_t>(code)] || m_KeysDown[static_cast<size_t>(code)]);
}

bool InputManager::GetKeyDown(int32_t code) const { return IsKeyCode(code) && m_KeysDown[static_cast<size_t>(code)]; }

bool InputManager::GetKeyUp(int32_t code) const { return IsKeyCode(code) && m_KeysUp[static_cast<size_t>(code)]; }

void InputManager::SetJoystickPosition(int32_t joystick, int32_t axis, float value)
{
    if (joystick >= 0 && joystick < kJoystickCount && axis >= 0 && axis < kJoystickAxisCount)
        m_JoystickPositions[joystick][axis] = value;
}

float InputManager::GetJoystickPosition(int32_t joystick, int32_t axis) const
{
    if (joystick >= 0 && joystick < kJoystickCount && axis >= 0 && axis < kJoystickAxisCount)
        return m_JoystickPositions[joystick][axis];
    return 0.0f;
}

template <class Select>
float InputManager::SelectAxis(const std::string& name, Select select) const
{
    float best = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.m_Name != name)
            continue;
        const float value = select(axis);
        if (std::fabs(value) > std::fabs(best))
            best = value;
    }
    return best;
}

float InputManager::GetAxis(const std::string& name) const
{
    return SelectAxis(name, [](const InputAxis& axis) { return axis.value; });
}

float InputManager::GetAxisRaw(const std::string& name) const
{
    return SelectAxis(name, [](const InputAxis& axis) { return axis.type == 0 ? axis.rawValue : axis.value; });
}

bool InputManager::GetButtonDown(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
        if (axis.type == 0 && axis.m_Name == name &&
            (GetKeyDown(axis.positiveButton) || GetKeyDown(axis.negativeButton) || GetKeyDown(axis.altPositiveButton) ||
             GetKeyDown(axis.altNegativeButton)))
            return true;
    return false;
}

void InputManager::SetMouseDelta(float x, float y, float scrollX, float scrollY)
{
    m_MouseDelta[0] = x;
    m_MouseDelta[1] = y;
    m_MouseDelta[2] = scrollX;
    m_MouseDelta[3] = scrollY;
}

InputManager* GetInputManagerPtr()
{
    Object* manager = GetGlobalManager(kInputManager);
    return manager != nullptr && manager->GetCachedClassID() == InputManager::kClassID ? static_cast<InputManager*>(manager)
                                                                                         : nullptr;
}

InputManager& GetInputManager() { return *GetInputManagerPtr(); }

namespace
{
void InitializeInputClass()
{
    BuildKeyNameMaps();
    InstallInputPlayerLoopSlots();
}

void CleanupInputClass()
{
    RemoveInputPlayerLoopSlots();
    DestroyKeyNameMaps();
}
} // namespace

void RegisterInputClasses() { REGISTER_CLASS_CALLBACKS(InputManager, &InitializeInputClass, nullptr, &CleanupInputClass); }

IMPLEMENT_OBJECT_CLASS(InputManager)
IMPLEMENT_OBJECT_SERIALIZE(InputManager)
