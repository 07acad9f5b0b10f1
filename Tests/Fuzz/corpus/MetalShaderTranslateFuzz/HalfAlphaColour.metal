#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput { half4 xlv_COLOR0; };
struct xlatMtlShaderOutput { half4 _glesFragData_0 [[color(0)]]; };
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]])
{
    xlatMtlShaderOutput _mtl_o;
    _mtl_o._glesFragData_0 = half4(_mtl_i.xlv_COLOR0.xyz, 0.5h);
    return _mtl_o;
}
