#pragma once
// The sample's config tables: built once at start from the bundle's resources, with one log line
// saying what was read (or why the build failed).
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"

class SampleConfig : public System::Object
{
    ORVEL_CLASS(SampleConfig)
public:
    static void LoadTables();
    ORVEL_EXPOSE(LoadTables);
};
