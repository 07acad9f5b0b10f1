#pragma once
// OrvelEngine.AsyncOperation: what a script waits on while the engine loads. Its first field is the native
// operation, on which the object holds one reference; the finalizer gives that reference back.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
class AsyncOperation : public System::Object
{
    ORVEL_CLASS(AsyncOperation)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);

    void InternalDestroy();
    ORVEL_EXPOSE(InternalDestroy);
    void Finalize();
};
} // namespace OrvelEngine
