// Temporary stand-in until the memory manager lands: labels are accepted and ignored.
#include <cstdlib>
#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"

static const char* const kLabelNames[] = {"Default"};
const char* GetMemoryLabelName(MemLabelId label) { return label == 0 ? kLabelNames[0] : "Custom"; }

void* MallocWithLabel(size_t size, size_t align, MemLabelId, uint32_t, const char*, int)
{
    align = align < 16 ? 16 : align;
    return aligned_alloc(align, (size + align - 1) / align * align);
}
void* OperatorNewWithLabel(size_t size, MemLabelId label, bool, size_t align, const char* file, int line)
{
    return MallocWithLabel(size, align, label, 0, file, line);
}
void* ReallocWithLabel(void* ptr, size_t size, size_t, MemLabelId, uint32_t, const char*, int)
{
    return realloc(ptr, size);
}
void FreeWithLabel(void* ptr, MemLabelId) { free(ptr); }
void DeleteWithLabel(void* ptr, MemLabelId) { free(ptr); }
void FreeTempMemory(void* ptr) { free(ptr); }
void InitializeThreadMemory() {}
void CleanupThreadMemory() {}
