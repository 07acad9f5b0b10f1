// The UI toolkit's widgets clipped with a soft edge: inside the clip rectangle (-1..1 after the main texture's
// offset and scale) the alpha ramps from 0 at the edge to 1 over 1 / _EdgeRamp of the half size.
Shader "Pexa/Plain Colored (Feathered)" {
    Properties {
        _MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}
        _EdgeRamp ("Edge ramp", Vector) = (1000, 1000, 0, 0)
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Pass {
            Cull Off ZWrite Off ZTest Always
            Blend SrcAlpha OneMinusSrcAlpha
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD1 = _glesVertex.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _EdgeRamp;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
    lowp vec4 col = xlv_COLOR * texture2D (_MainTex, xlv_TEXCOORD0);
    highp vec2 ramp = (vec2 (1.0, 1.0) - abs (xlv_TEXCOORD1)) * _EdgeRamp.xy;
    col.a = col.a * clamp (min (ramp.x, ramp.y), 0.0, 1.0);
    gl_FragData[0] = col;
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp vec2 xlv_TEXCOORD1;
void main ()
{
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD1 = _glesVertex.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _EdgeRamp;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
in highp vec2 xlv_TEXCOORD1;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 col = xlv_COLOR * texture (_MainTex, xlv_TEXCOORD0);
    highp vec2 ramp = (vec2 (1.0, 1.0) - abs (xlv_TEXCOORD1)) * _EdgeRamp.xy;
    col.a = col.a * clamp (min (ramp.x, ramp.y), 0.0, 1.0);
    _glesFragData = col;
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 80
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 64 [_MainTex_ST]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  half4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float2 xlv_TEXCOORD1;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _MainTex_ST;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.xlv_COLOR = half4(_mtl_i._glesColor);
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.xlv_TEXCOORD1 = _mtl_i._glesVertex.xy * _mtl_u._MainTex_ST.xy + _mtl_u._MainTex_ST.zw;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Vector 0 [_EdgeRamp]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    Vector 0 [_EdgeRamp]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 16
                    Vector 0 [_EdgeRamp]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  half4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float2 xlv_TEXCOORD1;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _EdgeRamp;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  half4 col = _mtl_i.xlv_COLOR * _MainTex.sample(_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0);
  float2 ramp = (float2 (1.0, 1.0) - abs (_mtl_i.xlv_TEXCOORD1)) * _mtl_u._EdgeRamp.xy;
  col.w = col.w * half(clamp (min (ramp.x, ramp.y), 0.0, 1.0));
  _mtl_o._glesFragData_0 = col;
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
