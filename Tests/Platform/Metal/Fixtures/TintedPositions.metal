#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput { float4 _glesVertex [[attribute(0)]]; };
struct xlatMtlShaderOutput { float4 gl_Position [[position]]; half4 xlv_COLOR0; };
struct xlatMtlShaderUniform { float4x4 glstate_matrix_mvp; float4 _Tint; };
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]],
    constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
    xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
    _mtl_o.xlv_COLOR0 = half4(saturate(_mtl_u._Tint));
    return _mtl_o;
}
