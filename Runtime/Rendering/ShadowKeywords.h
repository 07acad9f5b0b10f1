#pragma once
// What a receiver shader needs to sample the shadow of the light being drawn: the keywords that choose its
// shadow variant, the fade towards the shadow distance and the per-split parameters of cascades.
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class Camera;

enum ShadowKeyword
{
    kShadowsOff,
    kShadowsDepth,
    kShadowsScreen,
    kShadowsCube,
    kShadowsSoft,
    kShadowsSplitSpheres,
    kShadowsNative,
    kShadowKeywordCount
};

// The global keyword index of one shadow keyword (registered on first use).
int ShadowKeywordIndex(ShadowKeyword keyword);
// The property id of "_ShadowProjectionParams".
int ShadowProjectionParamsID();

// The current quality level's shadow distance and "shadowProjection" (0 close fit, 1 stable fit).
float QualityShadowDistance();
int QualityShadowProjection();
// Device built-ins by name; unknown names and a missing device are skipped.
void SetShadowBuiltinVector(const char* name, const float value[4]);
void SetShadowBuiltinMatrix(const char* name, const Matrix4x4f& matrix);

void SetNoShadowsKeywords();
// Light type as lights number it (0 spot, 1 directional, 2 point); shadow type 0 none, 1 hard, 2 soft.
void SetShadowKeywords(int lightType, int shadowType, bool screen, bool softAllowed);
bool IsShadowCapableDevice();
bool AreSoftShadowsEnabled();
float GetShadowFadeFactor(const Camera& camera);
bool CalculateShadowFadeSphere(Camera& camera, Vector3f& inOutCenter, float& inOutRadius);
// outData goes into "_LightShadowData", outFade into "orvel_ShadowFadeCenterAndType".
void CalculateLightShadowData(Camera& camera, float outData[4], float outFade[4], float shadowStrength);
void SetShadowSplitParams(const Matrix4x4f matrices[4], const float distances[5], const float spheres[4][4]);
