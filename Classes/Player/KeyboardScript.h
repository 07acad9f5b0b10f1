#pragma once
// A script of keys and on-screen keyboard input for the player, one command a line:
//   frame N key down|up CODE   a key (a key code or a key name) goes down or up; a key down of a printable
//                              character, return or backspace also adds it to the frame's input string
//   frame N text TEXT          TEXT (the rest of the line, inner blanks kept) is typed into the open
//                              on-screen keyboard
//   frame N done               the keyboard's done key
//   frame N cancel             the keyboard's cancel button
// Blank lines and lines starting with '#' are skipped. The commands of frame N reach the host just before
// that frame's input update. A keyboard command while no keyboard is open is reported and skipped.
#include <cstdint>
#include <string>
#include <vector>

struct KeyboardScriptCommand
{
    enum Kind
    {
        kKeyDown,
        kKeyUp,
        kText,
        kDone,
        kCancel,
    };
    long long frame = 0;
    Kind kind = kKeyDown;
    int32_t keyCode = 0;
    std::string text;
    int line = 0;
};

// Reads and checks the script. False with one error line ("FILE:LINE: what is wrong") for an unreadable
// file, an unknown command or key, a missing text, or frames out of order.
bool ParseKeyboardScript(const std::string& path, std::vector<KeyboardScriptCommand>& outCommands,
                         std::string& outError);

// The key code of a word of the script: a key code from 1 to 569 or a key name; false for anything else.
bool KeyboardScriptKeyCode(const std::string& word, int32_t& out);

// The text a key down adds to the input string (empty for keys that type nothing).
std::string KeyboardScriptTypedText(int32_t keyCode);
// A key going down (with the text it types) or up, as the host's keyboard gives it.
void KeyboardScriptSetKey(int32_t keyCode, bool down);

// Plays the parsed commands frame by frame; the frame count starts at 1 with the first frame.
class KeyboardScriptPlayer
{
public:
    explicit KeyboardScriptPlayer(std::vector<KeyboardScriptCommand> commands) : m_Commands(std::move(commands)) {}
    void DeliverNextFrame();

private:
    std::vector<KeyboardScriptCommand> m_Commands;
    size_t m_Next = 0;
    long long m_Frame = 0;
};
