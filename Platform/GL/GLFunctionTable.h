#pragma once
// One context's entry points (inside the layer): the pointers resolved for it, and the table callers use,
// which holds the same pointers or, while call counting is on, the counting functions.
#include "Platform/GL/GLExtensionList.h"
#include "Platform/GL/GLFunctions.h"

class GLFunctionTable
{
public:
    // Resolves the entry points for an API (2 or 3) and the context's extensions. The context must be
    // current on the calling thread.
    GLFunctionTable(int api, const GLExtensionList& extensions);
    ~GLFunctionTable();
    GLFunctionTable(const GLFunctionTable&) = delete;
    GLFunctionTable& operator=(const GLFunctionTable&) = delete;

    const GLFunctions& GetFunctions() const { return m_Functions; }
    // The driver's (or the layer's) function behind a slot; null when the context lacks it.
    GLProc GetResolved(size_t index) const { return m_Resolved[index]; }
    // What callers find in a slot: the resolved function, its counting function, or null.
    GLProc GetSlot(size_t index) const;
    const GLExtensionList& GetExtensions() const { return m_Extensions; }

    // Points the slots at the resolved functions or at the counting functions.
    void Install(bool counting);

private:
    GLFunctions m_Functions;
    GLProc m_Resolved[kGLFunctionCount];
    GLExtensionList m_Extensions;
};

// Makes a table the calling thread's (null when no context is current). Called by GLContext.
void SetCurrentGLFunctionTable(const GLFunctionTable* table);
