#pragma once
// OrvelEngine.ResourceRequest: an operation whose asset is a resource loaded by path and type.
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
class ResourceRequest : public AsyncOperation
{
    ORVEL_CLASS(ResourceRequest)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Path, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(m_Type, (.Private()), managed::Ref<System::Type>);

    // The resource at the request's path of its type, or null.
    managed::Ref<OrvelEngine::Object> get_asset();
    ORVEL_EXPOSE(get_asset);
};
} // namespace OrvelEngine
