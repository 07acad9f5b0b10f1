#pragma once
// Text input controls of the host: a single-line text field, a multi-line text view and a toolbar,
// all views that can sit over the engine view (and take a touch policy); the first responder (the
// editor that has the keyboard); the keyboard notifications, posted to a callback list (tests and
// the desktop window post them); and calls deferred to a later turn of the main run loop.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Host/HostTouch.h"

namespace host
{
HostRect RectUnion(const HostRect& a, const HostRect& b);

// A view placed over another: frame, hidden flag and the view it was added to.
class HostControl : public TouchView
{
public:
    HostControl(double x, double y, double width, double height) : TouchView(x, y, width, height) {}
    HostRect Frame() const { return {X(), Y(), Width(), Height()}; }
    void SetFrame(const HostRect& frame) { TouchView::SetFrame(frame.x, frame.y, frame.width, frame.height); }
    bool hidden = false;
    const TouchView* superview = nullptr;
    void AddToView(const TouchView* parent) { superview = parent; }
    void RemoveFromSuperview() { superview = nullptr; }
};

// An editor that can hold the keyboard.
class HostTextEditor : public HostControl
{
public:
    using HostControl::HostControl;
    bool BecomeFirstResponder();
    bool ResignFirstResponder();
    bool IsFirstResponder() const;

    // Replaces the selection (the whole text when everything is selected) with the text.
    void InsertText(const std::string& inserted);
    void SelectAll() { m_AllSelected = true; }

    std::string text;
    int64_t keyboardType = 0;
    int64_t autocorrectionType = 0;
    int64_t keyboardAppearance = 0;
    bool secureTextEntry = false;
    double fontSize = 0.0;

private:
    bool m_AllSelected = false;
};

class HostTextField : public HostTextEditor
{
public:
    using HostTextEditor::HostTextEditor;
    std::string placeholder;
    int32_t borderStyle = 0;
    int32_t clearButtonMode = 0;
    int64_t returnKeyType = 0; // 0 default, 9 done
};

class HostTextView : public HostTextEditor
{
public:
    using HostTextEditor::HostTextEditor;
    const TouchView* inputAccessoryView = nullptr;
};

// Bar items: system Done (0) and Cancel (1) buttons, or a custom item holding a view.
struct HostBarItem
{
    int32_t systemItem; // -1 for a custom view item
    const TouchView* customView;
};

class HostToolbar : public HostControl
{
public:
    using HostControl::HostControl;
    std::vector<HostBarItem> items;
};

// The editor holding the keyboard, or null.
HostTextEditor* GetFirstResponder();

// Keyboard notifications with the keyboard's end frame in window points.
enum KeyboardNotification
{
    kKeyboardDidShow,
    kKeyboardWillHide,
    kKeyboardDidChangeFrame,
};
const char* KeyboardNotificationName(KeyboardNotification kind);

typedef void (*KeyboardObserver)(KeyboardNotification kind, const HostRect* endFrame, void* user);
void AddKeyboardObserver(KeyboardObserver observer, void* user);
void RemoveKeyboardObserver(KeyboardObserver observer, void* user);
// endFrame null: a notification without user info.
void PostKeyboardNotification(KeyboardNotification kind, const HostRect* endFrame);

// Status bar height in points (0 until the host sets it).
double GetStatusBarHeight();
void SetStatusBarHeight(double points);

// Calls deferred to a later turn of the main run loop; the run loop runs them.
typedef void (*MainThreadCall)(void* user);
void PerformOnMainThreadLater(MainThreadCall call, void* user);
// Runs the calls queued so far (calls queued meanwhile wait for the next turn); returns how many ran.
size_t RunMainThreadCalls();
} // namespace host
