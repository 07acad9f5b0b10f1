#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = float4(_mtl_i._glesVertex, 0.5, 1.0);
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesVertex * 0.5 + 0.5;
  return _mtl_o;
}
