// Detail meshes that stand still (stones, flowers): the atlas texel times the instance colour, cut out below
// "_Cutoff" and beyond the detail distance.
Shader "Hidden/TerrainEngine/Details/Vertexlit" {
    Properties {
        _MainTex ("Detail atlas", 2D) = "white" {}
        _Cutoff ("Alpha cutoff", Range(0, 1)) = 0.375
    }
    SubShader {
        Tags { "Queue" = "Geometry+200" "RenderType" = "Opaque" }
        Pass {
            Tags { "LightMode" = "Always" }
            Cull Off
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_CameraPosition]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _CameraPosition;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp float xlv_FADE;
void main ()
{
    highp vec4 v = _glesVertex;
    highp vec3 d = v.xyz - _CameraPosition.xyz;
    // 1 at the camera, 0 at the detail distance.
    xlv_FADE = 1.0 - dot (d, d) * _CameraPosition.w;
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = (glstate_matrix_mvp * v);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp float xlv_FADE;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0);
    if (t.a < _Cutoff || xlv_FADE <= 0.0)
        discard;
    gl_FragData[0] = vec4 (t.rgb * xlv_COLOR.rgb, 1.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_CameraPosition]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _CameraPosition;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp float xlv_FADE;
void main ()
{
    highp vec4 v = _glesVertex;
    highp vec3 d = v.xyz - _CameraPosition.xyz;
    // 1 at the camera, 0 at the detail distance.
    xlv_FADE = 1.0 - dot (d, d) * _CameraPosition.w;
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = (glstate_matrix_mvp * v);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
in highp float xlv_FADE;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0);
    if (t.a < _Cutoff || xlv_FADE <= 0.0)
        discard;
    _glesFragData = vec4 (t.rgb * xlv_COLOR.rgb, 1.0);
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
                    Vector 64 [_CameraPosition]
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
  float4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float xlv_FADE;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _CameraPosition;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 v = _mtl_i._glesVertex;
  float3 d = v.xyz - _mtl_u._CameraPosition.xyz;
  // 1 at the camera, 0 at the detail distance.
  _mtl_o.xlv_FADE = 1.0 - dot (d, d) * _mtl_u._CameraPosition.w;
  _mtl_o.xlv_COLOR = _mtl_i._glesColor;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * v);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Float 0 [_Cutoff]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    Float 0 [_Cutoff]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 16
                    Float 0 [_Cutoff]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_COLOR;
  float2 xlv_TEXCOORD0;
  float xlv_FADE;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float _Cutoff;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = _MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0);
  if (t.a < _mtl_u._Cutoff || _mtl_i.xlv_FADE <= 0.0)
      discard_fragment();
  _mtl_o._glesFragData_0 = half4 (float4 (t.rgb * _mtl_i.xlv_COLOR.rgb, 1.0));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
