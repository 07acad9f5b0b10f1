// The soft blur of directional shadows collected on screen: eight taps of a fixed disc around each pixel.
// rgba = the mean of _MainTex.r at the pixel and at the pixel moved by _BlurOffsets0..7.xy.
Shader "Hidden/Shadow-ScreenBlur" {
    Properties {
        _MainTex ("Collected shadows", 2D) = "white" {}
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
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec2 o;
    highp float sum = texture2D (_MainTex, xlv_TEXCOORD0).r;
    o = _BlurOffsets0.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets1.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets2.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets3.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets4.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets5.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets6.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets7.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    gl_FragData[0] = vec4 (sum / 9.0);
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
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
in highp vec2 xlv_TEXCOORD0;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    highp vec2 o;
    highp float sum = texture (_MainTex, xlv_TEXCOORD0).r;
    o = _BlurOffsets0.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets1.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets2.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets3.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets4.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets5.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets6.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets7.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    _glesFragData = vec4 (sum / 9.0);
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
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 128
                    Vector 0 [_BlurOffsets0]
                    Vector 16 [_BlurOffsets1]
                    Vector 32 [_BlurOffsets2]
                    Vector 48 [_BlurOffsets3]
                    Vector 64 [_BlurOffsets4]
                    Vector 80 [_BlurOffsets5]
                    Vector 96 [_BlurOffsets6]
                    Vector 112 [_BlurOffsets7]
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
  float4 _BlurOffsets0;
  float4 _BlurOffsets1;
  float4 _BlurOffsets2;
  float4 _BlurOffsets3;
  float4 _BlurOffsets4;
  float4 _BlurOffsets5;
  float4 _BlurOffsets6;
  float4 _BlurOffsets7;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 o;
  float sum = float (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0).x);
  o = _mtl_u._BlurOffsets0.xy;
  sum += float (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0 + o).x);
  o = _mtl_u._BlurOffsets1.xy;
  sum += float (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0 + o).x);
  o = _mtl_u._BlurOffsets2.xy;
  sum += float (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0 + o).x);
  o = _mtl_u._BlurOffsets3.xy;
  sum += float (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0 + o).x);
  o = _mtl_u._BlurOffsets4.xy;
  sum += float (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0 + o).x);
  o = _mtl_u._BlurOffsets5.xy;
  sum += float (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0 + o).x);
  o = _mtl_u._BlurOffsets6.xy;
  sum += float (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0 + o).x);
  o = _mtl_u._BlurOffsets7.xy;
  sum += float (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0 + o).x);
  _mtl_o._glesFragData_0 = half4 (float4 (sum / 9.0));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
