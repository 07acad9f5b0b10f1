#pragma once
// The engine started once for the canvas tests; each test gets a 1024 x 768 screen, a log recorder and a
// probe component that records the canvas messages its game object receives ("name:message"), and leaves
// no object behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

namespace uitest
{
// Records the canvas messages on its game object. A class ID the engine leaves free.
class UIMessageProbe : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(UIMessageProbe, Orvel::Component, 227)
public:
    UIMessageProbe(MemLabelId label, ObjectCreationMode mode) : Orvel::Component(label, mode) {}
};

// What every probe heard, in order.
std::vector<std::string>& HeardMessages();

class UITest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object with a rect transform (or a plain transform), under the parent when given.
    Orvel::GameObject* NewObject(const char* name, Orvel::Transform* parent = nullptr, bool rect = true);
    RectTransform* RectOf(Orvel::GameObject& gameObject);
    Orvel::Component* Add(Orvel::GameObject& gameObject, int32_t classID);
    template <class T>
    T* Add(Orvel::GameObject& gameObject)
    {
        return static_cast<T*>(Add(gameObject, T::kClassID));
    }
    void Probe(Orvel::GameObject& gameObject) { Add<UIMessageProbe>(gameObject); }
    // A game object with a rect transform and a canvas that joins with the mode and sorting order set.
    Canvas* NewCanvas(const char* name, Orvel::Transform* parent, int32_t mode, int16_t sortingOrder = 0);
    // A canvas renderer with one quad of the given rectangle in its own space (white vertices).
    CanvasRenderer* NewQuadRenderer(Orvel::GameObject& gameObject, const Rectf& quad, Orvel::Material* material,
                                    Texture* texture = nullptr);
    // A material of the default UI shader (or none when the mapper has none).
    Orvel::Material* NewUIMaterial();
    // Before the device that compiled their programs goes.
    void DeleteShadersAndMaterials();
    // The layout hook and the order, flush and batch build of a canvas, as a frame runs them.
    void LayOut();
    // The heard messages naming this text, in order.
    std::vector<std::string> Heard(const std::string& message) const;
    bool Logged(const std::string& text) const;

    std::vector<std::string> messages;
};

// Stretched over its parent: anchors (0, 0) and (1, 1), no size delta.
void Stretch(RectTransform& rect);
} // namespace uitest
