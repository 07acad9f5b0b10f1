#include <metal_stdlib>
using namespace metal;
// The text's own sampler decides the comparison, whatever sampler is bound at index 0.
constexpr sampler _mtl_shadow_compare (coord::normalized, address::clamp_to_edge, filter::nearest, compare_func::greater);
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], depth2d<float> _ShadowMap [[texture(0)]], sampler _mtlsmp__ShadowMap [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Left to right the reference depth grows past the map's.
  float lit = _ShadowMap.sample_compare(_mtl_shadow_compare, float2 (0.5, 0.5), _mtl_i.xlv_TEXCOORD0.x);
  _mtl_o._glesFragData_0 = half4(lit);
  return _mtl_o;
}
