#pragma once
// The class library: collections with .NET semantics, text encodings, formatting helpers and the
// further standard exceptions, written as script code over the managed runtime.

namespace bcl
{
// Forces the registration of every class of the library (start-up and the metadata writer).
void RegisterClasses();
} // namespace bcl
