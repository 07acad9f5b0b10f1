#include "Platform/Host/HostImageView.h"

#include <atomic>

namespace host
{
namespace
{
std::atomic<int> s_NibLoads{0};

HostSize PointSize(const HostImage* image)
{
    if (image == nullptr || image->scale() <= 0)
        return {};
    return {image->width() / image->scale(), image->height() / image->scale()};
}
} // namespace

HostClass* HostImageView::StaticClass()
{
    static HostClass* const cls = RegisterHostClass("UIImageView", HostView::StaticClass());
    return cls;
}

HostImageView::HostImageView(std::shared_ptr<HostImage> image, HostClass* hostClass)
    : HostView(PointSize(image.get()), hostClass != nullptr ? hostClass : StaticClass()), m_Image(std::move(image))
{
}

HostImageView::HostImageView(HostSize frame, HostClass* hostClass) : HostView(frame, hostClass != nullptr ? hostClass : StaticClass()) {}

HostClass* HostActivityIndicatorView::StaticClass()
{
    static HostClass* const cls = RegisterHostClass("UIActivityIndicatorView", HostView::StaticClass());
    return cls;
}

HostActivityIndicatorView::HostActivityIndicatorView(int style, HostClass* hostClass)
    : HostView(style == 0 ? HostSize{37, 37} : HostSize{20, 20}, hostClass != nullptr ? hostClass : StaticClass()), m_Style(style)
{
}

std::vector<std::shared_ptr<HostView>> LoadNibNamed(const std::string& /*name*/)
{
    ++s_NibLoads;
    const HostScreen* screen = GetMainHostScreen();
    return {std::make_shared<HostView>(screen != nullptr ? screen->GetBounds() : HostSize{})};
}

int GetNibLoadCount() { return s_NibLoads.load(); }
} // namespace host
