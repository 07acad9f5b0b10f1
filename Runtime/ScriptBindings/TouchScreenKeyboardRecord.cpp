#include "Runtime/ScriptBindings/TouchScreenKeyboardRecord.h"

#include "Runtime/Input/KeyboardDelegate.h"

void TouchScreenKeyboardRecord::Open(int32_t type, bool autocorrectionFlag, bool multilineFlag, bool secureFlag,
                                     bool alertFlag, const std::string& creationText, const std::string& placeholder)
{
    keyboardType = type;
    text = creationText;
    autocorrection = autocorrectionFlag;
    multiline = multilineFlag;
    secure = secureFlag;
    alert = alertFlag;
    ShowTouchKeyboard(keyboardType, autocorrection, multiline, secure, alert, text.c_str(), placeholder.c_str());
}

void TouchScreenKeyboardRecord::SetActive(bool active) const
{
    if (active)
        ShowTouchKeyboard(keyboardType, autocorrection, multiline, secure, alert, text.c_str(), "");
    else
        HideTouchKeyboard();
}

void HideKeyboard()
{
    HideTouchKeyboard();
}
