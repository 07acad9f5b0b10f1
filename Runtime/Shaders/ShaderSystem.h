#pragma once
// The shader system's process-wide state: the global property sheet, the six default texture environments
// (one per texture dimension), the global maximum LOD, and access to the device's built-in values.
namespace Vitrail
{
class PropertySheet;
class TexEnv;

// Once per process (a plain flag guards it): the maximum LOD, the global sheet and the default environments.
void InitializeShaderSystem();
// At shutdown: releases the global sheet, frees the default environments, runs the cleanup hook and empties
// the parser's shader name and state stack.
void CleanupShaderSystem();
// The cleanup half of the shader system's start-up pair: the property-name table, the tag registry (ids
// restart at 0) and the keyword registry.
void ShaderSystemCleanupHook();

namespace ShaderSystemState
{
// Read by every pass apply: kept where the accessor below reads it in line.
extern PropertySheet* g_GlobalProperties;
} // namespace ShaderSystemState
// Null before InitializeShaderSystem.
inline PropertySheet* GetGlobalProperties() { return ShaderSystemState::g_GlobalProperties; }
// The default environment of a dimension 0..5 (another value answers the 2D one); initialises the system
// when needed.
TexEnv& GetDefaultTexEnv(int dimension);
int GetGlobalMaximumLOD();
void SetGlobalMaximumLOD(int lod);

// The device's built-in texture environment, vector or matrix at an index (a built-in id without its top two
// bits); null when no device exists or the index lies outside that table.
TexEnv* GetBuiltinTexEnv(int index);
float* GetBuiltinVector(int index);
const float* GetBuiltinMatrix(int index);
} // namespace Vitrail
