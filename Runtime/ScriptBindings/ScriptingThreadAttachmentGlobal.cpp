// The process-wide attachment table over the runtime's own attach and detach.
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ForeignThreadSlots.h"
#include "Runtime/ScriptBindings/ScriptingThreadAttachment.h"

namespace
{
ScriptingThreadAttachments& GlobalAttachments()
{
    static ScriptingThreadAttachments table(&ScriptingThreadAttach, &ScriptingThreadDetach);
    return table;
}
} // namespace

void* AttachScriptingThread(ScriptingDomainPtr domain)
{
    return GlobalAttachments().Attach(domain);
}

bool DetachScriptingThread()
{
    return GlobalAttachments().Detach();
}

void AttachIfNotMainThread(void** handle, ScriptingDomainPtr domain)
{
    *handle = Thread::CurrentThreadIsMainThread() ? nullptr : AttachScriptingThread(domain);
}

namespace
{
[[maybe_unused]] const bool s_ForeignThreadSlotsFilled = [] {
    ForeignThreadSlots& slots = GetForeignThreadSlots();
    slots.attachIfNotMainThread = &AttachIfNotMainThread;
    slots.detach = &DetachScriptingThread;
    return true;
}();
} // namespace
