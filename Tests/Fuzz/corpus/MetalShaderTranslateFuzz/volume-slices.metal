#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], texture3d<half> _Volume [[texture(0)]], sampler _mtlsmp__Volume [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Left to right the draw walks through the slices.
  _mtl_o._glesFragData_0 = _Volume.sample(_mtlsmp__Volume, float3 (0.5, 0.5, _mtl_i.xlv_TEXCOORD0.x));
  return _mtl_o;
}
