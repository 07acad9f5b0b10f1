// The fixed name lists of the built-in shader parameters, in index order, and their aliases.
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

const char* const kObjectMatrixNames[kShaderInstanceMatCount] = {
    "glstate_matrix_mvp", "glstate_matrix_modelview0", "_Object2World", "_World2Object",
    "glstate_matrix_transpose_modelview0", "glstate_matrix_invtrans_modelview0", "glstate_matrix_texture0",
    "glstate_matrix_texture1", "glstate_matrix_texture2", "glstate_matrix_texture3", "glstate_matrix_texture4",
    "glstate_matrix_texture5", "glstate_matrix_texture6", "glstate_matrix_texture7", "_glesNormalMatrix",
};

const char* const kObjectScaleName = "orvel_Scale";

const char* const kVectorNames[kBuiltinVectorCount] = {
    "orvel_LightColor0", "orvel_LightColor1", "orvel_LightColor2", "orvel_LightColor3", "orvel_LightColor4",
    "orvel_LightColor5", "orvel_LightColor6", "orvel_LightColor7", "orvel_LightPosition0", "orvel_LightPosition1",
    "orvel_LightPosition2", "orvel_LightPosition3", "orvel_LightPosition4", "orvel_LightPosition5",
    "orvel_LightPosition6", "orvel_LightPosition7", "orvel_SpotDirection0", "orvel_SpotDirection1",
    "orvel_SpotDirection2", "orvel_SpotDirection3", "orvel_SpotDirection4", "orvel_SpotDirection5",
    "orvel_SpotDirection6", "orvel_SpotDirection7", "orvel_LightAtten0", "orvel_LightAtten1", "orvel_LightAtten2",
    "orvel_LightAtten3", "orvel_LightAtten4", "orvel_LightAtten5", "orvel_LightAtten6", "orvel_LightAtten7",
    "glstate_lightmodel_ambient", "_WorldSpaceLightPos0", "_LightColor0", "_WorldSpaceCameraPos",
    "_ProjectionParams", "_ScreenParams", "_ZBufferParams", "_LightPositionRange", "orvel_Ambient",
    "orvel_LightmapFade", "_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3",
    "_LightShadowData", "orvel_LightShadowBias", "_LightSplitsNear", "_LightSplitsFar", "orvel_ShadowSplitSpheres0",
    "orvel_ShadowSplitSpheres1", "orvel_ShadowSplitSpheres2", "orvel_ShadowSplitSpheres3", "orvel_ShadowSplitSqRadii",
    "orvel_ShadowFadeCenterAndType", "orvel_SHAr", "orvel_SHAg", "orvel_SHAb", "orvel_SHBr", "orvel_SHBg",
    "orvel_SHBb", "orvel_SHC", "_Time", "_SinTime", "_CosTime", "_PiTime", "orvel_DeltaTime", "orvel_4LightPosX0",
    "orvel_4LightPosY0", "orvel_4LightPosZ0", "orvel_4LightAtten0", "orvel_LightmapST", "orvel_FogStart",
    "orvel_FogEnd", "orvel_FogDensity", "orvel_FogColor", "orvel_ColorSpaceGrey", "orvel_NPOTScale",
    "orvel_CameraWorldClipPlanes0", "orvel_CameraWorldClipPlanes1", "orvel_CameraWorldClipPlanes2",
    "orvel_CameraWorldClipPlanes3", "orvel_CameraWorldClipPlanes4", "orvel_CameraWorldClipPlanes5",
    "white_TexelSize", "black_TexelSize", "red_TexelSize", "gray_TexelSize", "grey_TexelSize",
    "grayscaleRamp_TexelSize", "greyscaleRamp_TexelSize", "bump_TexelSize", "lightmap_TexelSize",
    "orvel_Lightmap_TexelSize", "orvel_LightmapInd_TexelSize", "orvel_LightmapThird_TexelSize",
    "_LightTextureB0_TexelSize", "_GUIClipTexture_TexelSize", "_DitherMaskLOD_TexelSize",
    "orvel_RandomRotation16_TexelSize", "_glesFFColor", "_glesTextureEnvColor0", "_glesTextureEnvColor1",
    "_glesTextureEnvColor2", "_glesTextureEnvColor3", "_glesTextureEnvColor4", "_glesTextureEnvColor5",
    "_glesTextureEnvColor6", "_glesTextureEnvColor7", "_glesFrontMaterial.emission", "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse", "_glesFrontMaterial.specular", "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference", "_glesFogColor", "_glesFogParams",
};

const BuiltinParamAlias kVectorAliases[kVectorAliasCount] = {
    {"glstate_light0_diffuse", 0}, {"glstate_light1_diffuse", 1}, {"glstate_light2_diffuse", 2},
    {"glstate_light3_diffuse", 3}, {"glstate_light0_position", 8}, {"glstate_light1_position", 9},
    {"glstate_light2_position", 10}, {"glstate_light3_position", 11}, {"glstate_light0_attenuation", 24},
    {"glstate_light1_attenuation", 25}, {"glstate_light2_attenuation", 26}, {"glstate_light3_attenuation", 27},
    {"glstate_light0_spotDirection", 16}, {"glstate_light1_spotDirection", 17},
    {"glstate_light2_spotDirection", 18}, {"glstate_light3_spotDirection", 19},
};

const char* const kMatrixNames[kBuiltinMatrixCount] = {
    "orvel_MatrixV", "glstate_matrix_projection", "orvel_MatrixVP", "_WorldToCamera", "_CameraToWorld",
    "_World2Shadow", "_World2Shadow1", "_World2Shadow2", "_World2Shadow3", "orvel_LightmapMatrix", "_Projector",
    "_ProjectorDistance", "_ProjectorClip", "_GUIClipTextureMatrix", "_LightMatrix0",
};

const BuiltinParamAlias kMatrixAliases[kMatrixAliasCount] = {
    {"orvel_World2Shadow", 5}, {"orvel_World2Shadow0", 5}, {"orvel_World2Shadow1", 6},
    {"orvel_World2Shadow2", 7}, {"orvel_World2Shadow3", 8},
};

const char* const kTextureNames[kBuiltinTextureCount] = {
    "white", "black", "red", "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump", "lightmap",
    "orvel_Lightmap", "orvel_LightmapInd", "orvel_LightmapThird", "_DitherMaskLOD", "orvel_RandomRotation16",
};
