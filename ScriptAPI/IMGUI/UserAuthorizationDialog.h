#pragma once
// OrvelEngine.UserAuthorizationDialog: the window that asks the user to allow or deny a pending request for
// device access. The engine adds it (a game object of that name) while a request is pending and removes it once
// the request is answered. Its skin is built once at start and destroyed with the dialog.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class GUISkin;
class Texture2D;

class UserAuthorizationDialog : public MonoBehaviour
{
    ORVEL_CLASS(UserAuthorizationDialog)
public:
    static constexpr int32_t kWidth = 385, kHeight = 155;

    ORVEL_DECLARE_FIELD_WITH(windowRect, (.Private()), Rect);
    ORVEL_DECLARE_FIELD_WITH(warningImage, (.Private()), managed::Ref<Texture2D>);
    ORVEL_DECLARE_FIELD_WITH(dialogSkin, (.Private().NotSerialized()), managed::Ref<GUISkin>);

    void Ctor() {}
    // Loads the warning image, denies the request on a screen too small for the window, centres the window and
    // builds the skin.
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnGUI, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    // The window's laid-out content: the warning image and the request's message over three buttons.
    ORVEL_DECLARE_METHOD(DrawWindowContent, void(int32_t windowID));

    // The window's rectangle on a screen of that size: centred by integer halves.
    static Rect CentredRect(int32_t screenWidth, int32_t screenHeight);
    static const char* MessageFor(int32_t mode);
    Rect get_windowRect() const { return windowRect; }

private:
    managed::Ref<GUISkin> BuildSkin();
};
} // namespace OrvelEngine
