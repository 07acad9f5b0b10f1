#pragma once
// Delegate.Method: the method a delegate calls (the last one of a combined delegate), as one
// reflection object per callee. A delegate bound to a method record gives that method's object;
// one made from a C++ member or function gives an object of its own for that callee (the same
// member gives the same object whatever the target); a lambda's object is its own.
#include <cstddef>

namespace System
{
class Delegate;
namespace Reflection
{
class MethodInfo;
}
} // namespace System

namespace managed
{
System::Reflection::MethodInfo* DelegateMethodOf(System::Delegate* callback);
// How many stand-in records of C++ callees exist (lambdas' records go some time after their closures).
size_t GetDelegateCalleeRecordCount();
// Whether that method is static: static functions and lambdas (they take no target) are.
bool DelegateMethodIsStatic(System::Delegate* callback);
} // namespace managed
