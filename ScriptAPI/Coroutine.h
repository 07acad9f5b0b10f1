#pragma once
// OrvelEngine.Coroutine: a running coroutine as the engine hands it to scripts (yield it to wait for
// the coroutine's end, or stop it). Its first field is the engine's record, which the object claims;
// the claim is given back on the main thread when the object dies.
#include "ScriptAPI/YieldInstruction.h"

namespace OrvelEngine
{
class Coroutine : public YieldInstruction
{
    ORVEL_CLASS(Coroutine)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);

    void ReleaseCoroutine();
    ORVEL_EXPOSE(ReleaseCoroutine);
    void Finalize();
};
} // namespace OrvelEngine
