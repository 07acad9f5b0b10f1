#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesColor [[attribute(2)]];
  float4 _glesMultiTexCoord0 [[attribute(3)]];
  float4 _glesMultiTexCoord1 [[attribute(4)]];
};
struct xlatMtlShaderOutput { float4 gl_Position [[position]]; float4 xlv_COLOR; };
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]])
{
    xlatMtlShaderOutput _mtl_o;
    _mtl_o.gl_Position = _mtl_i._glesVertex;
    _mtl_o.xlv_COLOR = float4(_mtl_i._glesColor.x, _mtl_i._glesNormal.y, _mtl_i._glesMultiTexCoord0.x + _mtl_i._glesMultiTexCoord1.y, 1.0);
    return _mtl_o;
}
