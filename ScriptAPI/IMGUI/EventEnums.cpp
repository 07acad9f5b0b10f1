#include "ScriptAPI/IMGUI/EventEnums.h"

#include "Platform/Managed/EnumNames.h"

namespace OrvelEngine
{
ORVEL_DEFINE_ENUM(EventType, "OrvelEngine.dll", "OrvelEngine", "EventType");
ORVEL_ENUM_NAMES(EventType, MouseDown, MouseUp, MouseMove, MouseDrag, KeyDown, KeyUp, ScrollWheel, Repaint, Layout,
                 DragUpdated, DragPerform, Ignore, Used, ValidateCommand, ExecuteCommand);
ORVEL_DEFINE_ENUM(EventModifiers, "OrvelEngine.dll", "OrvelEngine", "EventModifiers");
ORVEL_ENUM_FLAG_NAMES(EventModifiers, None, Shift, Control, Alt, Command, Numeric, CapsLock, FunctionKey);
ORVEL_DEFINE_ENUM(FocusType, "OrvelEngine.dll", "OrvelEngine", "FocusType");
ORVEL_ENUM_NAMES(FocusType, Native, Keyboard, Passive);
ORVEL_DEFINE_ENUM(KeyCode, "OrvelEngine.dll", "OrvelEngine", "KeyCode");
// More names than one line of the naming macro takes.
const managed::EnumNamesRegistrar s_KeyCodeNames(
    managed::ClassOf<KeyCode>(),
    {
    {"None", int64_t(KeyCode::None)}, {"Backspace", int64_t(KeyCode::Backspace)}, {"Tab", int64_t(KeyCode::Tab)},
    {"Clear", int64_t(KeyCode::Clear)}, {"Return", int64_t(KeyCode::Return)}, {"Pause", int64_t(KeyCode::Pause)},
    {"Escape", int64_t(KeyCode::Escape)}, {"Space", int64_t(KeyCode::Space)}, {"Alpha0", int64_t(KeyCode::Alpha0)},
    {"Alpha1", int64_t(KeyCode::Alpha1)}, {"Alpha2", int64_t(KeyCode::Alpha2)}, {"Alpha3", int64_t(KeyCode::Alpha3)},
    {"Alpha4", int64_t(KeyCode::Alpha4)}, {"Alpha5", int64_t(KeyCode::Alpha5)}, {"Alpha6", int64_t(KeyCode::Alpha6)},
    {"Alpha7", int64_t(KeyCode::Alpha7)}, {"Alpha8", int64_t(KeyCode::Alpha8)}, {"Alpha9", int64_t(KeyCode::Alpha9)},
    {"A", int64_t(KeyCode::A)}, {"B", int64_t(KeyCode::B)}, {"C", int64_t(KeyCode::C)}, {"D", int64_t(KeyCode::D)},
    {"E", int64_t(KeyCode::E)}, {"F", int64_t(KeyCode::F)}, {"G", int64_t(KeyCode::G)}, {"H", int64_t(KeyCode::H)},
    {"I", int64_t(KeyCode::I)}, {"J", int64_t(KeyCode::J)}, {"K", int64_t(KeyCode::K)}, {"L", int64_t(KeyCode::L)},
    {"M", int64_t(KeyCode::M)}, {"N", int64_t(KeyCode::N)}, {"O", int64_t(KeyCode::O)}, {"P", int64_t(KeyCode::P)},
    {"Q", int64_t(KeyCode::Q)}, {"R", int64_t(KeyCode::R)}, {"S", int64_t(KeyCode::S)}, {"T", int64_t(KeyCode::T)},
    {"U", int64_t(KeyCode::U)}, {"V", int64_t(KeyCode::V)}, {"W", int64_t(KeyCode::W)}, {"X", int64_t(KeyCode::X)},
    {"Y", int64_t(KeyCode::Y)}, {"Z", int64_t(KeyCode::Z)}, {"Delete", int64_t(KeyCode::Delete)},
    {"Keypad0", int64_t(KeyCode::Keypad0)}, {"Keypad1", int64_t(KeyCode::Keypad1)},
    {"Keypad2", int64_t(KeyCode::Keypad2)}, {"Keypad3", int64_t(KeyCode::Keypad3)},
    {"Keypad4", int64_t(KeyCode::Keypad4)}, {"Keypad5", int64_t(KeyCode::Keypad5)},
    {"Keypad6", int64_t(KeyCode::Keypad6)}, {"Keypad7", int64_t(KeyCode::Keypad7)},
    {"Keypad8", int64_t(KeyCode::Keypad8)}, {"Keypad9", int64_t(KeyCode::Keypad9)},
    {"KeypadPeriod", int64_t(KeyCode::KeypadPeriod)}, {"KeypadDivide", int64_t(KeyCode::KeypadDivide)},
    {"KeypadMultiply", int64_t(KeyCode::KeypadMultiply)}, {"KeypadMinus", int64_t(KeyCode::KeypadMinus)},
    {"KeypadPlus", int64_t(KeyCode::KeypadPlus)}, {"KeypadEnter", int64_t(KeyCode::KeypadEnter)},
    {"KeypadEquals", int64_t(KeyCode::KeypadEquals)}, {"UpArrow", int64_t(KeyCode::UpArrow)},
    {"DownArrow", int64_t(KeyCode::DownArrow)}, {"RightArrow", int64_t(KeyCode::RightArrow)},
    {"LeftArrow", int64_t(KeyCode::LeftArrow)}, {"Insert", int64_t(KeyCode::Insert)},
    {"Home", int64_t(KeyCode::Home)}, {"End", int64_t(KeyCode::End)}, {"PageUp", int64_t(KeyCode::PageUp)},
    {"PageDown", int64_t(KeyCode::PageDown)}, {"F1", int64_t(KeyCode::F1)}, {"F2", int64_t(KeyCode::F2)},
    {"F3", int64_t(KeyCode::F3)}, {"F4", int64_t(KeyCode::F4)}, {"F5", int64_t(KeyCode::F5)},
    {"F6", int64_t(KeyCode::F6)}, {"F7", int64_t(KeyCode::F7)}, {"F8", int64_t(KeyCode::F8)},
    {"F9", int64_t(KeyCode::F9)}, {"F10", int64_t(KeyCode::F10)}, {"F11", int64_t(KeyCode::F11)},
    {"F12", int64_t(KeyCode::F12)}, {"F13", int64_t(KeyCode::F13)}, {"F14", int64_t(KeyCode::F14)},
    {"F15", int64_t(KeyCode::F15)}
    },
    false);
} // namespace OrvelEngine
