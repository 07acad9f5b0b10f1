#include "Classes/Player/LogTyping.h"

#include <cstring>

#include "Classes/Player/KeyboardScript.h"
#include "Classes/Player/PlayerLog.h"
#include "Runtime/Input/KeyboardDelegate.h"

void LogTyping::See(const char* line)
{
    if (!m_Seen.load(std::memory_order_relaxed) && strstr(line, m_After.c_str()) != nullptr)
        m_Seen.store(true, std::memory_order_relaxed);
}

void LogTyping::DeliverFrame()
{
    if (m_Done || !m_Seen.load(std::memory_order_relaxed))
        return;
    if (m_Wait < 0)
        m_Wait = m_Frames;
    if (m_Wait > 0)
    {
        --m_Wait;
        return;
    }
    if (m_KeyCode != 0)
    {
        m_Done = PressKey();
        return;
    }
    // The keyboard may open a few frames after the tap that asks for it.
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    if (keyboard == nullptr || !keyboard->active())
        return;
    keyboard->setText(keyboard->getText() + m_Text);
    keyboard->textFieldShouldReturn();
    m_Done = true;
    PlayerLogInfo("orvel-player: typed '%s' into the on-screen keyboard\n", m_Text.c_str());
}

bool LogTyping::PressKey()
{
    KeyboardScriptSetKey(m_KeyCode, !m_KeyDown);
    if (m_KeyDown)
        return true;
    m_KeyDown = true;
    return false;
}
