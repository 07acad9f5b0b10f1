#include "Runtime/GfxDevice/PropertySheetAccess.h"

#include <cstring>

#include "Runtime/Math/Vector4.h"

using Vitrail::PropertySource;

namespace
{
const float kZeroFloats[4] = {0, 0, 0, 0};
const Vector4f kZeroVector = {0, 0, 0, 0};
const float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const uint64_t kZeroBuffer = 0;

const float* MissingFloat(const Vitrail::PropertySheet*, int, PropertySource& source)
{
    source = Vitrail::kPropertySourceMissing;
    return kZeroFloats;
}

const Vector4f* MissingVector(const Vitrail::PropertySheet*, int, PropertySource& source)
{
    source = Vitrail::kPropertySourceMissing;
    return &kZeroVector;
}

const float* MissingMatrix(const Vitrail::PropertySheet*, int, int wantedCount, int& count, PropertySource& source)
{
    source = Vitrail::kPropertySourceMissing;
    count = wantedCount < 0 ? 0 : wantedCount > 16 ? 16 : wantedCount;
    return kIdentityMatrix;
}

const uint64_t* MissingBuffer(const Vitrail::PropertySheet*, int, PropertySource& source)
{
    source = Vitrail::kPropertySourceMissing;
    return &kZeroBuffer;
}

const Vitrail::TexEnv* MissingTexture(const Vitrail::PropertySheet*, int textureId, int,
                                      Vitrail::TextureStateRecord& out, PropertySource& source)
{
    std::memset(&out, 0, sizeof(out));
    out.propertyId = textureId;
    out.flags = Vitrail::TextureStateRecord::kFlagIdentity;
    std::memcpy(out.matrix, kIdentityMatrix, sizeof(out.matrix));
    source = Vitrail::kPropertySourceMissing;
    return nullptr;
}

void MissingEnvironmentTexture(const Vitrail::TexEnv*, int textureId, Vitrail::TextureStateRecord& out)
{
    std::memset(&out, 0, sizeof(out));
    out.propertyId = textureId;
    out.flags = Vitrail::TextureStateRecord::kFlagIdentity;
}

const PropertySheetLookups kMissingLookups = {&MissingFloat, &MissingVector, &MissingMatrix, &MissingBuffer,
                                              &MissingTexture, &MissingEnvironmentTexture};
// Filled from static initialisers and read at draw time on the main thread.
const PropertySheetLookups* gLookups = nullptr;
CombinerStageResolver gCombinerStageResolver = nullptr;
} // namespace

void SetPropertySheetLookups(const PropertySheetLookups* lookups) { gLookups = lookups; }
const PropertySheetLookups& GetPropertySheetLookups() { return gLookups != nullptr ? *gLookups : kMissingLookups; }
void SetCombinerStageResolver(CombinerStageResolver resolver) { gCombinerStageResolver = resolver; }
CombinerStageResolver GetCombinerStageResolver() { return gCombinerStageResolver; }
