#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput { float4 _glesVertex [[attribute(0)]]; };
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
};
struct xlatMtlShaderUniform { float4 _Shift; };
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
    xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_i._glesVertex + _mtl_u._Shift;
    return _mtl_o;
}
