#pragma once
// The base of every UI rectangle (widgets, panels): four edge anchors, the place in the hierarchy of
// rectangles (parent, children, UI root), the alpha carried down it and the once-per-frame anchor
// update. Corners, alpha and how anchors become a size are the subclasses' business.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaList.h"

class PexaRoot;

class PexaRect : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaRect)
public:
    using Vector3 = OrvelEngine::Vector3;
    using Points = managed::Array<OrvelEngine::Vector3>;

    // Ties one edge to a position between the target's two opposite edges, plus whole pixels.
    class EdgeAnchor : public System::Object
    {
        ORVEL_CLASS(EdgeAnchor)
    public:
        ORVEL_DECLARE_FIELD(target, managed::Ref<OrvelEngine::Transform>);
        ORVEL_DECLARE_FIELD(fraction, float);
        ORVEL_DECLARE_FIELD(offset, int32_t);
        ORVEL_DECLARE_FIELD(targetRect, managed::Ref<PexaRect>);
        ORVEL_DECLARE_FIELD(targetCamera, managed::Ref<OrvelEngine::Camera>);

        void Ctor() {}
        void Ctor(float value) { fraction = value; }
        ORVEL_EXPOSE_CONSTRUCTOR(float);
        ORVEL_DECLARE_METHOD(Set, void(float fraction, float offset));
        void SnapToNearest(float o0, float o1, float o2) { SnapToNearest(0.0f, 0.5f, 1.0f, o0, o1, o2); }
        ORVEL_DECLARE_METHOD(SnapToNearest, void(float f0, float f1, float f2, float o0, float o1, float o2));
        // The target's edge points relative to the transform, or null when it has neither rectangle nor camera.
        ORVEL_DECLARE_METHOD(TargetEdges, managed::Ref<Points>(OrvelEngine::Transform* relativeTo));
        ORVEL_DECLARE_METHOD(RebaseHorizontal, void(OrvelEngine::Transform* parent, float localX));
        ORVEL_DECLARE_METHOD(RebaseVertical, void(OrvelEngine::Transform* parent, float localY));
        bool HasTarget();
    };

    ORVEL_DECLARE_FIELD(anchorLeft, managed::Ref<EdgeAnchor>);
    ORVEL_DECLARE_FIELD(anchorRight, managed::Ref<EdgeAnchor>);
    ORVEL_DECLARE_FIELD(anchorBottom, managed::Ref<EdgeAnchor>);
    ORVEL_DECLARE_FIELD(anchorTop, managed::Ref<EdgeAnchor>);
    ORVEL_DECLARE_FIELD_WITH(cachedGameObject, (.Protected()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.Protected()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(childRects, (.NotSerialized()), managed::Ref<PexaList<PexaRect>>);
    ORVEL_DECLARE_FIELD_WITH(isChanged, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(isStarted, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(parentKnown, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(effectiveAlpha, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(root, (.Protected()), managed::Ref<PexaRoot>);
    ORVEL_DECLARE_FIELD_WITH(parentRect, (.Protected()), managed::Ref<PexaRect>);
    ORVEL_DECLARE_FIELD_WITH(layerCamera, (.Protected()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(anchorFrame, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(anchorsResolved, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(rootKnown, (.NotSerialized()), bool);
    ORVEL_DECLARE_STATIC_FIELD_WITH(edgeBuffer, (.Protected()), managed::Ref<Points>);

    void Ctor();

    ORVEL_DECLARE_VIRTUAL(get_anchoredHorizontally, bool());
    ORVEL_DECLARE_VIRTUAL(get_anchoredVertically, bool());
    ORVEL_DECLARE_VIRTUAL(get_anchorable, bool());
    ORVEL_DECLARE_VIRTUAL(get_alpha, float());
    ORVEL_DECLARE_VIRTUAL(set_alpha, void(float value));
    ORVEL_DECLARE_VIRTUAL(ComputeEffectiveAlpha, float(int32_t frame));
    ORVEL_DECLARE_VIRTUAL(get_localQuad, managed::Ref<Points>());
    ORVEL_DECLARE_VIRTUAL(get_worldQuad, managed::Ref<Points>());
    ORVEL_DECLARE_VIRTUAL(MarkStale, void(bool includeChildren));
    ORVEL_DECLARE_VIRTUAL(EdgePoints, managed::Ref<Points>(OrvelEngine::Transform* relativeTo));
    ORVEL_DECLARE_VIRTUAL(PlaceRect, void(float x, float y, float width, float height));
    ORVEL_DECLARE_VIRTUAL(Initialise, void());
    ORVEL_DECLARE_VIRTUAL(OnDisable, void());
    ORVEL_DECLARE_VIRTUAL(ApplyAnchors, void());
    ORVEL_DECLARE_VIRTUAL(RefreshParent, void());
    ORVEL_DECLARE_VIRTUAL(AfterStart, void());
    ORVEL_DECLARE_VIRTUAL(AfterAnchorUpdate, void());

    OrvelEngine::GameObject* get_cachedGameObject();
    ORVEL_EXPOSE(get_cachedGameObject);
    OrvelEngine::Transform* get_cachedTransform();
    ORVEL_EXPOSE(get_cachedTransform);
    OrvelEngine::Camera* get_layerCamera();
    ORVEL_EXPOSE(get_layerCamera);
    bool get_anchoredOnAllSides();
    ORVEL_EXPOSE(get_anchoredOnAllSides);
    bool get_anchored();
    ORVEL_EXPOSE(get_anchored);
    PexaRect* get_parentRect();
    ORVEL_EXPOSE(get_parentRect);
    PexaRoot* get_root();
    ORVEL_EXPOSE(get_root);
    ORVEL_DECLARE_METHOD(EdgeAnchorLocalPosition, Vector3(EdgeAnchor* anchor, OrvelEngine::Transform* parent));
    ORVEL_DECLARE_METHOD(ApplyAnchorsNow, void());
    void AnchorTo(OrvelEngine::Transform* t);
    ORVEL_EXPOSE_AS(AnchorTo, void (PexaRect::*)(OrvelEngine::Transform*));
    void AnchorTo(OrvelEngine::GameObject* go);
    ORVEL_EXPOSE_AS(AnchorTo, void (PexaRect::*)(OrvelEngine::GameObject*));
    void AnchorTo(OrvelEngine::GameObject* go, int32_t left, int32_t bottom, int32_t right, int32_t top);
    ORVEL_EXPOSE_AS(AnchorTo, void (PexaRect::*)(OrvelEngine::GameObject*, int32_t, int32_t, int32_t, int32_t));
    ORVEL_DECLARE_METHOD(ResolveAnchors, void());
    ORVEL_DECLARE_STATIC_METHOD(ResolveTargetCamera, void(EdgeAnchor* anchor));
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(Start, void());

protected:
    // Anchors visited in the update's order: left, bottom, right, top.
    EdgeAnchor* AnchorAt(int32_t index);
};
