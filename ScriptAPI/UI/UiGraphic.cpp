#include "ScriptAPI/UI/UiGraphic.h"

#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiGraphicRegistry.h"
#include "ScriptAPI/UI/UiLayoutComponents.h"
#include "ScriptAPI/UI/UiLayoutRebuilder.h"
#include "ScriptAPI/UI/UiListPool.h"

namespace OrvelEngine::UI
{
namespace
{
inline constexpr char kFormerMaterialName[] = "m_Mat";

void RaiseVertexCapacity(UiVertexList* list)
{
    if (list->get_Capacity() < UiGraphic::kPooledVertexCapacity)
        list->set_Capacity(UiGraphic::kPooledVertexCapacity);
}

void EmptyVertexList(UiVertexList* list)
{
    list->Clear();
}

bool SameColor(const Color& a, const Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

ORVEL_DEFINE_CLASS(UiGraphic, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiGraphic")
{
    c.Abstract();
    c.Implements(IUiCanvasElement::Class());
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresCanvasRenderer);
}

void UiGraphic::OrvelFormerMaterialName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerMaterialName>(attribute);
}

void UiGraphic::Ctor()
{
    color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    UiBehaviourBase::Ctor();
    colorTweenRunner = managed::New<ColorTweenRunner>();
    colorTweenRunner->Init(this);
}

UiGraphic::VertexListPool* UiGraphic::VertexPool()
{
    if (vertexListPool == nullptr)
    {
        managed::Ref<VertexListPool::Action> onGet = VertexListPool::Action::Create<&RaiseVertexCapacity>();
        managed::Ref<VertexListPool::Action> onRelease = VertexListPool::Action::Create<&EmptyVertexList>();
        vertexListPool = managed::New<VertexListPool>(onGet.Get(), onRelease.Get());
    }
    return vertexListPool.Get();
}

void UiGraphic::set_Color(Color value)
{
    if (SameColor(color, value))
        return;
    color = value;
    MarkVerticesDirty();
}

int32_t UiGraphic::get_Depth()
{
    managed::Ref<CanvasRenderer> renderer = get_CanvasRenderer();
    return managed::NullCheck(renderer.Get())->get_absoluteDepth();
}

managed::Ref<RectTransform> UiGraphic::get_RectTransform()
{
    if (cachedRectTransform == nullptr)
        cachedRectTransform = GetComponent<RectTransform>();
    return cachedRectTransform;
}

managed::Ref<CanvasRenderer> UiGraphic::get_CanvasRenderer()
{
    if (!OrvelEngine::Object::op_Implicit(cachedCanvasRenderer.Get()))
        cachedCanvasRenderer = GetComponent<CanvasRenderer>();
    return cachedCanvasRenderer;
}

managed::Ref<Canvas> UiGraphic::get_Canvas()
{
    if (!OrvelEngine::Object::op_Implicit(cachedCanvas.Get()))
        FindOwningCanvas();
    return cachedCanvas;
}

managed::Ref<Material> UiGraphic::get_DefaultUiMaterial()
{
    if (!OrvelEngine::Object::op_Implicit(defaultMaterialCache.Get()))
        defaultMaterialCache = Canvas::GetDefaultCanvasMaterial();
    return defaultMaterialCache;
}

void UiGraphic::MarkAllDirty_Impl()
{
    MarkLayoutDirty();
    MarkVerticesDirty();
    MarkMaterialDirty();
}

void UiGraphic::MarkLayoutDirty_Impl()
{
    if (!IsActive())
        return;
    managed::Ref<RectTransform> rect = get_RectTransform();
    UiLayoutRebuilder::MarkForRebuild(rect.Get());
    if (managed::Ref<DirtyCallback> callback = onLayoutDirty)
        callback->Invoke();
}

void UiGraphic::MarkVerticesDirty_Impl()
{
    if (!IsActive())
        return;
    verticesDirty = true;
    UiCanvasUpdateRegistry::QueueGraphicRebuild(managed::Cast<IUiCanvasElement>(this));
    if (managed::Ref<DirtyCallback> callback = onVerticesDirty)
        callback->Invoke();
}

void UiGraphic::MarkMaterialDirty_Impl()
{
    if (!IsActive())
        return;
    materialDirty = true;
    UiCanvasUpdateRegistry::QueueGraphicRebuild(managed::Cast<IUiCanvasElement>(this));
    if (managed::Ref<DirtyCallback> callback = onMaterialDirty)
        callback->Invoke();
}

managed::Ref<Material> UiGraphic::get_DefaultMaterial_Impl()
{
    return get_DefaultUiMaterial();
}

managed::Ref<Material> UiGraphic::get_Material_Impl()
{
    if (OrvelEngine::Object::op_Implicit(material.Get()))
        return material;
    return get_DefaultMaterial();
}

void UiGraphic::set_Material_Impl(Material* value)
{
    if (OrvelEngine::Object::op_Equality(material.Get(), value))
        return;
    material = value;
    MarkMaterialDirty();
}

managed::Ref<Material> UiGraphic::get_MaterialForRendering_Impl()
{
    UiListPoolLease<Component> modifiers = LeaseList<Component>();
    uilayout::ComponentsImplementing(this, IUiMaterialModifier::Class(), modifiers.Get());
    managed::Ref<Material> current = get_Material();
    const int32_t count = modifiers->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<IUiMaterialModifier> modifier = managed::Cast<IUiMaterialModifier>(modifiers->get_Item(i));
        current = modifier->ModifyMaterial(current.Get());
    }
    return current;
}

managed::Ref<Texture> UiGraphic::get_MainTexture_Impl()
{
    return whiteTexture;
}

void UiGraphic::Rebuild_Impl(UiCanvasUpdatePhase executing)
{
    if (executing != UiCanvasUpdatePhase::PreRender)
        return;
    managed::Ref<UiGraphic> keep(this);
    if (verticesDirty)
    {
        UpdateGeometry();
        verticesDirty = false;
    }
    if (materialDirty)
    {
        UpdateMaterial();
        materialDirty = false;
    }
}

void UiGraphic::UpdateGeometry_Impl()
{
    UiPooledListLease<VertexListPool, UiVertexList> vertices(VertexPool());
    managed::Ref<RectTransform> rect = get_RectTransform();
    if (OrvelEngine::Object::op_Implicit(rect.Get()))
    {
        const Rect r = rect->get_rect();
        if (r.width >= 0.0f && r.height >= 0.0f)
            FillVertices(vertices.Get());
    }
    {
        UiListPoolLease<Component> modifiers = LeaseList<Component>();
        uilayout::ComponentsImplementing(this, IUiVertexModifier::Class(), modifiers.Get());
        const int32_t count = modifiers->get_Count();
        for (int32_t i = 0; i < count; ++i)
        {
            managed::Ref<IUiVertexModifier> modifier = managed::Cast<IUiVertexModifier>(modifiers->get_Item(i));
            modifier->ModifyVertices(vertices.Get());
        }
    }
    managed::Ref<CanvasRenderer> renderer = get_CanvasRenderer();
    managed::NullCheck(renderer.Get())->SetVertices(vertices.Get());
}

void UiGraphic::UpdateMaterial_Impl()
{
    if (!IsActive())
        return;
    managed::Ref<Material> drawn = get_MaterialForRendering();
    managed::Ref<Texture> texture = get_MainTexture();
    managed::Ref<CanvasRenderer> renderer = get_CanvasRenderer();
    managed::NullCheck(renderer.Get())->SetMaterial(drawn.Get(), texture.Get());
}

UIVertex UiGraphic::TemplateVertex()
{
    UIVertex vertex = UIVertex::SimpleVertex;
    vertex.color = Color32(color);
    return vertex;
}

void UiGraphic::FillVertices_Impl(UiVertexList* vertices)
{
    const Rect r = PixelSnappedRect();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    UIVertex vertex = TemplateVertex();
    const float corners[4][4] = {{x0, y0, 0, 0}, {x0, y1, 0, 1}, {x1, y1, 1, 1}, {x1, y0, 1, 0}};
    for (const auto& corner : corners)
    {
        vertex.position = Vector3(corner[0], corner[1], 0.0f);
        vertex.uv0 = Vector2(corner[2], corner[3]);
        vertices->Add(vertex);
    }
}

void UiGraphic::ResizeToNativeSize_Impl() {}

bool UiGraphic::Raycast_Impl(Vector2 screenPoint, Camera* eventCamera)
{
    UiListPoolLease<Component> components = LeaseList<Component>();
    bool ignoreParentGroups = false;
    managed::Ref<Transform> t = get_transform();
    while (OrvelEngine::Object::op_Implicit(t.Get()))
    {
        uilayout::ComponentsImplementing(t.Get(), IUiRaycastFilter::Class(), components.Get());
        const int32_t count = components->get_Count();
        for (int32_t i = 0; i < count; ++i)
        {
            managed::Ref<Component> component = components->get_Item(i);
            if (CanvasGroup* group = managed::As<CanvasGroup>(component.Get()))
            {
                if (ignoreParentGroups)
                    continue;
                ignoreParentGroups = group->get_ignoreParentGroups();
            }
            managed::Ref<IUiRaycastFilter> filter = managed::Cast<IUiRaycastFilter>(component);
            if (!filter->AcceptsRaycastAt(screenPoint, eventCamera))
                return false;
        }
        t = t->get_parent();
    }
    return true;
}

void UiGraphic::AddLayoutDirtyListener(DirtyCallback* callback)
{
    onLayoutDirty = managed::Cast<DirtyCallback>(managed::CombineDelegates(onLayoutDirty.Get(), callback));
}

void UiGraphic::RemoveLayoutDirtyListener(DirtyCallback* callback)
{
    onLayoutDirty = managed::Cast<DirtyCallback>(managed::RemoveDelegate(onLayoutDirty.Get(), callback));
}

void UiGraphic::AddVerticesDirtyListener(DirtyCallback* callback)
{
    onVerticesDirty = managed::Cast<DirtyCallback>(managed::CombineDelegates(onVerticesDirty.Get(), callback));
}

void UiGraphic::RemoveVerticesDirtyListener(DirtyCallback* callback)
{
    onVerticesDirty = managed::Cast<DirtyCallback>(managed::RemoveDelegate(onVerticesDirty.Get(), callback));
}

void UiGraphic::AddMaterialDirtyListener(DirtyCallback* callback)
{
    onMaterialDirty = managed::Cast<DirtyCallback>(managed::CombineDelegates(onMaterialDirty.Get(), callback));
}

void UiGraphic::RemoveMaterialDirtyListener(DirtyCallback* callback)
{
    onMaterialDirty = managed::Cast<DirtyCallback>(managed::RemoveDelegate(onMaterialDirty.Get(), callback));
}

Vector2 UiGraphic::PixelAdjustPoint(Vector2 point)
{
    managed::Ref<Canvas> canvas = get_Canvas();
    if (!OrvelEngine::Object::op_Implicit(canvas.Get()) || !canvas->get_pixelPerfect())
        return point;
    managed::Ref<Transform> own = get_transform();
    return RectTransformUtility::PixelAdjustPoint(point, own.Get(), canvas.Get());
}

Rect UiGraphic::PixelSnappedRect()
{
    managed::Ref<RectTransform> rect = get_RectTransform();
    managed::Ref<Canvas> canvas = get_Canvas();
    if (OrvelEngine::Object::op_Implicit(canvas.Get()) && canvas->get_pixelPerfect())
        return RectTransformUtility::PixelAdjustRect(rect.Get(), canvas.Get());
    return managed::NullCheck(rect.Get())->get_rect();
}

void UiGraphic::FadeColorTo(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb)
{
    managed::Ref<CanvasRenderer> renderer = get_CanvasRenderer();
    if (!OrvelEngine::Object::op_Implicit(renderer.Get()) || (!useRgb && !useAlpha))
        return;
    if (SameColor(renderer->GetColor(), target))
        return;
    const UiColorTweenMode mode = useRgb && useAlpha ? UiColorTweenMode::All
                                  : useRgb           ? UiColorTweenMode::RGB
                                                     : UiColorTweenMode::Alpha;
    UiColorTween tween{};
    tween.set_startColor(renderer->GetColor());
    tween.set_targetColor(target);
    tween.set_duration(duration);
    tween.set_ignoreTimeScale(ignoreTimeScale);
    tween.set_mode(mode);
    managed::Ref<Events::EngineAction<Color>> apply =
        Events::EngineAction<Color>::Create<&CanvasRenderer::SetColor>(renderer.Get());
    tween.AddListener(apply.Get());
    managed::Ref<ColorTweenRunner> runner = colorTweenRunner;
    runner->StartTween(tween);
}

void UiGraphic::FadeAlphaTo(float alpha, float duration, bool ignoreTimeScale)
{
    FadeColorTo(Color(0.0f, 0.0f, 0.0f, alpha), duration, ignoreTimeScale, true, false);
}

void UiGraphic::FindOwningCanvas()
{
    managed::Ref<Transform> t = get_transform();
    while (t != nullptr)
    {
        managed::Ref<GameObject> owner = t->get_gameObject();
        if (owner->get_activeInHierarchy())
        {
            managed::Ref<Canvas> canvas = t->GetComponent<Canvas>();
            if (canvas != nullptr)
            {
                cachedCanvas = canvas;
                return;
            }
        }
        t = t->get_parent();
    }
}

void UiGraphic::NotifySiblings()
{
    UiListPoolLease<Component> listeners = LeaseList<Component>();
    uilayout::ComponentsImplementing(this, IUiGraphicToggleListener::Class(), listeners.Get());
    const int32_t count = listeners->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<IUiGraphicToggleListener> listener = managed::Cast<IUiGraphicToggleListener>(listeners->get_Item(i));
        listener->SiblingGraphicToggled();
    }
}

void UiGraphic::OnEnable_Impl()
{
    managed::Ref<UiGraphic> keep(this);
    UiBehaviourBase::OnEnable_Impl();
    FindOwningCanvas();
    managed::Ref<Canvas> canvas = get_Canvas();
    UiGraphicRegistry::RegisterGraphic(canvas.Get(), this);
    if (!OrvelEngine::Object::op_Implicit(whiteTexture.Get()))
        whiteTexture = Texture2D::get_whiteTexture();
    MarkAllDirty();
    NotifySiblings();
}

void UiGraphic::OnDisable_Impl()
{
    managed::Ref<UiGraphic> keep(this);
    managed::Ref<Canvas> canvas = get_Canvas();
    UiGraphicRegistry::UnregisterGraphic(canvas.Get(), this);
    UiCanvasUpdateRegistry::UnqueueElement(managed::Cast<IUiCanvasElement>(this));
    managed::Ref<CanvasRenderer> renderer = get_CanvasRenderer();
    if (OrvelEngine::Object::op_Implicit(renderer.Get()))
        renderer->Clear();
    managed::Ref<RectTransform> rect = get_RectTransform();
    UiLayoutRebuilder::MarkForRebuild(rect.Get());
    NotifySiblings();
    UiBehaviourBase::OnDisable_Impl();
}

void UiGraphic::OnRectTransformDimensionsChange_Impl()
{
    managed::Ref<GameObject> owner = get_gameObject();
    if (!owner->get_activeInHierarchy())
        return;
    if (UiCanvasUpdateRegistry::IsRunningLayoutPass())
    {
        MarkVerticesDirty();
        return;
    }
    MarkVerticesDirty();
    MarkLayoutDirty();
}

void UiGraphic::OnBeforeTransformParentChanged_Impl()
{
    managed::Ref<Canvas> canvas = get_Canvas();
    UiGraphicRegistry::UnregisterGraphic(canvas.Get(), this);
    managed::Ref<RectTransform> rect = get_RectTransform();
    UiLayoutRebuilder::MarkForRebuild(rect.Get());
}

void UiGraphic::OnTransformParentChanged_Impl()
{
    if (!IsActive())
        return;
    FindOwningCanvas();
    managed::Ref<Canvas> canvas = get_Canvas();
    UiGraphicRegistry::RegisterGraphic(canvas.Get(), this);
    MarkAllDirty();
}

void UiGraphic::OnCanvasHierarchyChanged_Impl()
{
    if (!IsActive())
        return;
    managed::Ref<Canvas> previous = cachedCanvas;
    FindOwningCanvas();
    managed::Ref<Canvas> current = cachedCanvas;
    if (OrvelEngine::Object::op_Inequality(previous.Get(), current.Get()))
    {
        UiGraphicRegistry::UnregisterGraphic(previous.Get(), this);
        UiGraphicRegistry::RegisterGraphic(current.Get(), this);
    }
}

void UiGraphic::OnDidApplyAnimationProperties_Impl()
{
    MarkAllDirty();
}
} // namespace OrvelEngine::UI
