// Applying a pass's fixed-function texture stages on the OpenGL ES devices: the shader system resolves each
// stage's texture environment and constant colour with the property sheet into the per-unit records the
// fixed-function path binds.
#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"

void GfxDeviceGLES::ApplyCombinerProgram(TextureCombinersHandle combiner, const Vitrail::PropertySheet* sheet)
{
    TouchState();
    const TextureCombinersGLES* combiners = static_cast<const TextureCombinersGLES*>(combiner.object);
    if (combiners == nullptr)
        return;
    const CombinerStageResolver resolve = GetCombinerStageResolver();
    const int count = combiners->descriptions != nullptr && resolve != nullptr
                          ? std::clamp(combiners->count, 0, int(DeviceStateGLES::kTextureUnitCount))
                          : 0;
    CombinerStageValues stages[DeviceStateGLES::kTextureUnitCount];
    int resolved = 0;
    while (resolved < count && resolve(combiners->descriptions, resolved, sheet, stages[resolved]))
        ++resolved;
    ApplyResolvedCombinerStages(combiner, stages, resolved);
}

void GfxDeviceGLES::ApplyResolvedCombinerStages(TextureCombinersHandle combiner, const CombinerStageValues* stages,
                                                int stageCount)
{
    TouchState();
    if (combiner.object == nullptr)
        return;
    const int count = stages != nullptr ? std::clamp(stageCount, 0, int(DeviceStateGLES::kTextureUnitCount)) : 0;
    TextureStageGLES units[DeviceStateGLES::kTextureUnitCount];
    for (int i = 0; i < count; ++i)
    {
        const CombinerStageValues& stage = stages[i];
        TextureStageGLES& unit = units[i];
        if (stage.hasTexture)
        {
            const Vitrail::TextureStateRecord& record = stage.texture;
            unit.texture = TextureID(record.texture);
            unit.dimension = int(record.flags & Vitrail::TextureStateRecord::kFlagDimensionMask);
            unit.texGen = int(record.flags >> Vitrail::TextureStateRecord::kFlagTexGenShift & 0xFu);
            unit.identityMatrix = (record.flags & Vitrail::TextureStateRecord::kFlagIdentity) != 0;
            memcpy(unit.matrix, record.matrix, sizeof(unit.matrix));
        }
        memcpy(unit.color, stage.color, sizeof(unit.color));
        unit.colorCombiner = int32_t(stage.colorCombiner);
        unit.alphaCombiner = int32_t(stage.alphaCombiner);
    }
    ApplyTextureStages(units, count);
}
