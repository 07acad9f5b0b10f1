#pragma once
// The on-screen keyboard for the engine's touch-screen keyboard: a single-line text field in a
// toolbar above the keyboard, or a multi-line text view with its own toolbar, the Done and Cancel
// buttons, and the flags the engine polls (active, done, canceled). One instance per process; the
// engine reaches it through the C entry points below. Main thread only.
#include <cstdint>
#include <string>

#include "Platform/Host/HostTextInput.h"

struct KeyboardShowParam
{
    const char* text;        // UTF-8 or null
    const char* placeholder; // UTF-8
    int64_t keyboardType;
    int64_t autocorrectionType;
    int64_t keyboardAppearance;
    bool multiline;
    bool secure;
};

class KeyboardDelegate
{
public:
    // Creates the instance once at launch; an assertion when it already exists.
    static void Initialize();
    // The instance, created when needed.
    static KeyboardDelegate* Instance();
    // The instance or null.
    static KeyboardDelegate* Existing();
    static void StartReorientation();
    static void FinishReorientation();
    // Destroys the instance (process shutdown and tests).
    static void Destroy();

    void show(const KeyboardShowParam& param);
    void hide();
    void showUI();
    // The presentation show: scheduled, when it has not run yet.
    void RunPendingShowUI();
    void hideUI();
    void systemHideKeyboard();
    void updateInputHidden();
    void positionInput(const host::HostRect& keyboard, double x, double y);
    host::HostRect queryArea() const;
    std::string getText() const;
    void setText(const std::string& text);
    void setTextWorkaround(host::HostTextEditor& editor, const std::string& text);
    void shouldHideInput(bool hide);
    bool isInputViewStillEditing() const;
    bool active() const { return m_Active; }
    bool done() const { return m_Done; }
    bool canceled() const { return m_Canceled; }

    bool textFieldShouldReturn();
    void textInputDone();
    void textInputCancel();

    void keyboardDidShow(const host::HostRect* endFrame);
    void keyboardWillHide();
    void keyboardDidChangeFrame(const host::HostRect* endFrame);

    // The controls, for the host and tests.
    host::HostTextView& GetTextView() { return m_TextView; }
    host::HostTextField& GetTextField() { return m_TextField; }
    host::HostToolbar& GetViewToolbar() { return m_ViewToolbar; }
    host::HostToolbar& GetFieldToolbar() { return m_FieldToolbar; }
    host::HostControl* GetEditView() { return m_EditView; }
    bool IsInputHidden() const { return m_InputHidden; }
    bool IsMultiline() const { return m_Multiline; }

    KeyboardDelegate(const KeyboardDelegate&) = delete;
    KeyboardDelegate& operator=(const KeyboardDelegate&) = delete;

private:
    KeyboardDelegate();
    ~KeyboardDelegate();
    bool ConvertKeyboardRect(const host::HostRect* endFrame, host::HostRect& out) const;

    host::HostTextView m_TextView{0, 0, 0, 30};
    host::HostTextField m_TextField{0, 0, 0, 30};
    host::HostTextEditor* m_InputView = nullptr;
    host::HostControl* m_EditView = nullptr;
    host::HostToolbar m_ViewToolbar{0, 0, 0, 48};
    host::HostToolbar m_FieldToolbar{0, 0, 0, 0};
    host::HostRect m_Area = {0, 0, 0, 0};
    std::string m_InitialText;
    int64_t m_KeyboardType = 0;
    bool m_Multiline = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_Rotating = false;
    bool m_ShowUIPending = false;
};

// The engine's entry points. Types outside 0 to 7 are refused with a logged error.
void ShowTouchKeyboard(int32_t type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                       const char* placeholder);
void HideTouchKeyboard();
void SetKeyboardText(const char* text);
void GetKeyboardText(std::string& out);
bool IsKeyboardActive();
bool IsKeyboardDone();
bool WasKeyboardCanceled();
void SetKeyboardInputHidden(bool hidden);
