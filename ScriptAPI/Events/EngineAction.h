#pragma once
// The engine events' callback delegates: EngineAction<> takes nothing, EngineAction<T0..T3> one to
// four arguments (a managed class by pointer, a value by value). They are the runtime's ordinary
// multicast delegates.
#include <type_traits>

#include "Platform/Managed/Delegate.h"

namespace OrvelEngine::Events
{
// How a callback takes an argument of type T.
template <typename T>
using EventParameter = std::conditional_t<managed::IsManagedClass<T>, T*, T>;
// The type whose compiled code serves T: every managed class shares the code of System.Object.
template <typename T>
using EventSlot = std::conditional_t<managed::IsManagedClass<T>, System::Object, T>;

template <typename... T>
using EngineAction = managed::Delegate<void(EventParameter<T>...)>;
} // namespace OrvelEngine::Events
