#pragma once
// The top of a UI hierarchy: scales its transform so that the UI is laid out in virtual pixels of one
// screen height, answers how many UI units one screen pixel is, and lets a message reach every UI tree.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

enum class PexaRootScaling : int32_t
{
    ScreenClamped = 0,
    FixedHeight = 1,
    FixedHeightB = 2,  // the same as FixedHeight everywhere
};
ORVEL_DECLARE_ENUM(PexaRootScaling);

class PexaRoot : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaRoot)
public:
    using RootList = System::Collections::Generic::List<PexaRoot>;

    ORVEL_DECLARE_STATIC_FIELD_WITH(rootList, (.Private()), managed::Ref<RootList>);
    ORVEL_DECLARE_FIELD(style, PexaRootScaling);
    ORVEL_DECLARE_FIELD(fixedHeight, int32_t);
    ORVEL_DECLARE_FIELD(minHeight, int32_t);
    ORVEL_DECLARE_FIELD(maxHeight, int32_t);
    ORVEL_DECLARE_FIELD_WITH(rootTransform, (.Private()), managed::Ref<OrvelEngine::Transform>);

    void Ctor();
    // Every enabled root, in the order they were enabled.
    ORVEL_DECLARE_STATIC_METHOD(get_allRoots, RootList*());
    ORVEL_DECLARE_METHOD(get_effectiveHeight, int32_t());
    float GetPixelSizeAdjustment(int32_t height);
    ORVEL_EXPOSE_AS(GetPixelSizeAdjustment, float (PexaRoot::*)(int32_t));
    static float GetPixelSizeAdjustment(OrvelEngine::GameObject* go);
    ORVEL_EXPOSE_AS(GetPixelSizeAdjustment, float (*)(OrvelEngine::GameObject*));
    static void BroadcastToAll(System::String* methodName);
    ORVEL_EXPOSE_AS(BroadcastToAll, void (*)(System::String*));
    static void BroadcastToAll(System::String* methodName, System::Object* argument);
    ORVEL_EXPOSE_AS(BroadcastToAll, void (*)(System::String*, System::Object*));
    // Sets the scale to 2 / effective height, so an orthographic size of 1 shows that many units.
    ORVEL_DECLARE_METHOD(UpdateScale, void());

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    static void Broadcast(System::String* methodName, System::Object* argument);
    bool get_fixedStyle() { return style == PexaRootScaling::FixedHeight || style == PexaRootScaling::FixedHeightB; }
};
