#pragma once
// The native record behind a script TouchScreenKeyboard: how the keyboard was opened (type, the
// text it opened with, four flags), so that it can be opened again the same way. The record forwards
// to the host's one on-screen keyboard; the placeholder is used at opening and not kept.
#include <cstdint>
#include <string>

struct TouchScreenKeyboardRecord
{
    int32_t keyboardType = 0;
    std::string text;
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;
    bool alert = false;

    // Fills the record and opens the keyboard at once.
    void Open(int32_t type, bool autocorrectionFlag, bool multilineFlag, bool secureFlag, bool alertFlag,
              const std::string& creationText, const std::string& placeholder);
    // True opens the keyboard again with the creation text and no placeholder; false closes it.
    void SetActive(bool active) const;
};

// Closes the on-screen keyboard (the player's pause and shutdown path).
void HideKeyboard();
