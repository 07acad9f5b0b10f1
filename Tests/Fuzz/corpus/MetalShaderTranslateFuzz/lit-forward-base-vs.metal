#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
  float3 xlv_NORMAL;
  float3 xlv_VERTEXLIGHT;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4 _MainTex_ST;
  float4 orvel_SHAr;
  float4 orvel_SHAg;
  float4 orvel_SHAb;
  float4 orvel_SHBr;
  float4 orvel_SHBg;
  float4 orvel_SHBb;
  float4 orvel_SHC;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // The renderer keeps non-uniform scale in the vertices, so the object matrix turns normals as it is.
  float3 n = float3x3 (_mtl_u._Object2World[0].xyz, _mtl_u._Object2World[1].xyz, _mtl_u._Object2World[2].xyz) * _mtl_i._glesNormal;
  // A mesh without normals reads (0, 0, 0): it gets the constant ambient term only.
  n *= rsqrt (max (dot (n, n), 1e-12));
  float4 n1 = float4 (n, 1.0);
  float3 light = float3 (dot (_mtl_u.orvel_SHAr, n1), dot (_mtl_u.orvel_SHAg, n1), dot (_mtl_u.orvel_SHAb, n1));
  float4 nn = n.xyzz * n.yzzx;
  light += float3 (dot (_mtl_u.orvel_SHBr, nn), dot (_mtl_u.orvel_SHBg, nn), dot (_mtl_u.orvel_SHBb, nn));
  light += _mtl_u.orvel_SHC.xyz * (n.x * n.x - n.y * n.y);
  _mtl_o.xlv_VERTEXLIGHT = light;
  _mtl_o.xlv_NORMAL = n;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
