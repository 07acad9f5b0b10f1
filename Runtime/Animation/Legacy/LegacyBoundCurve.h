#pragma once
// What one distinct curve of a legacy Animation component's clips drives: the target object and field, the
// binding's kind and the states (by active-list slot) that have a curve for it.
#include <cstdint>

#include "Runtime/Animation/AnimationBindingRegistry.h"

class Object;

enum LegacyBindingType : int32_t
{
    kLegacyUnbound = 0,
    kLegacyPosition = 1,
    kLegacyRotation = 2,
    kLegacyScale = 3,
    kLegacyFloatField = 5,
    kLegacyBoolField = 6,
    kLegacyBlendShape = 7,
    kLegacyActive = 8,
    kLegacyMaterialReference = 9,
    kLegacySpriteReference = 10,
    kLegacyMaterialFloat = 11,
    kLegacyMaterialVectorComponent = 12,
    kLegacyMaterialScaleOffsetComponent = 13,
};

// The kind of clip curve a binding index's table entries point at.
enum LegacyCurveKind : int32_t
{
    kLegacyQuaternionCurve = 0,
    kLegacyVector3Curve = 1,
    kLegacyFloatCurve = 2,
};

struct LegacyBoundCurve
{
    int32_t instanceID = 0;
    void* address = nullptr;       // the field; the material slot for material bindings
    int32_t type = kLegacyUnbound;  // kind in bits 0-3, a component in bits 28-31 or a channel above bit 4
    uint32_t activeMask = 0;
    Object* target = nullptr;
    int32_t curveKind = kLegacyFloatCurve;
    int32_t property = -1;          // the shader property of material bindings
    intptr_t materialSlot = 0;
    CurveTarget field;              // fields by type tree and blend shapes: the binding registry's target

    int32_t Kind() const { return type & 0xF; }
    int32_t Component() const { return int32_t(uint32_t(type) >> 28); }
};

// Writes a float to a bound field, active flag or material property; false when nothing was written.
bool WriteBoundFloat(const LegacyBoundCurve& bound, float value);
// The ELF string hash of the binding key, never below 2.
uint32_t LegacyBindingHash(const char* path, const char* attribute);
