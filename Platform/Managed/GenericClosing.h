#pragma once
// Closing generic classes at run time, for a type named in data. A generic class that can be
// closed this way registers a closer with its open definition. Instances over reference types
// share one compiled body (the instance over System.Object): the closed record takes that body's
// layout, fields, methods and instance operations under its own arguments.
#include <vector>

#include "Platform/Managed/ClassRecord.h"

namespace managed
{
using GenericCloser = const ClassRecord* (*)(const std::vector<const ClassRecord*>& arguments);

void RegisterGenericCloser(const ClassRecord* definition, GenericCloser closer);

// Type.MakeGenericType: the closed record, or null when the definition has no closer or its
// closer has no body for these arguments (a value type that was never compiled).
const ClassRecord* MakeGenericClass(const ClassRecord* definition, const std::vector<const ClassRecord*>& arguments);

// The closed record over these arguments that runs sharedBody's code, with the given parent; the
// body itself when the arguments are its own. One record per (body, arguments), made on first use.
const ClassRecord* CloseOverSharedBody(const ClassRecord* sharedBody, const std::vector<const ClassRecord*>& arguments,
                                       const ClassRecord* parent);
} // namespace managed
