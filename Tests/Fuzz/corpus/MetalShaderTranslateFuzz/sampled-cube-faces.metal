#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], texturecube<half> _Cube [[texture(0)]], sampler _mtlsmp__Cube [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The left half looks along +x, the right half along -x.
  _mtl_o._glesFragData_0 = _Cube.sample(_mtlsmp__Cube, float3 (0.5 - _mtl_i.xlv_TEXCOORD0.x, 0.0, 0.0));
  return _mtl_o;
}
