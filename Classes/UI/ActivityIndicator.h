#pragma once
// The spinning indicator shown over the splash while the engine loads; one at a time.
#include <memory>

#include "Platform/Host/HostImageView.h"

class ActivityIndicator : public host::HostActivityIndicatorView
{
public:
    static host::HostClass* StaticClass();
    static ActivityIndicator* Instance();
    ActivityIndicator(int style, host::HostView* parent);

    // Centred in the parent's bounds.
    void LayoutSubviews() override;
    // The view it is centred in; null once that view is gone.
    host::HostView* parent() const;

private:
    std::weak_ptr<host::HostObject> _parent;
};

// Nothing when an indicator is shown or the style is below 0.
void ShowActivityIndicator(host::HostView* parent, int style);
void HideActivityIndicator();
// The style the information dictionary asks for ("Orvel_LoadingActivityIndicatorStyle"); -1 when absent.
int LoadingActivityIndicatorStyle();
