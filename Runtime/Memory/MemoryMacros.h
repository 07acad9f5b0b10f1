#pragma once
// Labelled allocation entry points. Every allocation of engine code goes through these.
#include <cstddef>
#include <new>
#include <utility>

#include "Runtime/Memory/MemoryLabels.h"

void* MallocWithLabel(size_t size, size_t align, MemLabelId label, uint32_t options, const char* file, int line);
void* OperatorNewWithLabel(size_t size, MemLabelId label, bool ignored, size_t align, const char* file, int line);
void* ReallocWithLabel(void* ptr, size_t size, size_t align, MemLabelId label, uint32_t options, const char* file,
                       int line);
void FreeWithLabel(void* ptr, MemLabelId label);
void DeleteWithLabel(void* ptr, MemLabelId label);
void FreeTempMemory(void* ptr);
void InitializeThreadMemory();
void CleanupThreadMemory();

enum
{
    kDefaultMemoryAlignment = 16
};

#define ORVEL_MALLOC(label, size) MallocWithLabel((size), kDefaultMemoryAlignment, (label), 0, "", __LINE__)
#define ORVEL_MALLOC_ALIGNED(label, size, align) MallocWithLabel((size), (align), (label), 0, "", __LINE__)
#define ORVEL_MALLOC_NULL(label, size) \
    MallocWithLabel((size), kDefaultMemoryAlignment, (label), kAllocateOptionReturnNullOnFailure, "", __LINE__)
#define ORVEL_REALLOC(label, ptr, size) \
    ReallocWithLabel((ptr), (size), kDefaultMemoryAlignment, (label), 0, "", __LINE__)
#define ORVEL_FREE(label, ptr) FreeWithLabel((ptr), (label))

// Objects in labelled memory: ORVEL_NEW(Type, label)(constructor arguments), ORVEL_DELETE(ptr, label).
#define ORVEL_NEW(type, label) \
    new (OperatorNewWithLabel(sizeof(type), (label), true, alignof(type) > 16 ? alignof(type) : 16, "", __LINE__)) type
#define ORVEL_NEW_ALIGNED(type, label, align) \
    new (OperatorNewWithLabel(sizeof(type), (label), true, (align), "", __LINE__)) type

template <typename T>
inline void DeleteObjectWithLabel(T* object, MemLabelId label)
{
    if (object == nullptr)
        return;
    object->~T();
    DeleteWithLabel(const_cast<void*>(static_cast<const volatile void*>(object)), label);
}
#define ORVEL_DELETE(ptr, label) DeleteObjectWithLabel((ptr), (label))
