#include "Platform/GL/GLFunctions.h"

#include <EGL/egl.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "Platform/GL/GLFunctionTable.h"
#include "Platform/GL/GLLog.h"

namespace
{
constinit thread_local const GLFunctionTable* t_CurrentTable = nullptr;

const char* const kGLFunctionNames[] = {
#define ORVEL_GL_FUNCTION_NAME(type, name, ...) #name,
    ORVEL_GL_ES20_FUNCTIONS(ORVEL_GL_FUNCTION_NAME)
    ORVEL_GL_ES30_FUNCTIONS(ORVEL_GL_FUNCTION_NAME)
    ORVEL_GL_EXTENSION_FUNCTIONS(ORVEL_GL_FUNCTION_NAME)
#undef ORVEL_GL_FUNCTION_NAME
};
static_assert(sizeof(kGLFunctionNames) / sizeof(kGLFunctionNames[0]) == kGLFunctionCount);

std::atomic<uint64_t> gCallCounts[kGLFunctionCount];
std::atomic<bool> gReportedWithoutContext[kGLFunctionCount];

// Every live table, so that switching call counting reaches them all.
std::mutex gTablesMutex;
std::vector<GLFunctionTable*> gTables;
bool gCounting = false;
std::atomic<bool> gCountingFlag{false};

// The context check: off, on by SetGLContextCheck, or on from the environment (ORVEL_GL_CONTEXT_CHECK=1).
std::atomic<int> gContextCheck{-1};
std::atomic<uint64_t> gContextCheckFailures{0};

bool ContextCheckOn()
{
    int state = gContextCheck.load(std::memory_order_relaxed);
    if (state < 0)
    {
        const char* value = getenv("ORVEL_GL_CONTEXT_CHECK");
        state = value != nullptr && strcmp(value, "1") == 0 ? 1 : 0;
        int unset = -1;
        gContextCheck.compare_exchange_strong(unset, state, std::memory_order_relaxed);
        state = gContextCheck.load(std::memory_order_relaxed);
    }
    return state == 1;
}

void ReportCallWithoutContext(size_t index)
{
    if (ContextCheckOn())
    {
        // A thread that does not hold the context calls into it: under the check each call counts.
        gContextCheckFailures.fetch_add(1, std::memory_order_relaxed);
        if (!gReportedWithoutContext[index].exchange(true, std::memory_order_relaxed))
            GLLog("OpenGL ES context check: %s was called on a thread that holds no current context",
                  kGLFunctionNames[index]);
        return;
    }
    if (!gReportedWithoutContext[index].exchange(true, std::memory_order_relaxed))
        GLLog("OpenGL ES function %s was called without a current context; the call is ignored",
              kGLFunctionNames[index]);
}

template <size_t Index, typename Function>
struct GLThunk;

template <size_t Index, typename Result, typename... Arguments>
struct GLThunk<Index, Result (*)(Arguments...)>
{
    static Result WithoutContext(Arguments...)
    {
        ReportCallWithoutContext(Index);
        return Result();
    }

    static Result Counting(Arguments... arguments)
    {
        gCallCounts[Index].fetch_add(1, std::memory_order_relaxed);
        const GLFunctionTable* table = t_CurrentTable;
        GLProc resolved = table != nullptr ? table->GetResolved(Index) : nullptr;
        if (resolved == nullptr)
            return WithoutContext(arguments...);
        return reinterpret_cast<Result (*)(Arguments...)>(resolved)(arguments...);
    }
};

// The table GetGL() answers on a thread without a current context.
constinit const GLFunctions kWithoutContext = {
#define ORVEL_GL_WITHOUT_CONTEXT(type, name, ...) .name = &GLThunk<kGLFunction_##name, type>::WithoutContext,
    ORVEL_GL_ES20_FUNCTIONS(ORVEL_GL_WITHOUT_CONTEXT)
    ORVEL_GL_ES30_FUNCTIONS(ORVEL_GL_WITHOUT_CONTEXT)
    ORVEL_GL_EXTENSION_FUNCTIONS(ORVEL_GL_WITHOUT_CONTEXT)
#undef ORVEL_GL_WITHOUT_CONTEXT
};

// glGetString of a context with hidden extensions: its own extension string instead of the driver's.
const GLubyte* GetStringOfFilteredContext(GLenum name)
{
    const GLFunctionTable* table = t_CurrentTable;
    if (name == GL_EXTENSIONS && table != nullptr)
        return reinterpret_cast<const GLubyte*>(table->GetExtensions().GetString().c_str());
    return ::glGetString(name);
}

GLProc ResolveByName(const char* name) { return reinterpret_cast<GLProc>(eglGetProcAddress(name)); }

// Names sorted for lookup, with their slot numbers.
const std::vector<std::pair<const char*, size_t>>& SortedNames()
{
    static const std::vector<std::pair<const char*, size_t>> sorted = [] {
        std::vector<std::pair<const char*, size_t>> names;
        names.reserve(kGLFunctionCount);
        for (size_t index = 0; index < kGLFunctionCount; ++index)
            names.emplace_back(kGLFunctionNames[index], index);
        std::sort(names.begin(), names.end(),
                  [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
        return names;
    }();
    return sorted;
}
} // namespace

constinit thread_local const GLFunctions* GLCurrentFunctions::t_Functions = &kWithoutContext;

GLFunctionTable::GLFunctionTable(int api, const GLExtensionList& extensions)
    : m_Functions(), m_Resolved(), m_Extensions(extensions)
{
#define ORVEL_GL_BIND_DIRECTLY(type, name) m_Resolved[kGLFunction_##name] = reinterpret_cast<GLProc>(&::name);
    ORVEL_GL_ES20_FUNCTIONS(ORVEL_GL_BIND_DIRECTLY)
#undef ORVEL_GL_BIND_DIRECTLY
    if (api >= 3)
    {
#define ORVEL_GL_RESOLVE_CORE(type, name) m_Resolved[kGLFunction_##name] = ResolveByName(#name);
        ORVEL_GL_ES30_FUNCTIONS(ORVEL_GL_RESOLVE_CORE)
#undef ORVEL_GL_RESOLVE_CORE
    }
#define ORVEL_GL_RESOLVE_EXTENSION(type, name, owners)                                                       \
    if (m_Extensions.HasAnyOf(owners))                                                                       \
        m_Resolved[kGLFunction_##name] = ResolveByName(#name);
    ORVEL_GL_EXTENSION_FUNCTIONS(ORVEL_GL_RESOLVE_EXTENSION)
#undef ORVEL_GL_RESOLVE_EXTENSION
    if (m_Extensions.IsFiltered())
        m_Resolved[kGLFunction_glGetString] = reinterpret_cast<GLProc>(&GetStringOfFilteredContext);

    std::lock_guard<std::mutex> lock(gTablesMutex);
    Install(gCounting);
    gTables.push_back(this);
}

GLFunctionTable::~GLFunctionTable()
{
    std::lock_guard<std::mutex> lock(gTablesMutex);
    gTables.erase(std::remove(gTables.begin(), gTables.end(), this), gTables.end());
}

void GLFunctionTable::Install(bool counting)
{
#define ORVEL_GL_INSTALL(type, name, ...)                                                                    \
    {                                                                                                        \
        const GLProc resolved = m_Resolved[kGLFunction_##name];                                              \
        m_Functions.name = resolved == nullptr ? nullptr                                                     \
                           : counting          ? &GLThunk<kGLFunction_##name, type>::Counting                \
                                               : reinterpret_cast<type>(resolved);                           \
    }
    ORVEL_GL_ES20_FUNCTIONS(ORVEL_GL_INSTALL)
    ORVEL_GL_ES30_FUNCTIONS(ORVEL_GL_INSTALL)
    ORVEL_GL_EXTENSION_FUNCTIONS(ORVEL_GL_INSTALL)
#undef ORVEL_GL_INSTALL
}

GLProc GLFunctionTable::GetSlot(size_t index) const
{
    switch (index)
    {
#define ORVEL_GL_SLOT(type, name, ...)                                                                       \
    case kGLFunction_##name:                                                                                 \
        return reinterpret_cast<GLProc>(m_Functions.name);
        ORVEL_GL_ES20_FUNCTIONS(ORVEL_GL_SLOT)
        ORVEL_GL_ES30_FUNCTIONS(ORVEL_GL_SLOT)
        ORVEL_GL_EXTENSION_FUNCTIONS(ORVEL_GL_SLOT)
#undef ORVEL_GL_SLOT
    default:
        return nullptr;
    }
}

void SetCurrentGLFunctionTable(const GLFunctionTable* table)
{
    t_CurrentTable = table;
    GLCurrentFunctions::t_Functions = table != nullptr ? &table->GetFunctions() : &kWithoutContext;
}

void SetGLContextCheck(bool on) { gContextCheck.store(on ? 1 : 0, std::memory_order_relaxed); }
bool IsGLContextCheckOn() { return ContextCheckOn(); }
uint64_t GetGLContextCheckFailures() { return gContextCheckFailures.load(std::memory_order_relaxed); }


size_t FindGLFunctionIndex(const char* name)
{
    if (name == nullptr)
        return kGLFunctionCount;
    const auto& names = SortedNames();
    auto found = std::lower_bound(names.begin(), names.end(), name,
                                  [](const auto& entry, const char* key) { return std::strcmp(entry.first, key) < 0; });
    if (found == names.end() || std::strcmp(found->first, name) != 0)
        return kGLFunctionCount;
    return found->second;
}

const char* GetGLFunctionName(size_t index) { return index < kGLFunctionCount ? kGLFunctionNames[index] : nullptr; }

GLProc LookupGLEntryPoint(const char* name)
{
    const size_t index = FindGLFunctionIndex(name);
    const GLFunctionTable* table = t_CurrentTable;
    if (index == kGLFunctionCount || table == nullptr)
        return nullptr;
    return table->GetSlot(index);
}

void SetGLCallCounting(bool enabled)
{
    std::lock_guard<std::mutex> lock(gTablesMutex);
    if (gCounting == enabled)
        return;
    gCounting = enabled;
    gCountingFlag.store(enabled, std::memory_order_relaxed);
    for (GLFunctionTable* table : gTables)
        table->Install(enabled);
}

bool IsGLCallCounting() { return gCountingFlag.load(std::memory_order_relaxed); }

void ResetGLCallCounts()
{
    for (std::atomic<uint64_t>& count : gCallCounts)
        count.store(0, std::memory_order_relaxed);
}

uint64_t GetGLCallCount(const char* name)
{
    const size_t index = FindGLFunctionIndex(name);
    return index == kGLFunctionCount ? 0 : gCallCounts[index].load(std::memory_order_relaxed);
}
