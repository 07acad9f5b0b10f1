// Applying a pass's fixed-function texture stages on the OpenGL ES 2.0 device: each stage's texture
// environment and constant colour are resolved with the property sheet into the per-unit records the
// fixed-function path binds.
#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

void GfxDeviceGLES::ApplyCombinerProgram(TextureCombinersHandle combiner, const Vitrail::PropertySheet* sheet)
{
    const TextureCombinersGLES* combiners = static_cast<const TextureCombinersGLES*>(combiner.object);
    if (combiners == nullptr)
        return;
    const Vitrail::TextureStage* stages = static_cast<const Vitrail::TextureStage*>(combiners->descriptions);
    const int count = stages != nullptr ? std::clamp(combiners->count, 0, int(DeviceStateGLES::kTextureUnitCount)) : 0;
    TextureStageGLES units[DeviceStateGLES::kTextureUnitCount];
    for (int i = 0; i < count; ++i)
    {
        const Vitrail::TextureStage& stage = stages[i];
        TextureStageGLES& unit = units[i];
        if (Vitrail::TexEnv* env = Vitrail::GetTextureEnvForDevice(stage, sheet))
        {
            Vitrail::TextureStateRecord record;
            env->PrepareTextureState(stage.textureId, stage.matrixId, sheet, record);
            unit.texture = TextureID(record.texture);
            unit.dimension = int(record.flags & Vitrail::TextureStateRecord::kFlagDimensionMask);
            unit.texGen = int(record.flags >> Vitrail::TextureStateRecord::kFlagTexGenShift & 0xFu);
            unit.identityMatrix = (record.flags & Vitrail::TextureStateRecord::kFlagIdentity) != 0;
            memcpy(unit.matrix, record.matrix, sizeof(unit.matrix));
        }
        const Vitrail::StateColor constant = {stage.constantColor[0], stage.constantColor[1], stage.constantColor[2],
                                              stage.constantColor[3], stage.constantColorId};
        Vitrail::ResolveStateColor(constant, sheet, unit.color);
        unit.colorCombiner = int32_t(stage.colorCombiner);
        unit.alphaCombiner = int32_t(stage.alphaCombiner);
    }
    ApplyTextureStages(units, count);
}
