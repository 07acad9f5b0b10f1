#include "Platform/Host/HostTextInput.h"

#include <algorithm>
#include <utility>

namespace host
{
namespace
{
HostTextEditor* s_FirstResponder = nullptr;
double s_StatusBarHeight = 0.0;

std::vector<std::pair<KeyboardObserver, void*>>& Observers()
{
    static auto* observers = new std::vector<std::pair<KeyboardObserver, void*>>();
    return *observers;
}

std::vector<std::pair<MainThreadCall, void*>>& PendingCalls()
{
    static auto* calls = new std::vector<std::pair<MainThreadCall, void*>>();
    return *calls;
}
} // namespace

HostRect RectUnion(const HostRect& a, const HostRect& b)
{
    if (a.width <= 0.0 && a.height <= 0.0)
        return b;
    if (b.width <= 0.0 && b.height <= 0.0)
        return a;
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    const double right = std::max(a.x + a.width, b.x + b.width);
    const double bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

bool HostTextEditor::BecomeFirstResponder()
{
    s_FirstResponder = this;
    return true;
}

bool HostTextEditor::ResignFirstResponder()
{
    if (s_FirstResponder == this)
        s_FirstResponder = nullptr;
    return true;
}

bool HostTextEditor::IsFirstResponder() const { return s_FirstResponder == this; }

void HostTextEditor::InsertText(const std::string& inserted)
{
    if (m_AllSelected)
        text = inserted;
    else
        text += inserted;
    m_AllSelected = false;
}

HostTextEditor* GetFirstResponder() { return s_FirstResponder; }

const char* KeyboardNotificationName(KeyboardNotification kind)
{
    switch (kind)
    {
    case kKeyboardDidShow:
        return "UIKeyboardDidShowNotification";
    case kKeyboardWillHide:
        return "UIKeyboardWillHideNotification";
    case kKeyboardDidChangeFrame:
        return "UIKeyboardDidChangeFrameNotification";
    }
    return "";
}

void AddKeyboardObserver(KeyboardObserver observer, void* user) { Observers().emplace_back(observer, user); }

void RemoveKeyboardObserver(KeyboardObserver observer, void* user)
{
    auto& observers = Observers();
    observers.erase(std::remove(observers.begin(), observers.end(), std::make_pair(observer, user)), observers.end());
}

void PostKeyboardNotification(KeyboardNotification kind, const HostRect* endFrame)
{
    // A copy: an observer may remove itself.
    const std::vector<std::pair<KeyboardObserver, void*>> observers = Observers();
    for (const auto& observer : observers)
        observer.first(kind, endFrame, observer.second);
}

double GetStatusBarHeight() { return s_StatusBarHeight; }
void SetStatusBarHeight(double points) { s_StatusBarHeight = points; }

void PerformOnMainThreadLater(MainThreadCall call, void* user) { PendingCalls().emplace_back(call, user); }

size_t RunMainThreadCalls()
{
    std::vector<std::pair<MainThreadCall, void*>> calls;
    calls.swap(PendingCalls());
    for (const auto& call : calls)
        call.first(call.second);
    return calls.size();
}
} // namespace host
