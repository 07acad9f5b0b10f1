#pragma once
// The device writes a pass's property values (the packed program values, the fixed-function texture stages),
// but property sheets and texture environments belong to the shader system above it. The device reads them
// only through these slots, which the shader system fills from static initialisers of its lookup and pass code.
// Unset, every value is missing: zeros, identity matrices, a texture state without a texture, no stages.
#include <cstdint>

#include "Runtime/GfxDevice/TextureStateRecord.h"

struct Vector4f;

namespace Vitrail
{
class PropertySheet;
class TexEnv;

// Where a lookup found its value.
enum PropertySource : uint32_t
{
    kPropertySourceSheet = 0,
    kPropertySourceGlobal = 1,
    kPropertySourceBuiltin = 2,
    kPropertySourceUnset = 3,
    kPropertySourceMissing = 4,
};
} // namespace Vitrail

// The lookups of a sheet (null for the global sheet alone): never null values, the source says where they came
// from.
struct PropertySheetLookups
{
    const float* (*findFloat)(const Vitrail::PropertySheet* sheet, int id, Vitrail::PropertySource& source);
    const Vector4f* (*findVector)(const Vitrail::PropertySheet* sheet, int id, Vitrail::PropertySource& source);
    const float* (*findMatrix)(const Vitrail::PropertySheet* sheet, int id, int wantedCount, int& count,
                               Vitrail::PropertySource& source);
    const uint64_t* (*findBuffer)(const Vitrail::PropertySheet* sheet, int id, Vitrail::PropertySource& source);
    // The texture state of a texture property for a program's declared dimension, with the environment's own
    // matrix; answers the environment it came from (null when the texture was missing).
    const Vitrail::TexEnv* (*prepareTextureState)(const Vitrail::PropertySheet* sheet, int textureId, int dimension,
                                                  Vitrail::TextureStateRecord& out, Vitrail::PropertySource& source);
    // The texture binding (texture, property id, mip bias, flags) of a given environment as it stands now: a
    // display list refreshes its recorded texture from the environment the recording found.
    void (*prepareEnvironmentTexture)(const Vitrail::TexEnv* env, int textureId, Vitrail::TextureStateRecord& out);
};
// Null restores the missing answers.
void SetPropertySheetLookups(const PropertySheetLookups* lookups);
const PropertySheetLookups& GetPropertySheetLookups();

// One fixed-function texture stage of a combiner object resolved with a sheet.
struct CombinerStageValues
{
    bool hasTexture = false;
    Vitrail::TextureStateRecord texture = {};
    float color[4] = {0, 0, 0, 0};
    uint32_t colorCombiner = 0, alphaCombiner = 0;
};
// Resolves stage index of the stage descriptions a combiner object was created with; false when it cannot.
typedef bool (*CombinerStageResolver)(const void* stages, int index, const Vitrail::PropertySheet* sheet,
                                      CombinerStageValues& out);
// Null: no stage resolves, so a combiner applies no stages.
void SetCombinerStageResolver(CombinerStageResolver resolver);
CombinerStageResolver GetCombinerStageResolver();
