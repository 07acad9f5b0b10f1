#pragma once
// Layers, views and windows of the host's user-interface layer. A view is backed by a layer made from the
// view's layer class (asked through the class method "layerClass" on first use of the layer); its layer
// follows its bounds and content scale. Windows are views placed on a screen with a root view controller.
// Headless, nothing is drawn: rendering code reads a layer's size and draws off-screen.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/HostClasses.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostTouch.h"

namespace host
{
class HostViewController;

class HostLayer : public HostObject
{
public:
    explicit HostLayer(HostClass* hostClass) : HostObject(hostClass) {}

    HostSize GetBounds() const { return m_Bounds; }
    void SetBounds(HostSize bounds) { m_Bounds = bounds; }
    double GetContentsScale() const { return m_ContentsScale; }
    void SetContentsScale(double scale) { m_ContentsScale = scale; }
    bool IsOpaque() const { return m_Opaque; }
    void SetOpaque(bool opaque) { m_Opaque = opaque; }
    // Drawable properties of an OpenGL ES layer (key to value text).
    void SetDrawableProperties(std::map<std::string, std::string> properties) { m_DrawableProperties = std::move(properties); }
    const std::map<std::string, std::string>& GetDrawableProperties() const { return m_DrawableProperties; }
    // Frames presented from the layer. Headless a frame stays where it was drawn; a window attaches here:
    // the presenter is called with each presented frame bound for reading (OpenGL ES: the framebuffer of
    // the layer's colour renderbuffer, on the presenting context) and copies it to its window surface.
    int GetPresentCount() const { return m_PresentCount; }
    void NotePresent();
    using Presenter = std::function<void(HostLayer& layer)>;
    void SetPresenter(Presenter presenter) { m_Presenter = std::move(presenter); }
    bool HasPresenter() const { return static_cast<bool>(m_Presenter); }

private:
    HostSize m_Bounds;
    double m_ContentsScale = 1;
    bool m_Opaque = false;
    int m_PresentCount = 0;
    std::map<std::string, std::string> m_DrawableProperties;
    Presenter m_Presenter;
};

// The layer classes of the system: "CALayer" and "CAEAGLLayer" (of the QuartzCore framework). Layer
// classes of other layers register a maker with RegisterHostLayerClass.
HostClass* HostLayerClass();
HostClass* HostEAGLLayerClass();
using HostLayerMaker = std::shared_ptr<HostLayer> (*)(HostClass* layerClass);
void RegisterHostLayerClass(HostClass* layerClass, HostLayerMaker maker);
// A layer of the class (a plain layer for a class without a maker); null for a null class.
std::shared_ptr<HostLayer> MakeHostLayer(HostClass* layerClass);

class HostWindow;

// A 2D affine transform in the system's row-vector form: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct HostAffineTransform
{
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static HostAffineTransform Rotation(double radians);
    // This transform followed by the other.
    HostAffineTransform Concat(const HostAffineTransform& then) const;
    // The identity for a transform that cannot be inverted.
    HostAffineTransform Inverted() const;
};

class HostView : public HostObject
{
public:
    // Registered as "UIView".
    static HostClass* StaticClass();
    explicit HostView(HostSize frame, HostClass* hostClass = nullptr);
    ~HostView() override;

    HostSize GetBounds() const { return m_Bounds; }
    void SetBounds(HostSize bounds);
    double GetContentScaleFactor() const { return m_ContentScale; }
    void SetContentScaleFactor(double scale);
    // Made on first use from the class method "layerClass" of the view's class ("CALayer" when none).
    HostLayer* GetLayer();

    void SetMultipleTouchEnabled(bool enabled) { m_MultipleTouch = enabled; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouch; }
    void SetExclusiveTouch(bool exclusive) { m_ExclusiveTouch = exclusive; }
    bool IsExclusiveTouch() const { return m_ExclusiveTouch; }
    void SetIsAccessibilityElement(bool element) { m_AccessibilityElement = element; }
    bool IsAccessibilityElement() const { return m_AccessibilityElement; }
    void SetAccessibilityTraits(uint64_t traits) { m_AccessibilityTraits = traits; }
    uint64_t GetAccessibilityTraits() const { return m_AccessibilityTraits; }
    void SetAutoresizingMask(unsigned mask) { m_AutoresizingMask = mask; }
    unsigned GetAutoresizingMask() const { return m_AutoresizingMask; }
    // Where the view sits in its superview (its centre, in the superview's points) and how it is turned.
    HostPoint GetCenter() const { return m_Center; }
    void SetCenter(HostPoint center) { m_Center = center; }
    const HostAffineTransform& GetTransform() const { return m_Transform; }
    void SetTransform(const HostAffineTransform& transform) { m_Transform = transform; }

    // Subviews are kept alive by their superview.
    void AddSubview(const std::shared_ptr<HostView>& view);
    void RemoveFromSuperview();
    void BringSubviewToFront(HostView* view);
    const std::vector<std::shared_ptr<HostView>>& GetSubviews() const { return m_Subviews; }
    HostView* GetSuperview() const { return m_Superview; }
    // The window the view is in, or null.
    HostWindow* GetWindow();

    virtual void LayoutSubviews() {}

private:
    HostSize m_Bounds;
    double m_ContentScale = 1;
    std::shared_ptr<HostLayer> m_Layer;
    bool m_MultipleTouch = false;
    bool m_ExclusiveTouch = false;
    bool m_AccessibilityElement = false;
    uint64_t m_AccessibilityTraits = 0;
    unsigned m_AutoresizingMask = 0;
    HostPoint m_Center{0, 0};
    HostAffineTransform m_Transform;
    std::vector<std::shared_ptr<HostView>> m_Subviews;
    HostView* m_Superview = nullptr;
};

// A view's frame in its superview's points (its centre and bounds; the transform is not applied).
HostRect GetHostViewFrame(const HostView& view);
void SetHostViewFrame(HostView& view, const HostRect& frame);

class HostWindow : public HostView
{
public:
    // Registered as "UIWindow".
    static HostClass* StaticClass();
    explicit HostWindow(HostSize frame);
    ~HostWindow() override;

    void SetScreen(std::shared_ptr<HostScreen> screen) { m_Screen = std::move(screen); }
    HostScreen* GetScreen() const { return m_Screen.get(); }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool IsHidden() const { return m_Hidden; }
    // Shows the window and makes it the application's key window.
    void MakeKeyAndVisible();
    bool IsKeyWindow() const;
    // The controller's view joins the window and the controller takes an orientation it supports.
    void SetRootViewController(std::shared_ptr<HostViewController> controller);
    HostViewController* GetRootViewController() const { return m_RootController.get(); }

private:
    std::shared_ptr<HostScreen> m_Screen;
    std::shared_ptr<HostViewController> m_RootController;
    bool m_Hidden = true;
};
} // namespace host
