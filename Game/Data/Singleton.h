#pragma once
// Singleton<T>: the base of the game's plain managers and models (class TableManager : public
// Singleton<TableManager>). One instance per type, made on first use of Instance with T's
// parameterless constructor, kept for the rest of the process. Creation is one-time type
// initialisation: racing first reads from several threads make one object, and a constructor
// that raises makes this and every later access raise TypeInitializationException with that
// error inside (the failure is remembered, never retried).
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "Platform/Bcl/Exceptions.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Threads.h"

const managed::ClassRecord* SingletonDefinition();

template <typename T>
class Singleton : public System::Object
{
public:
    using OrvelSelf = Singleton;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<Singleton, System::Object>(
            slot, SingletonDefinition(), [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; },
            &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<Singleton>& c)
    {
        c.Abstract();
        c.StaticField("instance", &s_Instance).Private();
        c.StaticField("initialisationError", &s_Failure).Private();
        c.template Method<&Singleton::get_Instance>("get_Instance");
    }

    // Never null; see above for the errors.
    static T* get_Instance()
    {
        if (T* ready = s_Ready.load(std::memory_order_acquire))
            return ready;
        return Initialise();
    }

    void Ctor() {}

private:
    static T* Initialise()
    {
        // A constructor that reads its own Instance sees null, as a recursive type
        // initialisation does.
        if (s_Initialising.load(std::memory_order_acquire) == std::this_thread::get_id())
            return nullptr;
        std::lock_guard<managed::RuntimeMutex> lock(s_Gate);
        if (T* ready = s_Ready.load(std::memory_order_acquire))
            return ready;
        if (s_Failure == nullptr)
        {
            s_Initialising.store(std::this_thread::get_id(), std::memory_order_release);
            try
            {
                managed::Ref<T> made = managed::New<T>();
                s_Instance = made;
                s_Ready.store(made.Get(), std::memory_order_release);
            }
            catch (const managed::ManagedException& error)
            {
                s_Failure = error.Object();
            }
            s_Initialising.store(std::thread::id(), std::memory_order_release);
            if (T* ready = s_Ready.load(std::memory_order_acquire))
                return ready;
        }
        const std::string name = managed::ClassOf<T>()->fullName;
        bcl::RaiseTypeInitialization(name.c_str(), s_Failure);
    }

    static inline managed::Ref<T> s_Instance;                // the one instance, for the collector
    static inline managed::Ref<System::Exception> s_Failure;  // what the constructor raised
    static inline std::atomic<T*> s_Ready{nullptr};
    static inline std::atomic<std::thread::id> s_Initialising{};
    static inline managed::RuntimeMutex s_Gate;
};
