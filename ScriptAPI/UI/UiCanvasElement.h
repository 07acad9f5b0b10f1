#pragma once
// What the canvas update registry rebuilds (IUiCanvasElement) and the five passes it runs once per frame, in
// their order (UiCanvasUpdatePhase): three over the layout queue, two over the graphic queue.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/InterfaceCall.h"
#include "ScriptAPI/Transform.h"

namespace OrvelEngine::UI
{
enum class UiCanvasUpdatePhase : int32_t
{
    PreLayout = 0,
    Layout = 1,
    PostLayout = 2,
    PreRender = 3,
    LatePreRender = 4,
};
ORVEL_DECLARE_ENUM(UiCanvasUpdatePhase);
// The pass's name as written above ("PreLayout" ... "LatePreRender"), for logs.
const char* UiCanvasUpdatePhaseName(UiCanvasUpdatePhase phase);

class IUiCanvasElement : public System::Object
{
    ORVEL_CLASS(IUiCanvasElement)
public:
    void Rebuild(UiCanvasUpdatePhase executing) { ORVEL_INTERFACE_CALL(void, Rebuild, executing); }
    ORVEL_EXPOSE(Rebuild);
    managed::Ref<OrvelEngine::Transform> get_transform()
    {
        ORVEL_INTERFACE_CALL(managed::Ref<OrvelEngine::Transform>, get_transform);
    }
    ORVEL_EXPOSE(get_transform);
    bool IsDestroyed() { ORVEL_INTERFACE_CALL(bool, IsDestroyed); }
    ORVEL_EXPOSE(IsDestroyed);
};
} // namespace OrvelEngine::UI
