#pragma once
// OrvelEngine.Resources: assets of the game's resources folders by path (any letter case), the
// engine's built-in assets by name, and unloading.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
class Resources : public System::Object
{
    ORVEL_CLASS(Resources)
public:
    // Every loaded object of the type, hidden ones included.
    ORVEL_DECLARE_STATIC_METHOD(FindObjectsOfTypeAll, managed::Ref<System::Array>(System::Type* type));
    // The first resource at the path of the type (a component of it on a game object there), or null;
    // a null type raises.
    static managed::Ref<OrvelEngine::Object> Load(System::String* path, System::Type* systemTypeInstance);
    ORVEL_EXPOSE_AS(Load, managed::Ref<OrvelEngine::Object> (*)(System::String*, System::Type*));
    static managed::Ref<OrvelEngine::Object> Load(System::String* path) { return Load(path, managed::TypeOfClass<OrvelEngine::Object>()); }
    ORVEL_EXPOSE_AS(Load, managed::Ref<OrvelEngine::Object> (*)(System::String*));
    template <typename T>
    static managed::Ref<T> Load(System::String* path)
    {
        managed::Ref<OrvelEngine::Object> found = Load(path, managed::TypeOfClass<T>());
        return managed::As<T>(found);
    }
    // An empty path raises ArgumentException "Invalid path".
    ORVEL_DECLARE_STATIC_METHOD(GetBuiltinResource, managed::Ref<OrvelEngine::Object>(System::Type* type, System::String* path));
    // A null or destroyed object: nothing.
    ORVEL_DECLARE_STATIC_METHOD(UnloadAsset, void(OrvelEngine::Object* assetToUnload));
    // Yield it to wait until the unused assets are gone.
    ORVEL_DECLARE_STATIC_METHOD(UnloadUnusedAssets, managed::Ref<AsyncOperation>());
};
} // namespace OrvelEngine
