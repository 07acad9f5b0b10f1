#include "ScriptAPI/ResourceRequest.h"

#include "ScriptAPI/Resources.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(ResourceRequest, AsyncOperation, "OrvelEngine.dll", "OrvelEngine", "ResourceRequest")
{
    c.Sealed();
}

managed::Ref<Object> ResourceRequest::get_asset()
{
    return Resources::Load(m_Path, m_Type);
}
} // namespace OrvelEngine
