#pragma once
// OrvelEngine.Matrix4x4: sixteen floats stored column by column as the engine's Matrix4x4f (first digit is the row).
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
struct Matrix4x4
{
    ORVEL_STRUCT(Matrix4x4)
    ORVEL_DECLARE_FIELD(m00, float);
    ORVEL_DECLARE_FIELD(m10, float);
    ORVEL_DECLARE_FIELD(m20, float);
    ORVEL_DECLARE_FIELD(m30, float);
    ORVEL_DECLARE_FIELD(m01, float);
    ORVEL_DECLARE_FIELD(m11, float);
    ORVEL_DECLARE_FIELD(m21, float);
    ORVEL_DECLARE_FIELD(m31, float);
    ORVEL_DECLARE_FIELD(m02, float);
    ORVEL_DECLARE_FIELD(m12, float);
    ORVEL_DECLARE_FIELD(m22, float);
    ORVEL_DECLARE_FIELD(m32, float);
    ORVEL_DECLARE_FIELD(m03, float);
    ORVEL_DECLARE_FIELD(m13, float);
    ORVEL_DECLARE_FIELD(m23, float);
    ORVEL_DECLARE_FIELD(m33, float);
};
} // namespace OrvelEngine
