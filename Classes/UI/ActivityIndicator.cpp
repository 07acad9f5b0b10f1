#include "Classes/UI/ActivityIndicator.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Host/HostSettings.h"

namespace
{
std::shared_ptr<ActivityIndicator>& IndicatorSlot()
{
    static std::shared_ptr<ActivityIndicator> indicator;
    return indicator;
}
} // namespace

host::HostClass* ActivityIndicator::StaticClass()
{
    static host::HostClass* const cls = host::RegisterHostClass("ActivityIndicator", host::HostActivityIndicatorView::StaticClass());
    return cls;
}

ActivityIndicator* ActivityIndicator::Instance() { return IndicatorSlot().get(); }

ActivityIndicator::ActivityIndicator(int style, host::HostView* parent) : host::HostActivityIndicatorView(style, StaticClass())
{
    if (parent != nullptr)
        _parent = parent->weak_from_this();
}

host::HostView* ActivityIndicator::parent() const
{
    std::shared_ptr<host::HostObject> parent = _parent.lock();
    return static_cast<host::HostView*>(parent.get());
}

void ActivityIndicator::LayoutSubviews()
{
    const host::HostView* parentView = parent();
    if (parentView == nullptr)
        return;
    const host::HostSize bounds = parentView->GetBounds();
    SetCenter({bounds.width / 2, bounds.height / 2});
}

void ShowActivityIndicator(host::HostView* parent, int style)
{
    if (IndicatorSlot() || style < 0 || parent == nullptr)
        return;
    auto indicator = std::make_shared<ActivityIndicator>(style, parent);
    if (const host::HostScreen* screen = host::GetMainHostScreen())
        indicator->SetContentScaleFactor(screen->GetScale());
    parent->AddSubview(indicator);
    indicator->LayoutSubviews();
    indicator->StartAnimating();
    IndicatorSlot() = std::move(indicator);
}

void HideActivityIndicator()
{
    std::shared_ptr<ActivityIndicator> indicator = std::move(IndicatorSlot());
    if (!indicator)
        return;
    indicator->StopAnimating();
    indicator->RemoveFromSuperview();
}

int LoadingActivityIndicatorStyle()
{
    std::string value;
    if (!host::GetInfoDictionaryValue("Orvel_LoadingActivityIndicatorStyle", value))
        return -1;
    // intValue: the leading integer, 0 when there is none.
    return static_cast<int>(strtol(value.c_str(), nullptr, 10));
}
