#pragma once
// OrvelEngine.VertexSkinWeights: the four bone weights and four bone indices of one skinned vertex, in the
// engine's per-vertex order. `==` compares the weights with the vector tolerance, Equals exactly.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
struct VertexSkinWeights
{
    ORVEL_STRUCT(VertexSkinWeights)
    ORVEL_DECLARE_FIELD(w0, float);
    ORVEL_DECLARE_FIELD(w1, float);
    ORVEL_DECLARE_FIELD(w2, float);
    ORVEL_DECLARE_FIELD(w3, float);
    ORVEL_DECLARE_FIELD(i0, int32_t);
    ORVEL_DECLARE_FIELD(i1, int32_t);
    ORVEL_DECLARE_FIELD(i2, int32_t);
    ORVEL_DECLARE_FIELD(i3, int32_t);

    float get_weight0() const { return w0; }
    ORVEL_EXPOSE(get_weight0);
    void set_weight0(float value) { w0 = value; }
    ORVEL_EXPOSE(set_weight0);
    float get_weight1() const { return w1; }
    ORVEL_EXPOSE(get_weight1);
    void set_weight1(float value) { w1 = value; }
    ORVEL_EXPOSE(set_weight1);
    float get_weight2() const { return w2; }
    ORVEL_EXPOSE(get_weight2);
    void set_weight2(float value) { w2 = value; }
    ORVEL_EXPOSE(set_weight2);
    float get_weight3() const { return w3; }
    ORVEL_EXPOSE(get_weight3);
    void set_weight3(float value) { w3 = value; }
    ORVEL_EXPOSE(set_weight3);
    int32_t get_boneIndex0() const { return i0; }
    ORVEL_EXPOSE(get_boneIndex0);
    void set_boneIndex0(int32_t value) { i0 = value; }
    ORVEL_EXPOSE(set_boneIndex0);
    int32_t get_boneIndex1() const { return i1; }
    ORVEL_EXPOSE(get_boneIndex1);
    void set_boneIndex1(int32_t value) { i1 = value; }
    ORVEL_EXPOSE(set_boneIndex1);
    int32_t get_boneIndex2() const { return i2; }
    ORVEL_EXPOSE(get_boneIndex2);
    void set_boneIndex2(int32_t value) { i2 = value; }
    ORVEL_EXPOSE(set_boneIndex2);
    int32_t get_boneIndex3() const { return i3; }
    ORVEL_EXPOSE(get_boneIndex3);
    void set_boneIndex3(int32_t value) { i3 = value; }
    ORVEL_EXPOSE(set_boneIndex3);

    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;
    static bool op_Equality(VertexSkinWeights lhs, VertexSkinWeights rhs);
    ORVEL_EXPOSE(op_Equality);
    static bool op_Inequality(VertexSkinWeights lhs, VertexSkinWeights rhs) { return !op_Equality(lhs, rhs); }
    ORVEL_EXPOSE(op_Inequality);
};
} // namespace OrvelEngine
