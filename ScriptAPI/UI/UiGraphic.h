#pragma once
// OrvelEngine.UI.UiGraphic: the base of every drawable canvas element. It holds a colour and a material, marks
// itself dirty when they change and queues with the canvas update registry; in the registry's PreRender pass it
// fills a pooled vertex list (one quad over its rect here), lets the vertex modifiers beside it edit the list,
// and hands geometry and then material to the canvas renderer on its object. It registers with the graphic
// registry under its canvas while enabled and answers the graphic raycaster's filter chain.
#include <cstdint>

#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiCanvasElement.h"
#include "ScriptAPI/UI/UiColorTween.h"
#include "ScriptAPI/UI/UiGraphicInterfaces.h"
#include "ScriptAPI/UI/UiObjectPool.h"
#include "ScriptAPI/UI/UiTweenRunner.h"

namespace OrvelEngine::UI
{
class UiGraphic : public UiBehaviourBase
{
    ORVEL_CLASS(UiGraphic)
public:
    using DirtyCallback = managed::Delegate<void()>;
    using VertexListPool = UiObjectPool<UiVertexList>;
    using ColorTweenRunner = UiTweenRunner<UiColorTween>;
    // Lists come out of the pool with room for this many vertices.
    static constexpr int32_t kPooledVertexCapacity = 300;

    ORVEL_DECLARE_FIELD_WITH(material, (.Protected().template Attribute<SerializeField>().template
                                        Attribute<Serialization::FormerlySerializedAsAttribute>(
                                            &OrvelFormerMaterialName)),
                             managed::Ref<Material>);
    ORVEL_DECLARE_FIELD_WITH(color, (.Private().template Attribute<SerializeField>()), Color);
    ORVEL_DECLARE_FIELD_WITH(cachedRectTransform, (.Private().NotSerialized()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(cachedCanvasRenderer, (.Private().NotSerialized()), managed::Ref<CanvasRenderer>);
    ORVEL_DECLARE_FIELD_WITH(cachedCanvas, (.Private().NotSerialized()), managed::Ref<Canvas>);
    ORVEL_DECLARE_FIELD_WITH(verticesDirty, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(materialDirty, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(onLayoutDirty, (.Protected().NotSerialized()), managed::Ref<DirtyCallback>);
    ORVEL_DECLARE_FIELD_WITH(onVerticesDirty, (.Protected().NotSerialized()), managed::Ref<DirtyCallback>);
    ORVEL_DECLARE_FIELD_WITH(onMaterialDirty, (.Protected().NotSerialized()), managed::Ref<DirtyCallback>);
    ORVEL_DECLARE_FIELD_WITH(colorTweenRunner, (.Private().NotSerialized()), managed::Ref<ColorTweenRunner>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(defaultMaterialCache, (.Protected()), managed::Ref<Material>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(whiteTexture, (.Protected()), managed::Ref<Texture2D>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(vertexListPool, (.Private()), managed::Ref<VertexListPool>);

    static void OrvelFormerMaterialName(System::Object* attribute);

    void Ctor();

    Color get_Color() { return color; }
    ORVEL_EXPOSE(get_Color);
    // Plain float equality per channel: the same colour marks nothing.
    ORVEL_DECLARE_METHOD(set_Color, void(Color value));
    // The canvas renderer's place in its canvas's draw order; -1 while the canvas has not placed it.
    ORVEL_DECLARE_METHOD(get_Depth, int32_t());
    ORVEL_DECLARE_METHOD(get_RectTransform, managed::Ref<RectTransform>());
    ORVEL_DECLARE_METHOD(get_Canvas, managed::Ref<Canvas>());
    ORVEL_DECLARE_METHOD(get_CanvasRenderer, managed::Ref<CanvasRenderer>());
    ORVEL_DECLARE_STATIC_METHOD(get_DefaultUiMaterial, managed::Ref<Material>());
    // The pool every graphic takes its vertex lists from (made on first use).
    static VertexListPool* VertexPool();

    ORVEL_DECLARE_VIRTUAL(MarkAllDirty, void());
    ORVEL_DECLARE_VIRTUAL(MarkLayoutDirty, void());
    ORVEL_DECLARE_VIRTUAL(MarkVerticesDirty, void());
    ORVEL_DECLARE_VIRTUAL(MarkMaterialDirty, void());
    ORVEL_DECLARE_VIRTUAL(get_DefaultMaterial, managed::Ref<Material>());
    ORVEL_DECLARE_VIRTUAL(get_Material, managed::Ref<Material>());
    ORVEL_DECLARE_VIRTUAL(set_Material, void(Material* value));
    ORVEL_DECLARE_VIRTUAL(get_MaterialForRendering, managed::Ref<Material>());
    ORVEL_DECLARE_VIRTUAL(get_MainTexture, managed::Ref<Texture>());
    ORVEL_DECLARE_VIRTUAL(Rebuild, void(UiCanvasUpdatePhase executing));
    ORVEL_DECLARE_VIRTUAL(UpdateGeometry, void());
    ORVEL_DECLARE_VIRTUAL(UpdateMaterial, void());
    ORVEL_DECLARE_VIRTUAL(FillVertices, void(UiVertexList* vertices));
    ORVEL_DECLARE_VIRTUAL(ResizeToNativeSize, void());
    ORVEL_DECLARE_VIRTUAL(Raycast, bool(Vector2 screenPoint, Camera* eventCamera));

    ORVEL_DECLARE_METHOD(AddLayoutDirtyListener, void(DirtyCallback* callback));
    ORVEL_DECLARE_METHOD(RemoveLayoutDirtyListener, void(DirtyCallback* callback));
    ORVEL_DECLARE_METHOD(AddVerticesDirtyListener, void(DirtyCallback* callback));
    ORVEL_DECLARE_METHOD(RemoveVerticesDirtyListener, void(DirtyCallback* callback));
    ORVEL_DECLARE_METHOD(AddMaterialDirtyListener, void(DirtyCallback* callback));
    ORVEL_DECLARE_METHOD(RemoveMaterialDirtyListener, void(DirtyCallback* callback));
    ORVEL_DECLARE_METHOD(PixelAdjustPoint, Vector2(Vector2 point));
    ORVEL_DECLARE_METHOD(PixelSnappedRect, Rect());
    // Fades the canvas renderer's colour only (never `color`, never a vertex rebuild).
    void FadeColorTo(Color target, float duration, bool ignoreTimeScale, bool useAlpha)
    {
        FadeColorTo(target, duration, ignoreTimeScale, useAlpha, true);
    }
    ORVEL_EXPOSE_AS(FadeColorTo, void (UiGraphic::*)(Color, float, bool, bool));
    void FadeColorTo(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb);
    ORVEL_EXPOSE_AS(FadeColorTo, void (UiGraphic::*)(Color, float, bool, bool, bool));
    ORVEL_DECLARE_METHOD(FadeAlphaTo, void(float alpha, float duration, bool ignoreTimeScale));

    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_OVERRIDE(OnRectTransformDimensionsChange, void());
    ORVEL_OVERRIDE(OnBeforeTransformParentChanged, void());
    ORVEL_OVERRIDE(OnTransformParentChanged, void());
    ORVEL_OVERRIDE(OnCanvasHierarchyChanged, void());
    ORVEL_OVERRIDE(OnDidApplyAnimationProperties, void());

protected:
    // The vertex template of every fill: the engine's UI vertex in this graphic's colour (channels truncated).
    UIVertex TemplateVertex();
    // The nearest active canvas at or above the object; the cached one stays when there is none.
    void FindOwningCanvas();

private:
    void NotifySiblings();
};
} // namespace OrvelEngine::UI
