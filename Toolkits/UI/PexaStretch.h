#pragma once
// Resizes the widget, sprite or panel on its object (or, without one, its transform's scale) to a fraction of a
// reference rectangle: a container widget's bounds, a container panel's clip region or view, the widgets under a
// container object, or a camera's screen rectangle. Backgrounds and frames that follow the screen or a parent
// use it, once at start (and again when the screen's size changes) or every frame.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaPanel;
class PexaRoot;
class PexaSprite;
class PexaWidget;

enum class PexaStretchMode : int32_t
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Both = 3,
    ByHeight = 4,
    FillKeepRatio = 5,  // the reference aspect covers the rectangle
    FitKeepRatio = 6,   // the reference aspect fits inside it
};
ORVEL_DECLARE_ENUM(PexaStretchMode);

class PexaStretch : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaStretch)
public:
    using Vector2 = OrvelEngine::Vector2;

    ORVEL_DECLARE_FIELD(viewCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD(container, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(mode, PexaStretchMode);
    ORVEL_DECLARE_FIELD(runOnce, bool);
    ORVEL_DECLARE_FIELD(relativeSize, Vector2);
    ORVEL_DECLARE_FIELD(referenceSize, Vector2);
    ORVEL_DECLARE_FIELD(borderPadding, Vector2);
    ORVEL_DECLARE_FIELD(legacyContainer, managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(ownWidget, (.NotSerialized()), managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD_WITH(ownSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(ownPanel, (.NotSerialized()), managed::Ref<PexaPanel>);
    ORVEL_DECLARE_FIELD_WITH(root, (.NotSerialized()), managed::Ref<PexaRoot>);
    ORVEL_DECLARE_FIELD_WITH(animation, (.NotSerialized()), managed::Ref<OrvelEngine::Animation>);
    ORVEL_DECLARE_FIELD_WITH(reference, (.NotSerialized()), OrvelEngine::Rect);
    ORVEL_DECLARE_FIELD_WITH(started, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(warnedUnusable, (.NotSerialized()), bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(OnScreenResized, void());

private:
    // The reference rectangle and the pixel adjustment; false when there is none to stretch to.
    bool FindReference(float& adjustment);
    // False (with one warning for the component) when the sizes are not usable numbers.
    bool Usable(float x, float y);
};
