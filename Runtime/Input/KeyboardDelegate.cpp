#include "Runtime/Input/KeyboardDelegate.h"

#include <cstdlib>

#include "Platform/Host/DeviceProfile.h"
#include "Runtime/Input/InputSlots.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr char kSourceFile[] = "Classes/UI/Keyboard";
constexpr int64_t kReturnKeyDefault = 0;
constexpr int64_t kReturnKeyDone = 9;
constexpr int32_t kSystemItemDone = 0;
constexpr int32_t kSystemItemCancel = 1;
constexpr double kToolbarHeight = 48.0;
constexpr double kTextFieldMargin = 154.0;

KeyboardDelegate* s_Instance = nullptr;
bool s_HideInputSetting = false;
bool s_HideInputPending = false;

void Assertion(const char* message, int32_t line) { LogMessage(message, 0, kSourceFile, line, LogModeAssert); }

void OnKeyboardNotification(host::KeyboardNotification kind, const host::HostRect* endFrame, void* user)
{
    KeyboardDelegate& keyboard = *static_cast<KeyboardDelegate*>(user);
    switch (kind)
    {
    case host::kKeyboardDidShow:
        keyboard.keyboardDidShow(endFrame);
        break;
    case host::kKeyboardWillHide:
        keyboard.keyboardWillHide();
        break;
    case host::kKeyboardDidChangeFrame:
        keyboard.keyboardDidChangeFrame(endFrame);
        break;
    }
}

// Runs on a later turn of the main run loop: the instance may have gone, or been replaced, by then.
void ShowUILater(void*)
{
    if (s_Instance != nullptr)
        s_Instance->RunPendingShowUI();
}

// System 7.x needs the text replaced through the editor before it is set.
bool NeedsSetTextWorkaround()
{
    const int major = std::atoi(host::GetDeviceProfile().systemVersion.c_str());
    return major >= 7 && major < 8;
}
} // namespace

KeyboardDelegate::KeyboardDelegate()
{
    m_TextView.fontSize = 18.0;
    m_TextView.hidden = true;
    m_TextView.inputAccessoryView = &m_ViewToolbar;
    m_TextField.borderStyle = 3;
    m_TextField.fontSize = 20.0;
    m_TextField.clearButtonMode = 1;
    m_ViewToolbar.items = {{kSystemItemDone, nullptr}, {kSystemItemCancel, nullptr}};
    m_FieldToolbar.hidden = true;
    m_FieldToolbar.items = {{-1, &m_TextField}, {kSystemItemDone, nullptr}, {kSystemItemCancel, nullptr}};
    // Touches on the toolbar never reach the engine.
    SetViewTouchPolicy(&m_FieldToolbar, 0);
    host::AddKeyboardObserver(&OnKeyboardNotification, this);
}

KeyboardDelegate::~KeyboardDelegate()
{
    host::RemoveKeyboardObserver(&OnKeyboardNotification, this);
    DropViewTouchPolicy(&m_FieldToolbar);
    if (m_InputView != nullptr)
        m_InputView->ResignFirstResponder();
}

void KeyboardDelegate::Initialize()
{
    if (s_Instance != nullptr)
    {
        Assertion("[KeyboardDelegate Initialize] called after creating keyboard", 94);
        return;
    }
    s_Instance = new KeyboardDelegate();
}

KeyboardDelegate* KeyboardDelegate::Instance()
{
    if (s_Instance == nullptr)
        s_Instance = new KeyboardDelegate();
    return s_Instance;
}

KeyboardDelegate* KeyboardDelegate::Existing() { return s_Instance; }

void KeyboardDelegate::Destroy()
{
    delete s_Instance;
    s_Instance = nullptr;
    s_HideInputSetting = false;
    s_HideInputPending = false;
}

void KeyboardDelegate::StartReorientation()
{
    if (s_Instance != nullptr && s_Instance->m_Active)
    {
        s_Instance->hideUI();
        s_Instance->m_Rotating = true;
    }
}

void KeyboardDelegate::FinishReorientation()
{
    if (s_Instance != nullptr && s_Instance->m_Rotating)
    {
        s_Instance->showUI();
        s_Instance->m_Rotating = false;
    }
}

void KeyboardDelegate::show(const KeyboardShowParam& param)
{
    if (m_Active)
        hide();
    m_InitialText = param.text != nullptr ? param.text : "";
    m_Multiline = param.multiline;
    host::HostTextEditor& editor = m_Multiline ? static_cast<host::HostTextEditor&>(m_TextView)
                                               : static_cast<host::HostTextEditor&>(m_TextField);
    if (!m_Multiline)
        m_TextField.placeholder = param.placeholder != nullptr ? param.placeholder : "";
    editor.text = m_InitialText;
    editor.keyboardType = param.keyboardType;
    editor.autocorrectionType = param.autocorrectionType;
    editor.secureTextEntry = param.secure;
    editor.keyboardAppearance = param.keyboardAppearance;
    m_KeyboardType = param.keyboardType;
    m_InputView = &editor;
    m_EditView = m_Multiline ? static_cast<host::HostControl*>(&m_TextView) : &m_FieldToolbar;
    shouldHideInput(s_HideInputSetting);
    m_Done = false;
    m_Canceled = false;
    m_Active = true;
    m_ShowUIPending = true;
    host::PerformOnMainThreadLater(&ShowUILater, nullptr);
}

void KeyboardDelegate::RunPendingShowUI()
{
    if (!m_ShowUIPending)
        return;
    m_ShowUIPending = false;
    showUI();
}

void KeyboardDelegate::showUI()
{
    if (m_EditView == nullptr || m_InputView == nullptr)
        return;
    m_EditView->hidden = true;
    m_EditView->AddToView(GetTouchEngineView());
    m_InputView->BecomeFirstResponder();
}

void KeyboardDelegate::hideUI()
{
    if (m_InputView != nullptr)
        m_InputView->ResignFirstResponder();
    if (m_EditView != nullptr)
    {
        m_EditView->RemoveFromSuperview();
        m_EditView->hidden = true;
    }
}

void KeyboardDelegate::hide()
{
    hideUI();
    m_Done = true;
}

bool KeyboardDelegate::textFieldShouldReturn()
{
    hide();
    return true;
}

void KeyboardDelegate::textInputDone() { hide(); }

void KeyboardDelegate::textInputCancel()
{
    m_Canceled = true;
    hide();
}

bool KeyboardDelegate::ConvertKeyboardRect(const host::HostRect* endFrame, host::HostRect& out) const
{
    if (endFrame == nullptr)
        return false;
    const host::TouchView* view = GetTouchEngineView();
    const host::HostPoint origin = view != nullptr ? view->ConvertFromWindow({endFrame->x, endFrame->y})
                                                   : host::HostPoint{endFrame->x, endFrame->y};
    out = {origin.x, origin.y, endFrame->width, endFrame->height};
    return true;
}

void KeyboardDelegate::keyboardDidShow(const host::HostRect* endFrame)
{
    host::HostRect r;
    if (m_InputView == nullptr || !ConvertKeyboardRect(endFrame, r))
        return;
    positionInput(r, r.x, r.y);
    m_Active = true;
}

void KeyboardDelegate::keyboardDidChangeFrame(const host::HostRect* endFrame)
{
    m_Active = true;
    host::HostRect r;
    if (!ConvertKeyboardRect(endFrame, r))
        return;
    const host::TouchView* view = GetTouchEngineView();
    const double bottom = view != nullptr ? view->BoundsSize().y : 0.0;
    if (r.y >= bottom)
        systemHideKeyboard(); // moved off screen
    else
        positionInput(r, r.x, r.y);
}

void KeyboardDelegate::keyboardWillHide() { systemHideKeyboard(); }

void KeyboardDelegate::systemHideKeyboard()
{
    m_Active = isInputViewStillEditing();
    if (m_EditView != nullptr)
        m_EditView->hidden = true;
    m_Area = {0, 0, 0, 0};
}

void KeyboardDelegate::positionInput(const host::HostRect& keyboard, double x, double y)
{
    if (m_Multiline)
    {
        const double h = GetInputDeviceDPI() > 300.0f ? 75.0 : 100.0;
        m_TextView.SetFrame({0.0, y - h, keyboard.width, h});
    }
    else if (m_InputView != nullptr)
    {
        const double s = static_cast<double>(static_cast<uint32_t>(host::GetStatusBarHeight()));
        m_FieldToolbar.SetFrame({0.0, y - kToolbarHeight - s, keyboard.width, kToolbarHeight});
        const host::HostRect field = m_TextField.Frame();
        m_TextField.SetFrame({field.x, field.y, keyboard.width - kTextFieldMargin, field.height});
    }
    m_Area = {x, y, keyboard.width, keyboard.height};
    updateInputHidden();
}

void KeyboardDelegate::updateInputHidden()
{
    if (s_HideInputPending)
    {
        shouldHideInput(s_HideInputSetting);
        s_HideInputPending = false;
    }
    m_TextField.returnKeyType = m_InputHidden ? kReturnKeyDone : kReturnKeyDefault;
    if (m_Rotating)
        return;
    if (m_Multiline)
        m_ViewToolbar.hidden = m_InputHidden;
    if (m_EditView != nullptr)
        m_EditView->hidden = m_InputHidden;
}

void KeyboardDelegate::shouldHideInput(bool hideInput)
{
    // Number, phone and name-phone pads have no Return key: their editor always stays visible.
    const bool hasReturnKey = m_KeyboardType == 0 || m_KeyboardType == 1 || m_KeyboardType == 2 ||
                              m_KeyboardType == 3 || m_KeyboardType == 7;
    m_InputHidden = hideInput && hasReturnKey;
}

bool KeyboardDelegate::isInputViewStillEditing() const { return m_InputView != nullptr && m_InputView->IsFirstResponder(); }

host::HostRect KeyboardDelegate::queryArea() const
{
    if (m_EditView == nullptr || m_EditView->hidden)
        return m_Area;
    return host::RectUnion(m_Area, m_EditView->Frame());
}

std::string KeyboardDelegate::getText() const
{
    if (m_Canceled)
        return m_InitialText;
    return m_Multiline ? m_TextView.text : m_TextField.text;
}

void KeyboardDelegate::setText(const std::string& text)
{
    host::HostTextEditor& editor = m_Multiline ? static_cast<host::HostTextEditor&>(m_TextView)
                                               : static_cast<host::HostTextEditor&>(m_TextField);
    if (NeedsSetTextWorkaround())
        setTextWorkaround(editor, text);
    editor.text = text;
}

void KeyboardDelegate::setTextWorkaround(host::HostTextEditor& editor, const std::string& text)
{
    editor.SelectAll();
    editor.InsertText(text);
}

void ShowTouchKeyboard(int32_t type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                       const char* placeholder)
{
    if (type < 0 || type > 7)
    {
        ErrorString("The touch-screen keyboard accepts keyboard types 0 to 7 only");
        return;
    }
    KeyboardShowParam param;
    param.text = text;
    param.placeholder = placeholder;
    param.keyboardType = type;
    param.autocorrectionType = autocorrection ? 0 : 1;
    param.keyboardAppearance = alert ? 1 : 0;
    param.multiline = multiline;
    param.secure = secure;
    KeyboardDelegate::Instance()->show(param);
}

void HideTouchKeyboard()
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->hide();
}

void SetKeyboardText(const char* text) { KeyboardDelegate::Instance()->setText(text != nullptr ? text : ""); }

void GetKeyboardText(std::string& out) { out = KeyboardDelegate::Instance()->getText(); }

bool IsKeyboardActive() { return KeyboardDelegate::Existing() != nullptr && KeyboardDelegate::Existing()->active(); }
bool IsKeyboardDone() { return KeyboardDelegate::Existing() != nullptr && KeyboardDelegate::Existing()->done(); }
bool WasKeyboardCanceled() { return KeyboardDelegate::Existing() != nullptr && KeyboardDelegate::Existing()->canceled(); }

void SetKeyboardInputHidden(bool hidden)
{
    s_HideInputSetting = hidden;
    s_HideInputPending = true;
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        if (keyboard->active())
            keyboard->updateInputHidden();
}
