#pragma once
// The base of every managed object. Its header is exactly two pointer-sized words: the class
// record and the lock word. The lock word holds the intrusive strong count (upper bits) and a
// few runtime flags (low byte). Managed objects are not C++-polymorphic: dispatch goes through
// the class record, so no hidden pointer precedes the header.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Platform/Managed/Ref.h"

namespace managed
{
struct ClassRecord;
template <typename T>
class ClassBuilder;

constexpr size_t kObjectHeaderSize = 2 * sizeof(void*);

// Flags in the low byte of the lock word.
enum LockWordFlags : uintptr_t
{
    kLockFlagHasMonitor = 0x1,
    kLockFlagHasWeak = 0x2,
    kLockFlagFinalized = 0x4,
    kLockFlagTracked = 0x8,    // listed for the collector (the class can hold references)
    kLockFlagImmortal = 0x10,  // literals and type objects: never freed
    kLockFlagQueued = 0x20,    // waiting in the main-thread finalization queue
    kLockFlagCandidate = 0x40, // a candidate root of the next cycle search
};
static_assert(kLockFlagTracked == kRefFlagTracked && kLockFlagCandidate == kRefFlagCandidate);
constexpr unsigned kLockCountShift = 8;
constexpr uintptr_t kLockCountOne = uintptr_t(1) << kLockCountShift;
static_assert(kLockCountOne == kRefCountOne);
constexpr uintptr_t kLockFlagMask = kLockCountOne - 1;
} // namespace managed

namespace System
{
class String;

class Object
{
public:
    // The allocator writes the header before construction; the constructor leaves it alone.
    Object() {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    using OrvelSelf = Object;
    static const managed::ClassRecord* Class();
    static void OrvelDeclare(managed::ClassBuilder<Object>& c);
    void Ctor() {}  // System.Object's constructor

    const managed::ClassRecord* GetClass() const { return m_Class; }

    // Intrusive strong count. Retain never fails; Release frees (or finalizes) at zero.
    void Retain() const { managed::RetainObject(this); }
    void Release() const { managed::ReleaseObject(this); }
    uintptr_t GetRefCount() const { return LockWord().load(std::memory_order_relaxed) >> managed::kLockCountShift; }
    std::atomic_ref<uintptr_t> LockWord() const { return std::atomic_ref<uintptr_t>(m_LockWord); }

    // Virtual members of System.Object, dispatched through the class record.
    bool Equals(Object* other);
    int32_t GetHashCode();
    managed::Ref<String> ToString();

    // The runtime's own fields; script code does not touch them.
    const managed::ClassRecord* m_Class;
    mutable uintptr_t m_LockWord;
};
static_assert(sizeof(Object) == managed::kObjectHeaderSize, "the managed object header is two words");
} // namespace System
