#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 gl_FragCoord [[position]];
};
struct xlatMtlShaderOutput { half4 _glesFragData_0 [[color(0)]]; };
struct xlatMtlShaderUniform { half4 _Color; };
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
    xlatMtlShaderOutput _mtl_o;
    _mtl_o._glesFragData_0 = _mtl_u._Color;
    return _mtl_o;
}
