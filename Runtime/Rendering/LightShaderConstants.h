#pragma once
// The device's built-in values that light set-up writes, found by name once: the light vectors, the harmonics,
// the four vertex lights and the light matrix; and the global "_LightTexture0" property.
#include "Runtime/Math/Matrix4x4.h"

enum LightConstant
{
    kLightConstWorldSpaceLightPos0,
    kLightConstLightColor0,
    kLightConstSHAr,
    kLightConstSHAg,
    kLightConstSHAb,
    kLightConstSHBr,
    kLightConstSHBg,
    kLightConstSHBb,
    kLightConstSHC,
    kLightConst4LightPosX0,
    kLightConst4LightPosY0,
    kLightConst4LightPosZ0,
    kLightConst4LightAtten0,
    // "orvel_LightColor0": the first of the four vertex light colours.
    kLightConstVertexLightColor0,
    kLightConstCount
};

// The four floats of a built-in vector; null without a device.
float* LightConstantVector(LightConstant which);
void SetLightConstant(LightConstant which, float x, float y, float z, float w);
void SetLightMatrixConstant(const Matrix4x4f& matrix);
// The property id of "_LightTexture0".
int LightTexturePropertyID();
