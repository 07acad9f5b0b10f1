// An image filter's step over a full-screen quad, no blending, no depth test or write: with c = tex(_MainTex),
//   rgb = mix(c.rgb, vec3(dot(c.rgb, (0.299, 0.587, 0.114))), _Greyness) * _Tint.rgb, a = c.a
// (greyness 1 and a white tint: the picture in greys; greyness 0 and a warm tint: the picture tinted).
Shader "Sample/Image Filter" {
    Properties {
        _MainTex ("Texture", any) = "white" {}
        _Tint ("Tint", Color) = (1, 1, 1, 1)
        _Greyness ("Greyness", Float) = 0
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Tint;
uniform highp float _Greyness;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    lowp vec4 c = texture2D (_MainTex, xlv_TEXCOORD0);
    lowp float grey = dot (c.rgb, vec3 (0.299, 0.587, 0.114));
    gl_FragData[0] = vec4 (mix (c.rgb, vec3 (grey), _Greyness) * _Tint.rgb, c.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 xlv_TEXCOORD0;
void main ()
{
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Tint;
uniform highp float _Greyness;
in highp vec2 xlv_TEXCOORD0;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 c = texture (_MainTex, xlv_TEXCOORD0);
    lowp float grey = dot (c.rgb, vec3 (0.299, 0.587, 0.114));
    _glesFragData = vec4 (mix (c.rgb, vec3 (grey), _Greyness) * _Tint.rgb, c.a);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 64
                    Matrix 0 [glstate_matrix_mvp]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesMultiTexCoord0 [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Vector 0 [_Tint]
                    Float 1 [_Greyness]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    Vector 0 [_Tint]
                    Float 1 [_Greyness]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 32
                    Vector 0 [_Tint]
                    Float 16 [_Greyness]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Tint;
  float _Greyness;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 c = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0));
  float grey = dot (c.xyz, float3 (0.299, 0.587, 0.114));
  _mtl_o._glesFragData_0 = half4 (float4 (mix (c.xyz, float3 (grey), _mtl_u._Greyness) * _mtl_u._Tint.xyz, c.w));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
