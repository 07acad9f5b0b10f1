// The script-side canvas classes over the native canvas: the rect transform's tolerant setters, corners and
// edge helpers, the utilities' rays and flips, the canvas's root-read values and events, the canvas group's
// flags and the canvas renderer's vertex counts and limit.
#include <cmath>
#include <limits>
#include <string>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Delegate.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;
using Script::Vector2;
using Script::Vector3;
using VertexList = System::Collections::Generic::List<Script::UIVertex>;

class CanvasBindingTest : public scripttest::ScriptComponentTest
{
protected:
    template <class T>
    static Ref<T> WrapperOf(Object* object)
    {
        return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
    }
    // A game object with a rect transform and the named components, under the parent when given.
    static Orvel::GameObject* NewElement(const char* name, const char* component = nullptr,
                                         Orvel::GameObject* parent = nullptr)
    {
        const char* const components[] = {"RectTransform", component, nullptr};
        Orvel::GameObject* element = Orvel::CreateGameObjectWithComponents(name, components);
        if (parent != nullptr)
            element->GetTransform()->SetParent(parent->GetTransform(), 0);
        return element;
    }
    static RectTransform* NativeRect(Orvel::GameObject* element)
    {
        return static_cast<RectTransform*>(element->GetTransform());
    }
    static Ref<Script::RectTransform> ScriptRect(Orvel::GameObject* element)
    {
        return WrapperOf<Script::RectTransform>(element->GetTransform());
    }
    size_t LoggedStartingWith(const std::string& start) const
    {
        size_t count = 0;
        for (const std::string& message : log.messages)
            count += message.rfind(start, 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(CanvasBindingTest, LayoutSettersStoreOnlyBeyondTheTolerance)
{
    Orvel::GameObject* panel = NewElement("Panel");
    RectTransform* native = NativeRect(panel);
    Ref<Script::RectTransform> rect = ScriptRect(panel);

    struct Case
    {
        Vector2 stored, set;
        bool changes;
    };
    const Case cases[] = {
        {{10.00001f, 10.0f}, {10.0f, 10.0f}, false},
        {{10.0f, 10.0f}, {10.001f, 10.0f}, true},
        {{1000.0f, 0.0f}, {1000.0005f, 0.0f}, false},  // within 1e-6 of the magnitude
        {{1000.0f, 0.0f}, {1000.002f, 0.0f}, true},
    };
    for (const Case& c : cases)
    {
        // Seeded from far away: a seed near the previous value would not be stored either.
        native->SetAnchoredPosition(Vector2f(-500.0f, -500.0f));
        native->SetAnchoredPosition(Vector2f(c.stored.x, c.stored.y));
        ASSERT_EQ(native->GetAnchoredPosition().x, c.stored.x);
        rect->set_anchoredPosition(c.set);
        EXPECT_EQ(native->GetAnchoredPosition().x, c.changes ? c.set.x : c.stored.x) << c.set.x;
        // The pivot's place follows a stored value at once.
        if (c.changes)
            EXPECT_FLOAT_EQ(rect->get_localPosition().x, c.set.x);
    }
}

TEST_F(CanvasBindingTest, CornersOfTheRectangle)
{
    Ref<Script::RectTransform> rect = ScriptRect(NewElement("Panel"));
    rect->set_pivot(Vector2(-0.1f, -0.4f));
    rect->set_sizeDelta(Vector2(100.0f, 50.0f));
    const Script::Rect r = rect->get_rect();
    ASSERT_FLOAT_EQ(r.x, 10.0f);
    ASSERT_FLOAT_EQ(r.y, 20.0f);

    Ref<managed::Array<Vector3>> corners = managed::Array<Vector3>::New(5);
    (*corners)[4] = Vector3(7.0f, 7.0f, 7.0f);
    rect->GetLocalCorners(corners);
    const Vector3 expected[] = {{10, 20, 0}, {10, 70, 0}, {110, 70, 0}, {110, 20, 0}, {7, 7, 7}};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ((*corners)[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ((*corners)[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ((*corners)[i].z, expected[i].z) << i;
    }

    // World corners go through the transform: moved by (5, 0, 0) and scaled by 2.
    rect->set_anchoredPosition(Vector2(5.0f, 0.0f));
    rect->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    rect->GetWorldCorners(corners);
    EXPECT_FLOAT_EQ((*corners)[2].x, 5.0f + 2.0f * 110.0f);
    EXPECT_FLOAT_EQ((*corners)[2].y, 2.0f * 70.0f);

    // Too short or null: an error for each, nothing written.
    Ref<managed::Array<Vector3>> short3 = managed::Array<Vector3>::New(3);
    rect->GetLocalCorners(short3);
    rect->GetWorldCorners(short3);
    rect->GetWorldCorners(nullptr);
    EXPECT_EQ((*short3)[0].x, 0.0f);
    EXPECT_EQ(LoggedStartingWith("Calling GetLocalCorners"), 1u);
    EXPECT_EQ(LoggedStartingWith("Calling GetWorldCorners"), 2u);
}

TEST_F(CanvasBindingTest, InsetFromAnEdgeAndSizeWithTheAnchors)
{
    Orvel::GameObject* parent = NewElement("Parent");
    Ref<Script::RectTransform> outer = ScriptRect(parent);
    outer->set_sizeDelta(Vector2(200.0f, 100.0f));
    Ref<Script::RectTransform> rect = ScriptRect(NewElement("Child", nullptr, parent));

    rect->set_pivot(Vector2(0.5f, 0.0f));
    rect->SetInsetAndSizeFromParentEdge(1, 10.0f, 100.0f);  // right
    EXPECT_EQ(rect->get_anchorMin().x, 1.0f);
    EXPECT_EQ(rect->get_anchorMax().x, 1.0f);
    EXPECT_EQ(rect->get_sizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(rect->get_anchoredPosition().x, -60.0f);
    rect->SetInsetAndSizeFromParentEdge(3, 5.0f, 40.0f);  // bottom
    EXPECT_EQ(rect->get_anchorMin().y, 0.0f);
    EXPECT_EQ(rect->get_anchorMax().y, 0.0f);
    EXPECT_EQ(rect->get_sizeDelta().y, 40.0f);
    EXPECT_FLOAT_EQ(rect->get_anchoredPosition().y, 5.0f);
    EXPECT_FLOAT_EQ(rect->get_rect().width, 100.0f);

    // Anchors spanning half the parent's width: the size delta makes up the rest.
    rect->set_anchorMin(Vector2(0.0f, 0.0f));
    rect->set_anchorMax(Vector2(0.5f, 0.0f));
    rect->SetSizeWithCurrentAnchors(0, 150.0f);
    EXPECT_FLOAT_EQ(rect->get_sizeDelta().x, 50.0f);
    EXPECT_FLOAT_EQ(rect->get_rect().width, 150.0f);
    // Without a rect-transform parent the parent counts as no size.
    outer->SetSizeWithCurrentAnchors(1, 30.0f);
    EXPECT_FLOAT_EQ(outer->get_sizeDelta().y, 30.0f);
}

TEST_F(CanvasBindingTest, ScreenPointsAndFlips)
{
    const Script::Ray ray = Script::RectTransformUtility::ScreenPointToRay(nullptr, Vector2(30.0f, 40.0f));
    EXPECT_EQ(ray.get_origin().x, 30.0f);
    EXPECT_EQ(ray.get_origin().y, 40.0f);
    EXPECT_EQ(ray.get_origin().z, -100.0f);
    EXPECT_EQ(ray.get_direction().z, 1.0f);
    EXPECT_TRUE(Script::RectTransformUtility::RectangleContainsScreenPoint(nullptr, Vector2(1.0f, 1.0f), nullptr));

    Orvel::GameObject* panelObject = NewElement("Panel");
    Ref<Script::RectTransform> panel = ScriptRect(panelObject);
    panel->set_anchoredPosition(Vector2(100.0f, 50.0f));
    Vector2 local{};
    EXPECT_TRUE(Script::RectTransformUtility::ScreenPointToLocalPoint(panel, Vector2(130.0f, 45.0f), nullptr, local));
    EXPECT_FLOAT_EQ(local.x, 30.0f);
    EXPECT_FLOAT_EQ(local.y, -5.0f);
    Vector3 world(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(RaisedText([&] {
                  Script::RectTransformUtility::ScreenPointToWorldPoint(nullptr, Vector2(0.0f, 0.0f), nullptr, world);
              }).rfind("System.NullReferenceException", 0),
              0u);
    EXPECT_EQ(world.x, 0.0f);

    Ref<Script::RectTransform> child = ScriptRect(NewElement("Child", nullptr, panelObject));
    child->set_anchorMin(Vector2(0.1f, 0.2f));
    child->set_anchorMax(Vector2(0.3f, 0.4f));
    child->set_pivot(Vector2(0.25f, 0.5f));
    child->set_anchoredPosition(Vector2(7.0f, 3.0f));
    child->set_sizeDelta(Vector2(20.0f, 10.0f));

    // Keeping positioning flips only the pivot.
    Script::RectTransformUtility::FlipLayoutOnAxis(child, 0, true, false);
    EXPECT_FLOAT_EQ(child->get_pivot().x, 0.75f);
    EXPECT_FLOAT_EQ(child->get_anchoredPosition().x, 7.0f);
    EXPECT_FLOAT_EQ(child->get_anchorMin().x, 0.1f);
    // A recursive flip of the parent flips the child fully.
    Script::RectTransformUtility::FlipLayoutOnAxis(panel, 0, false, true);
    EXPECT_FLOAT_EQ(child->get_pivot().x, 0.25f);
    EXPECT_FLOAT_EQ(child->get_anchoredPosition().x, -7.0f);
    EXPECT_FLOAT_EQ(child->get_anchorMin().x, 0.7f);
    EXPECT_FLOAT_EQ(child->get_anchorMax().x, 0.9f);
    EXPECT_FLOAT_EQ(panel->get_anchoredPosition().x, -100.0f);

    Script::RectTransformUtility::FlipLayoutAxes(child, false, false);
    EXPECT_FLOAT_EQ(child->get_sizeDelta().x, 10.0f);
    EXPECT_FLOAT_EQ(child->get_sizeDelta().y, 20.0f);
    EXPECT_FLOAT_EQ(child->get_anchoredPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(child->get_anchorMin().y, 0.7f);

    EXPECT_EQ(RaisedText([&] { Script::RectTransformUtility::FlipLayoutOnAxis(child, 2, false, false); }),
              "System.IndexOutOfRangeException: Vector2 index must be 0 or 1.");
    // A null rect is left alone.
    Script::RectTransformUtility::FlipLayoutOnAxis(nullptr, 0, false, true);
    Script::RectTransformUtility::FlipLayoutAxes(nullptr, false, true);
}

TEST_F(CanvasBindingTest, CanvasValuesComeFromTheRoot)
{
    const char* const cameraComponents[] = {"Transform", "Camera", nullptr};
    Camera* camera = Orvel::CreateGameObjectWithComponents("Eye", cameraComponents)->QueryComponent<Camera>();
    Orvel::GameObject* rootObject = NewElement("Root", "Canvas");
    Canvas* root = rootObject->QueryComponent<Canvas>();
    root->SetCamera(camera);
    root->SetSortingOrder(-1);
    Canvas* nested = NewElement("Nested", "Canvas", rootObject)->QueryComponent<Canvas>();
    Ref<Script::Canvas> rootScript = WrapperOf<Script::Canvas>(root);
    Ref<Script::Canvas> nestedScript = WrapperOf<Script::Canvas>(nested);

    ASSERT_TRUE(rootScript->get_isRootCanvas());
    ASSERT_FALSE(nestedScript->get_isRootCanvas());
    EXPECT_EQ(rootScript->get_renderOrder(), 0);
    EXPECT_EQ(nestedScript->get_renderOrder(), 1);  // the number of root canvases
    EXPECT_EQ(nestedScript->get_worldCamera(), WrapperOf<Script::Camera>(camera));
    EXPECT_EQ(rootScript->get_sortingOrder(), -1);

    struct Case
    {
        float set, expected;
    };
    const Case cases[] = {{2.0f, 2.0f}, {0.0f, 1e-4f}, {std::numeric_limits<float>::quiet_NaN(), 1e-4f}, {-3.0f, 1e-4f}};
    for (const Case& c : cases)
    {
        nestedScript->set_scaleFactor(c.set);
        EXPECT_EQ(root->GetScaleFactor(), c.expected) << c.set;
        EXPECT_EQ(nestedScript->get_scaleFactor(), c.expected) << c.set;
    }
    nestedScript->set_referencePixelsPerUnit(50.0f);
    EXPECT_EQ(rootScript->get_referencePixelsPerUnit(), 50.0f);

    Script::Object::DestroyImmediate(nestedScript);
    EXPECT_EQ(RaisedText([&] { nestedScript->get_scaleFactor(); }), "System.NullReferenceException: ");
}

TEST_F(CanvasBindingTest, StaticEventsCallTheirChainAndRefuseOtherTypes)
{
    std::string calls;
    Ref<Script::Canvas::WillRenderCanvases> first = Script::Canvas::WillRenderCanvases::Create([&] { calls += "1"; });
    Ref<Script::Canvas::WillRenderCanvases> second = Script::Canvas::WillRenderCanvases::Create([&] { calls += "2"; });
    Script::Canvas::ForceUpdateCanvases();  // no subscriber: nothing happens
    Script::Canvas::add_willRenderCanvases(first);
    Script::Canvas::add_willRenderCanvases(second);
    Script::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(calls, "12");

    // A delegate of another type: InvalidCastException, the chain as it was.
    Ref<managed::Delegate<void(int32_t)>> other = managed::Delegate<void(int32_t)>::Create([](int32_t) {});
    auto* wrong = reinterpret_cast<Script::Canvas::WillRenderCanvases*>(other.Get());
    EXPECT_EQ(RaisedText([&] { Script::Canvas::add_willRenderCanvases(wrong); }).rfind("System.InvalidCastException", 0), 0u);
    Script::Canvas::remove_willRenderCanvases(first);
    Script::Canvas::SendWillRenderCanvases();
    EXPECT_EQ(calls, "122");
    Script::Canvas::remove_willRenderCanvases(second);

    // The native rect transform reaches the script event with its own wrapper.
    RectTransform* native = NativeRect(NewElement("Driven"));
    Ref<Script::RectTransform> expected = WrapperOf<Script::RectTransform>(native);
    Script::RectTransform* heard = nullptr;
    Ref<Script::RectTransform::ReapplyDrivenProperties> reapply =
        Script::RectTransform::ReapplyDrivenProperties::Create([&](Script::RectTransform* driven) { heard = driven; });
    auto* wrongReapply = reinterpret_cast<Script::RectTransform::ReapplyDrivenProperties*>(other.Get());
    EXPECT_EQ(RaisedText([&] { Script::RectTransform::add_reapplyDrivenProperties(wrongReapply); })
                  .rfind("System.InvalidCastException", 0),
              0u);
    Script::RectTransform::add_reapplyDrivenProperties(reapply);
    native->SendReapplyDrivenProperties();
    EXPECT_EQ(heard, expected.Get());
    Script::RectTransform::remove_reapplyDrivenProperties(reapply);
    heard = nullptr;
    native->SendReapplyDrivenProperties();
    EXPECT_EQ(heard, nullptr);
}

TEST_F(CanvasBindingTest, CanvasGroupFlagsAndRaycastFilter)
{
    CanvasGroup* group = NewElement("Group", "CanvasGroup")->QueryComponent<CanvasGroup>();
    Ref<Script::CanvasGroup> script = WrapperOf<Script::CanvasGroup>(group);
    EXPECT_EQ(script->get_interactable(), group->GetInteractable());
    EXPECT_EQ(script->get_ignoreParentGroups(), group->GetIgnoreParentGroups());
    EXPECT_EQ(script->get_blocksRaycasts(), group->GetBlocksRaycasts());
    EXPECT_EQ(script->AcceptsRaycastAt(Vector2(0.0f, 0.0f), nullptr), group->GetBlocksRaycasts());
    EXPECT_TRUE(script->GetClass()->Implements(Script::IUiRaycastFilter::Class()));
}

TEST_F(CanvasBindingTest, RendererVertexCountsAndLimit)
{
    CanvasRenderer* native = NewElement("Quad", "CanvasRenderer")->QueryComponent<CanvasRenderer>();
    Ref<Script::CanvasRenderer> renderer = WrapperOf<Script::CanvasRenderer>(native);
    EXPECT_EQ(renderer->get_absoluteDepth(), -1);  // in no batch

    Ref<managed::Array<Script::UIVertex>> ten = managed::Array<Script::UIVertex>::New(10);
    (*ten)[9].position = Vector3(9.0f, 8.0f, 7.0f);
    struct Case
    {
        managed::Array<Script::UIVertex>* array;
        int32_t size, expected;
    };
    const Case cases[] = {{ten, 20, 10}, {ten, 4, 4}, {ten, 0, 0}, {ten, -5, 0}, {nullptr, 8, 0}};
    for (const Case& c : cases)
    {
        renderer->SetVertices(c.array, c.size);
        EXPECT_EQ(native->GetVertexCount(), c.expected) << c.size;
        EXPECT_EQ(native->GetVertices() == nullptr, c.expected == 0) << c.size;
    }
    renderer->SetVertices(ten, 10);
    EXPECT_EQ(native->GetVertices()[9].position.y, 8.0f);

    Ref<VertexList> list = managed::New<VertexList>();
    for (int i = 0; i < 65535; ++i)
        list->Add(Script::UIVertex::SimpleVertex);
    renderer->SetVertices(list.Get());
    EXPECT_EQ(native->GetVertexCount(), 65535);
    EXPECT_EQ(LoggedStartingWith("A canvas renderer takes at most 65535 vertices"), 0u);
    list->Add(Script::UIVertex::SimpleVertex);
    renderer->SetVertices(list.Get());
    EXPECT_EQ(LoggedStartingWith("A canvas renderer takes at most 65535 vertices"), 1u);
    EXPECT_EQ(list->get_Count(), 0);
    EXPECT_EQ(native->GetVertexCount(), 0);
    renderer->SetVertices(ten, 65536);
    EXPECT_EQ(LoggedStartingWith("A canvas renderer takes at most 65535 vertices"), 2u);
    EXPECT_EQ(native->GetVertexCount(), 0);
    EXPECT_EQ(RaisedText([&] { renderer->SetVertices(static_cast<VertexList*>(nullptr)); })
                  .rfind("System.NullReferenceException", 0),
              0u);
}

TEST_F(CanvasBindingTest, RendererColourMaterialAndClear)
{
    CanvasRenderer* native = NewElement("Quad", "CanvasRenderer")->QueryComponent<CanvasRenderer>();
    Ref<Script::CanvasRenderer> renderer = WrapperOf<Script::CanvasRenderer>(native);
    renderer->SetColor(Script::Color(0.25f, 0.5f, 0.75f, 0.5f));
    const Script::Color back = renderer->GetColor();
    EXPECT_EQ(back.g, 0.5f);
    EXPECT_EQ(back.a, 0.5f);
    renderer->set_isMask(true);
    EXPECT_TRUE(native->GetIsMask());

    // A texture given as the material counts as none; the texture itself is kept.
    Ref<Script::Texture2D> texture = managed::New<Script::Texture2D>(4, 4);
    renderer->SetMaterial(reinterpret_cast<Script::Material*>(texture.Get()), texture);
    EXPECT_EQ(native->GetMaterialID(), 0);
    EXPECT_NE(native->GetTextureID(), 0);

    renderer->Clear();
    EXPECT_EQ(renderer->GetColor().r, 1.0f);
    EXPECT_EQ(renderer->GetColor().a, 1.0f);
}
} // namespace
