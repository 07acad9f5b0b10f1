#include "Platform/Host/HostView.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "Platform/Host/HostViewController.h"

namespace host
{
namespace
{
struct LayerMakers
{
    std::mutex mutex;
    std::vector<std::pair<HostClass*, HostLayerMaker>> makers;
};

LayerMakers& Makers()
{
    static LayerMakers makers;
    return makers;
}
} // namespace

HostAffineTransform HostAffineTransform::Rotation(double radians)
{
    const double cosine = std::cos(radians), sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

HostAffineTransform HostAffineTransform::Concat(const HostAffineTransform& t) const
{
    return {a * t.a + b * t.c,           a * t.b + b * t.d,           c * t.a + d * t.c,
            c * t.b + d * t.d,           tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

HostAffineTransform HostAffineTransform::Inverted() const
{
    const double determinant = a * d - b * c;
    if (determinant == 0 || !std::isfinite(determinant))
        return {};
    const double ia = d / determinant, ib = -b / determinant, ic = -c / determinant, id = a / determinant;
    return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

void HostLayer::NotePresent()
{
    ++m_PresentCount;
    if (m_Presenter)
        m_Presenter(*this);
}

HostClass* HostLayerClass()
{
    static HostClass* const cls = [] {
        HostClass* c = RegisterHostClass("CALayer", nullptr);
        RegisterHostFramework(kQuartzCoreFrameworkPath).AddClass(c);
        return c;
    }();
    return cls;
}

HostClass* HostEAGLLayerClass()
{
    static HostClass* const cls = [] {
        HostClass* c = RegisterHostClass("CAEAGLLayer", HostLayerClass());
        RegisterHostFramework(kQuartzCoreFrameworkPath).AddClass(c);
        return c;
    }();
    return cls;
}

void RegisterHostLayerClass(HostClass* layerClass, HostLayerMaker maker)
{
    std::lock_guard<std::mutex> lock(Makers().mutex);
    for (auto& entry : Makers().makers)
        if (entry.first == layerClass)
        {
            entry.second = maker;
            return;
        }
    Makers().makers.emplace_back(layerClass, maker);
}

std::shared_ptr<HostLayer> MakeHostLayer(HostClass* layerClass)
{
    if (layerClass == nullptr)
        return nullptr;
    HostLayerMaker maker = nullptr;
    {
        std::lock_guard<std::mutex> lock(Makers().mutex);
        for (auto& entry : Makers().makers)
            if (entry.first == layerClass)
                maker = entry.second;
    }
    return maker != nullptr ? maker(layerClass) : std::make_shared<HostLayer>(layerClass);
}

HostClass* HostView::StaticClass()
{
    static HostClass* const cls = RegisterHostClass("UIView", nullptr);
    return cls;
}

HostView::HostView(HostSize frame, HostClass* hostClass)
    : HostObject(hostClass != nullptr ? hostClass : StaticClass()), m_Bounds(frame)
{
}

HostView::~HostView()
{
    for (auto& subview : m_Subviews)
        subview->m_Superview = nullptr;
}

void HostView::SetBounds(HostSize bounds)
{
    m_Bounds = bounds;
    if (m_Layer)
        m_Layer->SetBounds(bounds);
}

void HostView::SetContentScaleFactor(double scale)
{
    m_ContentScale = scale;
    if (m_Layer)
        m_Layer->SetContentsScale(scale);
}

HostLayer* HostView::GetLayer()
{
    if (!m_Layer)
    {
        HostClass* layerClass = nullptr;
        if (const HostMethod* method = GetClass()->FindMethod("layerClass", kHostClassMethod))
            layerClass = reinterpret_cast<HostClass*>(method->imp(nullptr, 0));
        m_Layer = MakeHostLayer(layerClass != nullptr ? layerClass : HostLayerClass());
        m_Layer->SetBounds(m_Bounds);
        m_Layer->SetContentsScale(m_ContentScale);
    }
    return m_Layer.get();
}

HostRect GetHostViewFrame(const HostView& view)
{
    const HostPoint center = view.GetCenter();
    const HostSize bounds = view.GetBounds();
    return {center.x - bounds.width / 2, center.y - bounds.height / 2, bounds.width, bounds.height};
}

void SetHostViewFrame(HostView& view, const HostRect& frame)
{
    view.SetBounds({frame.width, frame.height});
    view.SetCenter({frame.x + frame.width / 2, frame.y + frame.height / 2});
}

void HostView::AddSubview(const std::shared_ptr<HostView>& view)
{
    if (!view || view.get() == this)
        return;
    std::shared_ptr<HostView> keep = view;
    keep->RemoveFromSuperview();
    keep->m_Superview = this;
    m_Subviews.push_back(std::move(keep));
}

void HostView::RemoveFromSuperview()
{
    HostView* parent = m_Superview;
    if (parent == nullptr)
        return;
    m_Superview = nullptr;
    auto& list = parent->m_Subviews;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& v) { return v.get() == this; });
    if (it != list.end())
    {
        std::shared_ptr<HostView> keep = std::move(*it); // outlive the erase
        list.erase(it);
    }
}

void HostView::BringSubviewToFront(HostView* view)
{
    auto it = std::find_if(m_Subviews.begin(), m_Subviews.end(), [&](const auto& v) { return v.get() == view; });
    if (it == m_Subviews.end())
        return;
    std::shared_ptr<HostView> keep = std::move(*it);
    m_Subviews.erase(it);
    m_Subviews.push_back(std::move(keep));
}

HostWindow* HostView::GetWindow()
{
    for (HostView* v = this; v != nullptr; v = v->m_Superview)
        if (v->IsKindOf(HostWindow::StaticClass()))
            return static_cast<HostWindow*>(v);
    return nullptr;
}

HostClass* HostWindow::StaticClass()
{
    static HostClass* const cls = RegisterHostClass("UIWindow", HostView::StaticClass());
    return cls;
}

HostWindow::HostWindow(HostSize frame) : HostView(frame, StaticClass()) {}

HostWindow::~HostWindow()
{
    if (HostApplication::Shared().GetKeyWindow() == this)
        HostApplication::Shared().SetKeyWindow(nullptr);
}

void HostWindow::MakeKeyAndVisible()
{
    m_Hidden = false;
    HostApplication::Shared().SetKeyWindow(this);
}

bool HostWindow::IsKeyWindow() const
{
    return HostApplication::Shared().GetKeyWindow() == this;
}

void HostWindow::SetRootViewController(std::shared_ptr<HostViewController> controller)
{
    m_RootController = std::move(controller);
    if (!m_RootController)
        return;
    if (HostView* view = m_RootController->GetView(); view != nullptr && view->GetSuperview() != this)
        AddSubview(m_RootController->GetViewPtr());
    HostApplication::Shared().AdoptSupportedOrientation(*m_RootController);
}
} // namespace host
