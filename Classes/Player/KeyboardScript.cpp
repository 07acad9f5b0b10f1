#include "Classes/Player/KeyboardScript.h"

#include "Classes/Orvel/HostInputEntries.h"
#include "Classes/Player/FrameScript.h"
#include "Classes/Player/PlayerLog.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Input/KeyboardDelegate.h"

namespace
{
constexpr int32_t kBackspaceKey = 8;
constexpr int32_t kReturnKey = 13;
} // namespace

bool KeyboardScriptKeyCode(const std::string& word, int32_t& out)
{
    long long number = 0;
    if (ParseFrameScriptCount(word, number))
    {
        out = number <= 569 ? static_cast<int32_t>(number) : 0;
        return out != 0;
    }
    // The script is read before the engine starts, which builds the key names with its input manager.
    if (HostKeyCodeFromName("a") == 0)
        BuildKeyNameMaps();
    out = HostKeyCodeFromName(word.c_str());
    return out != 0;
}

std::string KeyboardScriptTypedText(int32_t keyCode)
{
    if (keyCode >= 32 && keyCode < 127)
        return std::string(1, static_cast<char>(keyCode));
    if (keyCode == kBackspaceKey)
        return "\b";
    if (keyCode == kReturnKey)
        return "\n";
    return std::string();
}

bool ParseKeyboardScript(const std::string& path, std::vector<KeyboardScriptCommand>& outCommands, std::string& outError)
{
    outCommands.clear();
    auto parseLine = [&](const FrameScriptLine& line) -> std::string {
        const std::vector<std::string>& words = line.words;
        KeyboardScriptCommand command;
        command.frame = line.frame;
        command.line = line.line;
        const std::string& verb = words[2];
        if (verb == "key")
        {
            if (words.size() != 5 || (words[3] != "down" && words[3] != "up"))
                return "\"key\" wants down or up and a key: \"key down|up CODE\"";
            command.kind = words[3] == "down" ? KeyboardScriptCommand::kKeyDown : KeyboardScriptCommand::kKeyUp;
            if (!KeyboardScriptKeyCode(words[4], command.keyCode))
                return "unknown key \"" + words[4] + "\" (a key code from 1 to 569 or a key name)";
        }
        else if (verb == "text")
        {
            command.kind = KeyboardScriptCommand::kText;
            command.text = FrameScriptTextAfter(line, 3);  // inner blanks kept
            if (command.text.empty())
                return "\"text\" wants the text to type";
        }
        else if (verb == "done" || verb == "cancel")
        {
            if (words.size() != 3)
                return "\"" + verb + "\" takes nothing after it";
            command.kind = verb == "done" ? KeyboardScriptCommand::kDone : KeyboardScriptCommand::kCancel;
        }
        else
        {
            return "unknown verb \"" + verb + "\" (key, text, done or cancel)";
        }
        outCommands.push_back(command);
        return std::string();
    };
    if (ReadFrameScript(path, "keyboard", "frame N key down|up CODE | text TEXT | done | cancel", parseLine, outError))
        return true;
    outCommands.clear();
    return false;
}

void KeyboardScriptSetKey(int32_t keyCode, bool down)
{
    HostSetKey(keyCode, down);
    if (down)
        HostAppendInputString(KeyboardScriptTypedText(keyCode).c_str());
}

void KeyboardScriptPlayer::DeliverNextFrame()
{
    ++m_Frame;
    for (; m_Next < m_Commands.size() && m_Commands[m_Next].frame <= m_Frame; ++m_Next)
    {
        const KeyboardScriptCommand& command = m_Commands[m_Next];
        if (command.kind == KeyboardScriptCommand::kKeyDown || command.kind == KeyboardScriptCommand::kKeyUp)
        {
            KeyboardScriptSetKey(command.keyCode, command.kind == KeyboardScriptCommand::kKeyDown);
            continue;
        }
        KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
        if (keyboard == nullptr || !keyboard->active())
        {
            PlayerLogInfo("Keyboard script: line %d at frame %lld: no on-screen keyboard is open\n", command.line,
                          m_Frame);
            continue;
        }
        if (command.kind == KeyboardScriptCommand::kText)
            keyboard->setText(keyboard->getText() + command.text);
        else if (command.kind == KeyboardScriptCommand::kDone)
            keyboard->textFieldShouldReturn();
        else
            keyboard->textInputCancel();
    }
}
