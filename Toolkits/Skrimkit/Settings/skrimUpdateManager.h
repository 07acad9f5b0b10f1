#pragma once
// Commits the text meshes whose setters queued them, once per frame and before the toolkit camera renders.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace Skrimkit
{
class skrimTextMesh;

class skrimUpdateManager : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUpdateManager)
public:
    ORVEL_DECLARE_FIELD_WITH(queue, (.NotSerialized().Private()),
                             managed::Ref<System::Collections::Generic::List<skrimTextMesh>>);
    ORVEL_DECLARE_STATIC_FIELD(instance, managed::Ref<skrimUpdateManager>);

    void Ctor();

    ORVEL_DECLARE_STATIC_METHOD(get_Instance, managed::Ref<skrimUpdateManager>());
    ORVEL_DECLARE_STATIC_METHOD(QueueCommit, void(skrimTextMesh* textMesh));
    ORVEL_DECLARE_STATIC_METHOD(FlushQueues, void());
    ORVEL_DECLARE_METHOD(Flush, void());
    ORVEL_DECLARE_METHOD(Start, managed::Enumerator());
    ORVEL_DECLARE_METHOD(LateUpdate, void());
    // The number of text meshes waiting for a commit.
    int32_t QueuedCount();
};
} // namespace Skrimkit
