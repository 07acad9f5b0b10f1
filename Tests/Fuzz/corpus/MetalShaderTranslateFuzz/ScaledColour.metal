#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput { half4 xlv_COLOR0; };
struct xlatMtlShaderOutput { half4 _glesFragData_0 [[color(0)]]; };
struct xlatMtlShaderUniform { half _Scale; float3 _Unused; };
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]],
    constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
    xlatMtlShaderOutput _mtl_o;
    _mtl_o._glesFragData_0 = half4(_mtl_i.xlv_COLOR0.xyz * _mtl_u._Scale, 1.0h);
    return _mtl_o;
}
