#pragma once
// The toolkit's static helpers that rectangles, widgets and draw calls use: activation of object
// trees, destruction, the camera that sees a layer, camera edge points and box colliders for
// widgets. The camera point functions return one shared array that the next call overwrites.
#include <cstdint>
#include <string>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/WWWPostForm.h"
#include "Toolkits/UI/PexaSprite.h"

class PexaPanel;

class PexaTools : public System::Object
{
    ORVEL_CLASS(PexaTools)
public:
    using Points = managed::Array<OrvelEngine::Vector3>;
    ORVEL_DECLARE_STATIC_FIELD_WITH(sharedPoints, (.Private()), managed::Ref<Points>);

    static bool GetActive(OrvelEngine::Behaviour* behaviour);
    ORVEL_EXPOSE_AS(GetActive, bool (*)(OrvelEngine::Behaviour*));
    static bool GetActive(OrvelEngine::GameObject* go);
    ORVEL_EXPOSE_AS(GetActive, bool (*)(OrvelEngine::GameObject*));
    ORVEL_DECLARE_STATIC_METHOD(SetActive, void(OrvelEngine::GameObject* go, bool state));
    ORVEL_DECLARE_STATIC_METHOD(Activate, void(OrvelEngine::Transform* t));
    ORVEL_DECLARE_STATIC_METHOD(Deactivate, void(OrvelEngine::Transform* t));
    ORVEL_DECLARE_STATIC_METHOD(AttachWidgetsToPanels, void(OrvelEngine::Transform* t));
    ORVEL_DECLARE_STATIC_METHOD(Destroy, void(OrvelEngine::Object* obj));
    ORVEL_DECLARE_STATIC_METHOD(DestroyImmediate, void(OrvelEngine::Object* obj));
    ORVEL_DECLARE_STATIC_METHOD(CameraSeeingLayer, managed::Ref<OrvelEngine::Camera>(int32_t layer));

    static managed::Ref<Points> CameraEdgePoints(OrvelEngine::Camera* cam, float depth, OrvelEngine::Transform* relativeTo);
    ORVEL_EXPOSE_AS(CameraEdgePoints, managed::Ref<Points> (*)(OrvelEngine::Camera*, float, OrvelEngine::Transform*));
    static managed::Ref<Points> CameraEdgePoints(OrvelEngine::Camera* cam, OrvelEngine::Transform* relativeTo);
    static managed::Ref<Points> CameraCorners(OrvelEngine::Camera* cam, float depth, OrvelEngine::Transform* relativeTo);
    ORVEL_EXPOSE_AS(CameraCorners, managed::Ref<Points> (*)(OrvelEngine::Camera*, float, OrvelEngine::Transform*));
    static managed::Ref<Points> CameraCorners(OrvelEngine::Camera* cam, OrvelEngine::Transform* relativeTo);

    // Hierarchy and layers.
    ORVEL_DECLARE_STATIC_METHOD(IsUnder, bool(OrvelEngine::Transform* parent, OrvelEngine::Transform* child));
    static managed::Ref<OrvelEngine::GameObject> AddChild(OrvelEngine::GameObject* parent);
    ORVEL_EXPOSE_AS(AddChild, managed::Ref<OrvelEngine::GameObject> (*)(OrvelEngine::GameObject*));
    static managed::Ref<OrvelEngine::GameObject> AddChild(OrvelEngine::GameObject* parent, bool unused);
    ORVEL_EXPOSE_AS(AddChild, managed::Ref<OrvelEngine::GameObject> (*)(OrvelEngine::GameObject*, bool));
    ORVEL_DECLARE_STATIC_METHOD(SetLayer, void(OrvelEngine::GameObject* go, int32_t layer));
    ORVEL_DECLARE_STATIC_METHOD(SetLayerBelow, void(OrvelEngine::Transform* t, int32_t layer));
    // Finds or makes a UI root with a camera and a panel and puts the transform's hierarchy under it.
    static managed::Ref<PexaPanel> BuildUIRoot(bool advanced3D);
    ORVEL_EXPOSE_AS(BuildUIRoot, managed::Ref<PexaPanel> (*)(bool));
    static managed::Ref<PexaPanel> BuildUIRoot(bool advanced3D, int32_t layer);
    ORVEL_EXPOSE_AS(BuildUIRoot, managed::Ref<PexaPanel> (*)(bool, int32_t));
    static managed::Ref<PexaPanel> BuildUIRoot(OrvelEngine::Transform* t, bool advanced3D, int32_t layer);
    ORVEL_EXPOSE_AS(BuildUIRoot, managed::Ref<PexaPanel> (*)(OrvelEngine::Transform*, bool, int32_t));

    ORVEL_DECLARE_STATIC_METHOD(AttachBoxCollider,
                                managed::Ref<OrvelEngine::BoxCollider>(OrvelEngine::GameObject* go, bool considerInactive));
    static void FitBoxCollider(OrvelEngine::BoxCollider* box, bool considerInactive);
    ORVEL_EXPOSE_AS(FitBoxCollider, void (*)(OrvelEngine::BoxCollider*, bool));
    static void FitBoxCollider(OrvelEngine::GameObject* go, bool considerInactive);
    ORVEL_EXPOSE_AS(FitBoxCollider, void (*)(OrvelEngine::GameObject*, bool));

    // Conversions, randomness and names.
    ORVEL_DECLARE_STATIC_METHOD(RandomInclusive, int32_t(int32_t min, int32_t max));
    ORVEL_DECLARE_STATIC_METHOD(Premultiply, OrvelEngine::Color(OrvelEngine::Color c));
    ORVEL_DECLARE_STATIC_METHOD(RoundComponents, OrvelEngine::Vector3(OrvelEngine::Vector3 v));
    ORVEL_DECLARE_STATIC_METHOD(HierarchyPath, managed::Ref<System::String>(OrvelEngine::GameObject* obj));
    ORVEL_DECLARE_STATIC_METHOD(ShortTypeName, managed::Ref<System::String>(System::Object* obj));

    // Files under the persistent data folder: plain names only, written whole or not at all.
    ORVEL_DECLARE_STATIC_METHOD(get_canUseFiles, bool());
    ORVEL_DECLARE_STATIC_METHOD(Save, bool(System::String* fileName, managed::Array<uint8_t>* bytes));
    ORVEL_DECLARE_STATIC_METHOD(Load, managed::Ref<managed::Array<uint8_t>>(System::String* fileName));

    // More activation and hierarchy.
    ORVEL_DECLARE_STATIC_METHOD(SetChildrenActive, void(OrvelEngine::GameObject* go, bool state));
    ORVEL_DECLARE_STATIC_METHOD(SetOwnActive, void(OrvelEngine::GameObject* go, bool state));
    ORVEL_DECLARE_STATIC_METHOD(TopAncestor, managed::Ref<OrvelEngine::GameObject>(OrvelEngine::GameObject* go));
    static managed::Ref<OrvelEngine::GameObject> AddChild(OrvelEngine::GameObject* parent, OrvelEngine::GameObject* prefab);
    ORVEL_EXPOSE_AS(AddChild, managed::Ref<OrvelEngine::GameObject> (*)(OrvelEngine::GameObject*, OrvelEngine::GameObject*));
    static void Broadcast(System::String* message) { Broadcast(message, nullptr); }
    ORVEL_EXPOSE_AS(Broadcast, void (*)(System::String*));
    static void Broadcast(System::String* message, System::Object* argument);
    ORVEL_EXPOSE_AS(Broadcast, void (*)(System::String*, System::Object*));
    ORVEL_DECLARE_STATIC_METHOD(RefreshParents, void(OrvelEngine::GameObject* go));
    ORVEL_DECLARE_STATIC_METHOD(SnapToPixels, void(OrvelEngine::Transform* t));

    // Depth bookkeeping of widgets and panels.
    ORVEL_DECLARE_STATIC_METHOD(HitDepthOf, int32_t(OrvelEngine::GameObject* go));
    static int32_t NextFreeDepth(OrvelEngine::GameObject* go) { return NextFreeDepth(go, false); }
    ORVEL_EXPOSE_AS(NextFreeDepth, int32_t (*)(OrvelEngine::GameObject*));
    static int32_t NextFreeDepth(OrvelEngine::GameObject* go, bool ignoreChildrenWithColliders);
    ORVEL_EXPOSE_AS(NextFreeDepth, int32_t (*)(OrvelEngine::GameObject*, bool));
    // 0: nothing; 1: the panels of the subtree moved; 2: its widgets moved.
    ORVEL_DECLARE_STATIC_METHOD(ShiftDepths, int32_t(OrvelEngine::GameObject* go, int32_t adjustment));
    ORVEL_DECLARE_STATIC_METHOD(RaiseToFront, void(OrvelEngine::GameObject* go));
    ORVEL_DECLARE_STATIC_METHOD(LowerToBack, void(OrvelEngine::GameObject* go));
    ORVEL_DECLARE_STATIC_METHOD(RenumberDepths, void());
    ORVEL_DECLARE_STATIC_METHOD(RenumberWidgetDepths, void());
    ORVEL_DECLARE_STATIC_METHOD(RenumberPanelDepths, void());

    // Interface sounds, scaled by the player's sound volume setting (kept in the preferences).
    ORVEL_DECLARE_STATIC_FIELD_WITH(listener, (.Private()), managed::Ref<OrvelEngine::AudioListener>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(soundVolumeLoaded, (.Private()), bool);
    ORVEL_DECLARE_STATIC_FIELD_WITH(soundVolume, (.Private()), float);
    static constexpr const char* kSoundVolumeKey = "PexaSoundVolume";
    ORVEL_DECLARE_STATIC_METHOD(get_uiSoundVolume, float());
    ORVEL_DECLARE_STATIC_METHOD(set_uiSoundVolume, void(float value));
    static managed::Ref<OrvelEngine::AudioSource> PlaySound(OrvelEngine::AudioClip* clip) { return PlaySound(clip, 1.0f, 1.0f); }
    ORVEL_EXPOSE_AS(PlaySound, managed::Ref<OrvelEngine::AudioSource> (*)(OrvelEngine::AudioClip*));
    static managed::Ref<OrvelEngine::AudioSource> PlaySound(OrvelEngine::AudioClip* clip, float volume)
    {
        return PlaySound(clip, volume, 1.0f);
    }
    ORVEL_EXPOSE_AS(PlaySound, managed::Ref<OrvelEngine::AudioSource> (*)(OrvelEngine::AudioClip*, float));
    static managed::Ref<OrvelEngine::AudioSource> PlaySound(OrvelEngine::AudioClip* clip, float volume, float pitch);
    ORVEL_EXPOSE_AS(PlaySound, managed::Ref<OrvelEngine::AudioSource> (*)(OrvelEngine::AudioClip*, float, float));

    // Requests; a failure to start one is logged and gives null.
    static managed::Ref<OrvelEngine::WWW> OpenURL(System::String* url);
    ORVEL_EXPOSE_AS(OpenURL, managed::Ref<OrvelEngine::WWW> (*)(System::String*));
    static managed::Ref<OrvelEngine::WWW> OpenURL(System::String* url, OrvelEngine::WWWPostForm* form);
    ORVEL_EXPOSE_AS(OpenURL, managed::Ref<OrvelEngine::WWW> (*)(System::String*, OrvelEngine::WWWPostForm*));

    // The system copy buffer, read and written through a text-editing state.
    ORVEL_DECLARE_STATIC_METHOD(get_copyBuffer, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(set_copyBuffer, void(System::String* value));

    // Deprecated: "Use PexaTools.GetActive instead".
    static bool IsActive(OrvelEngine::Behaviour* behaviour) { return GetActive(behaviour); }
    ORVEL_EXPOSE_AS(IsActive, bool (*)(OrvelEngine::Behaviour*));
    // Deprecated: "Use PexaText.EncodeColor instead".
    ORVEL_DECLARE_STATIC_METHOD(EncodeColor, managed::Ref<System::String>(OrvelEngine::Color c));
    // Deprecated: "Use PexaText.ParseColor instead".
    ORVEL_DECLARE_STATIC_METHOD(ParseColor, OrvelEngine::Color(System::String* text, int32_t offset));
    // Deprecated: "Use PexaText.StripSymbols instead".
    ORVEL_DECLARE_STATIC_METHOD(StripSymbols, managed::Ref<System::String>(System::String* text));

    // A sliced sprite when the atlas's sprite has a border, else a simple one, as a new child widget of go.
    ORVEL_DECLARE_STATIC_METHOD(CreateSpriteChild,
                                managed::Ref<PexaSprite>(OrvelEngine::GameObject* go, PexaAtlas* atlas, System::String* spriteName));

    // Every loaded object of type T.
    template <typename T>
    static managed::Ref<managed::Array<T>> FindAllOfType()
    {
        managed::Ref<managed::Array<OrvelEngine::Object>> found =
            OrvelEngine::Object::FindObjectsOfType(managed::TypeOfClass<T>());
        const int32_t count = found ? found->get_Length() : 0;
        managed::Ref<managed::Array<T>> typed = managed::Array<T>::New(count);
        for (int32_t i = 0; i < count; ++i)
            (*typed)[i] = managed::As<T>((*found)[i].Get());
        return typed;
    }
    // T's type name without the toolkit's or the engine's prefix.
    template <typename T>
    static managed::Ref<System::String> TypeDisplayName()
    {
        return DisplayName(managed::ClassOf<T>()->fullName);
    }
    // A new empty child of parent named after T, with a T added.
    template <typename T>
    static managed::Ref<T> AddChild(OrvelEngine::GameObject* parent)
    {
        managed::Ref<OrvelEngine::GameObject> go = AddChild(parent);
        managed::Ref<System::String> name = TypeDisplayName<T>();
        go->set_name(name.Get());
        return go->AddComponent<T>();
    }
    // The undo flag means nothing at run time.
    template <typename T>
    static managed::Ref<T> AddChild(OrvelEngine::GameObject* parent, bool)
    {
        return AddChild<T>(parent);
    }
    // A 100 x 100 child widget of type T above every widget under parent, on parent's layer.
    template <typename T>
    static managed::Ref<T> AddWidget(OrvelEngine::GameObject* parent)
    {
        const int32_t depth = NextFreeDepth(parent);
        managed::Ref<T> widget = AddChild<T>(parent);
        widget->set_width(100);
        widget->set_height(100);
        widget->depth = depth;
        managed::Ref<OrvelEngine::GameObject> go = widget->get_gameObject();
        if (OrvelEngine::Object::op_Implicit(parent))
            go->set_layer(parent->get_layer());
        return widget;
    }

    // The T on the transform or its nearest ancestor, or null.
    template <typename T>
    static managed::Ref<T> FindInAncestors(OrvelEngine::Transform* t)
    {
        managed::Ref<OrvelEngine::Transform> at(t);
        while (OrvelEngine::Object::op_Implicit(at.Get()))
        {
            managed::Ref<T> found = at->GetComponent<T>();
            if (OrvelEngine::Object::op_Implicit(found.Get()))
                return found;
            at = at->get_parent();
        }
        return nullptr;
    }
    template <typename T>
    static managed::Ref<T> FindInAncestors(OrvelEngine::GameObject* go)
    {
        if (!OrvelEngine::Object::op_Implicit(go))
            return nullptr;
        managed::Ref<OrvelEngine::Transform> t = go->get_transform();
        return FindInAncestors<T>(t.Get());
    }

    // The T on the object, added when missing.
    template <typename T>
    static managed::Ref<T> EnsureComponent(OrvelEngine::GameObject* go)
    {
        managed::NullCheck(go);
        managed::Ref<T> found = go->GetComponent<T>();
        if (!OrvelEngine::Object::op_Implicit(found.Get()))
            found = go->AddComponent<T>();
        return found;
    }

private:
    static managed::Ref<System::String> DisplayName(const std::string& fullName);
    // Makes go a child of parent at its origin, unrotated, unscaled, on parent's layer.
    static void Adopt(OrvelEngine::GameObject* go, OrvelEngine::GameObject* parent);
    static managed::Ref<Points> CameraViewportPoints(OrvelEngine::Camera* cam, float depth, OrvelEngine::Transform* relativeTo,
                                                     const float (&viewport)[4][2]);
};
