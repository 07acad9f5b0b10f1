#pragma once
// The engine's global input state (global manager 1): the configured axes scripts query by name,
// key and mouse-button states by key code (0 to 569), twelve rows of joystick positions, the
// emulated mouse, the text fields and the quit request. The axes are serialized with their keys
// stored as key names. Main thread only.
#include <bitset>
#include <string>
#include <vector>

#include "Runtime/Input/KeyNames.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Serialize/SerializeTraits.h"

class InputManager;

class InputAxis
{
public:
    DECLARE_SERIALIZE(InputAxis)
    static constexpr bool kMightContainPPtr = false;

    InputAxis() = default;
    explicit InputAxis(const std::string& name) : m_Name(name) {}
    virtual ~InputAxis() = default;

    // One frame of the axis with the manager's keys, mouse and joysticks and the frame's delta time.
    virtual void Update(const InputManager& input, float deltaTime);

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int32_t positiveButton = 0;
    int32_t negativeButton = 0;
    int32_t altPositiveButton = 0;
    int32_t altNegativeButton = 0;
    int32_t joyNum = 0;
    int32_t type = 0; // 0 key or mouse button, 1 mouse movement, 2 joystick axis
    float value = 0.0f;
    float rawValue = 0.0f;
    int32_t axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;
};

class InputManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(InputManager, GlobalGameManager, 13)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum
    {
        kJoystickCount = 12,
        kJoystickAxisCount = 20,
    };

    InputManager(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    void ProcessInput();
    void ClearFrameInput();
    void ResetInputAxes();

    // Codes outside 0 to 569 are ignored and read false.
    void SetKeyState(int32_t code, bool down);
    bool GetKey(int32_t code) const;
    bool GetKeyDown(int32_t code) const;
    bool GetKeyUp(int32_t code) const;

    void SetJoystickPosition(int32_t joystick, int32_t axis, float value);
    float GetJoystickPosition(int32_t joystick, int32_t axis) const;

    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;

    const Vector2f& GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    // Movement x, movement y, scroll x, scroll y.
    const float* GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(float x, float y, float scrollX, float scrollY);

    const std::string& GetInputString() const { return m_InputString; }
    // Text typed this frame (UTF-8); cleared with the frame's input.
    void AppendInputString(const std::string& typed) { m_InputString += typed; }
    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionMode(int32_t mode) { m_CompositionMode = mode; }
    int32_t GetCompositionMode() const { return m_CompositionMode; }
    void SetCompositionCursorPosition(float x, float y) { m_CompositionCursorPosition = Vector2f(x, y); }

    void SetShouldQuit(bool quit) { m_ShouldQuit = quit; }
    bool ShouldQuit() const { return m_ShouldQuit; }
    bool GetResetRequest() const { return m_ResetRequest; }
    void SetResetRequest(bool request) { m_ResetRequest = request; }
    bool GetSimulateMouseWithTouches() const { return m_SimulateMouseWithTouches; }
    void SetSimulateMouseWithTouches(bool simulate) { m_SimulateMouseWithTouches = simulate; }

    std::vector<InputAxis>& GetAxes() { return m_Axes; }

private:
    void MakeDefaultAxes();
    template <class Select>
    float SelectAxis(const std::string& name, Select select) const;

    std::vector<InputAxis> m_Axes;
    std::bitset<kKeyCodeCount> m_KeysHeld;
    std::bitset<kKeyCodeCount> m_KeysDown;
    std::bitset<kKeyCodeCount> m_KeysUp;
    float m_MouseDelta[4];
    Vector2f m_MousePosition;
    float m_JoystickPositions[kJoystickCount][kJoystickAxisCount];
    std::string m_InputString;
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPosition;
    bool m_ResetRequest;
    int32_t m_CompositionMode;
    bool m_ShouldQuit;
    bool m_SimulateMouseWithTouches;
};

// Global manager 1; null while the slot holds no input manager.
InputManager* GetInputManagerPtr();
InputManager& GetInputManager();

// Registers the input manager's class callbacks (key-name maps built at initialisation).
void RegisterInputClasses();

template <class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    TRANSFER(m_Name);
    TRANSFER(descriptiveName);
    TRANSFER(descriptiveNegativeName);
    // Keys are stored by name: a code without a name is written empty, an unknown name reads as 0.
    int32_t* const codes[] = {&negativeButton, &positiveButton, &altNegativeButton, &altPositiveButton};
    const char* const names[] = {"negativeButton", "positiveButton", "altNegativeButton", "altPositiveButton"};
    for (int i = 0; i < 4; i++)
    {
        std::string keyName;
        if constexpr (TransferFunction::IsWriting())
            keyName = KeyCodeToName(*codes[i]);
        transfer.Transfer(keyName, names[i], 0x800);
        if constexpr (TransferFunction::IsReading())
            *codes[i] = KeyNameToCode(keyName);
    }
    TRANSFER(gravity);
    TRANSFER(dead);
    transfer.Transfer(sensitivity, "sensitivity", 0x800);
    TRANSFER(snap);
    TRANSFER(invert);
    transfer.Align();
    transfer.Transfer(type, "type", 0x800);
    TRANSFER(axis);
    TRANSFER(joyNum);
}

template <class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Axes, "m_Axes", 0x800);
}
