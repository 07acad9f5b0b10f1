#pragma once
// Views that show something of their own: a picture (an image view), a spinning activity indicator, and the
// views of an interface file (nib) from the main bundle. Nothing is drawn headless; tests read the state.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/HostImage.h"
#include "Platform/Host/HostView.h"

namespace host
{
class HostImageView : public HostView
{
public:
    // Registered as "UIImageView".
    static HostClass* StaticClass();
    // A view of the picture's size in points (empty for no picture).
    explicit HostImageView(std::shared_ptr<HostImage> image, HostClass* hostClass = nullptr);
    HostImageView(HostSize frame, HostClass* hostClass);

    HostImage* GetImage() const { return m_Image.get(); }
    void SetImage(std::shared_ptr<HostImage> image) { m_Image = std::move(image); }

private:
    std::shared_ptr<HostImage> m_Image;
};

class HostActivityIndicatorView : public HostView
{
public:
    // Registered as "UIActivityIndicatorView"; the style is the system's number (0 large white, 1 white, 2 grey).
    static HostClass* StaticClass();
    explicit HostActivityIndicatorView(int style, HostClass* hostClass = nullptr);

    int GetStyle() const { return m_Style; }
    void StartAnimating() { m_Animating = true; }
    void StopAnimating() { m_Animating = false; }
    bool IsAnimating() const { return m_Animating; }

private:
    int m_Style;
    bool m_Animating = false;
};

// The top-level views of the main bundle's interface file of that name. Interface files are not read here:
// every name gives one placeholder view of the main screen's size, and the loads are counted.
std::vector<std::shared_ptr<HostView>> LoadNibNamed(const std::string& name);
int GetNibLoadCount();
} // namespace host
