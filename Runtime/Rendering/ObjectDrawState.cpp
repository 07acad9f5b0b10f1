#include "Runtime/Rendering/ObjectDrawState.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Matrix4x4.h"

void ApplyObjectMatrix(const Matrix4x4f& matrix, int32_t transformType)
{
    GetGfxDevice().SetObjectMatrixAndKind(matrix.GetPtr(), transformType);
}
