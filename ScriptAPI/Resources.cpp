#include "ScriptAPI/Resources.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Resources, System::Object, "OrvelEngine.dll", "OrvelEngine", "Resources")
{
    c.Sealed();
}

Ref<System::Array> Resources::FindObjectsOfTypeAll(System::Type* type)
{
    return ORVEL_ICALL(Ref<System::Array> (*)(System::Type*), "OrvelEngine.Resources::FindObjectsOfTypeAll(System.Type)")(
        type);
}

Ref<OrvelEngine::Object> Resources::Load(System::String* path, System::Type* systemTypeInstance)
{
    return ORVEL_ICALL(OrvelEngine::Object* (*)(System::String*, System::Type*),
                       "OrvelEngine.Resources::Load(System.String,System.Type)")(path, systemTypeInstance);
}

Ref<OrvelEngine::Object> Resources::GetBuiltinResource(System::Type* type, System::String* path)
{
    return ORVEL_ICALL(OrvelEngine::Object* (*)(System::Type*, System::String*),
                       "OrvelEngine.Resources::GetBuiltinResource(System.Type,System.String)")(type, path);
}

void Resources::UnloadAsset(OrvelEngine::Object* assetToUnload)
{
    ORVEL_ICALL(void (*)(OrvelEngine::Object*), "OrvelEngine.Resources::UnloadAsset(OrvelEngine.Object)")(assetToUnload);
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets()
{
    // The engine answers with an object of the script class AsyncOperation.
    Ref<System::Object> operation =
        ORVEL_ICALL(Ref<System::Object> (*)(), "OrvelEngine.Resources::UnloadUnusedAssets()")();
    return managed::As<AsyncOperation>(operation);
}
} // namespace OrvelEngine
