#include "Runtime/Rendering/LightShaderConstants.h"

#include <cstring>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

namespace
{
const char* const kLightConstantNames[kLightConstCount] = {
    "_WorldSpaceLightPos0", "_LightColor0",      "orvel_SHAr",        "orvel_SHAg",         "orvel_SHAb",
    "orvel_SHBr",           "orvel_SHBg",        "orvel_SHBb",        "orvel_SHC",          "orvel_4LightPosX0",
    "orvel_4LightPosY0",    "orvel_4LightPosZ0", "orvel_4LightAtten0", "orvel_LightColor0",
};

int LightConstantIndex(LightConstant which)
{
    static int s_Indices[kLightConstCount];
    static bool s_Found = false;
    if (!s_Found)
    {
        // Before the tables exist nothing is found, and the search runs again next time.
        s_Found = true;
        for (int i = 0; i < kLightConstCount; ++i)
        {
            s_Indices[i] = -1;
            s_Found = BuiltinShaderParams::FindVector(kLightConstantNames[i], s_Indices[i]) && s_Found;
        }
    }
    return s_Indices[which];
}
} // namespace

float* LightConstantVector(LightConstant which)
{
    const int index = LightConstantIndex(which);
    if (!IsGfxDeviceCreated() || index < 0 || index >= kBuiltinVectorCount)
        return nullptr;
    return GetGfxDevice().GetBuiltinValues().vectors[index];
}

void SetLightConstant(LightConstant which, float x, float y, float z, float w)
{
    if (float* v = LightConstantVector(which))
    {
        v[0] = x;
        v[1] = y;
        v[2] = z;
        v[3] = w;
    }
}

void SetLightMatrixConstant(const Matrix4x4f& matrix)
{
    static int s_Index = -1;
    if (s_Index < 0 && !BuiltinShaderParams::FindMatrix("_LightMatrix0", s_Index))
        s_Index = -1;
    if (IsGfxDeviceCreated() && s_Index >= 0 && s_Index < kBuiltinMatrixCount)
        std::memcpy(GetGfxDevice().GetBuiltinValues().matrices[s_Index], matrix.GetPtr(), sizeof(float) * 16);
}

int LightTexturePropertyID()
{
    static const Vitrail::FastPropertyName s_Name("_LightTexture0");
    return s_Name.index;
}
