// The first pass of a terrain's near patches: four splat textures, each tiled by its own scale and offset, weighted
// by the four channels of the alphamap "_Control" over the terrain's uv:
//   rgb = (c.r * splat0 + c.g * splat1 + c.b * splat2 + c.a * splat3) * shade, a = 0,
// where shade is 1 on level ground and falls to 0.75 on a vertical slope (mix (0.75, 1, n.y)). Unlit, so the
// colours on screen are the splats' own. Later groups of four splats add themselves with the add pass.
Shader "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass" {
    Properties {
        _Control ("Control (RGBA)", 2D) = "red" {}
        _Splat3 ("Layer 3 (A)", 2D) = "white" {}
        _Splat2 ("Layer 2 (B)", 2D) = "white" {}
        _Splat1 ("Layer 1 (G)", 2D) = "white" {}
        _Splat0 ("Layer 0 (R)", 2D) = "white" {}
        _MainTex ("Base map (RGB)", 2D) = "white" {}
    }
    SubShader {
        Tags { "SplatCount" = "4" "Queue" = "Geometry-100" "RenderType" = "Opaque" }
        Pass {
            Tags { "LightMode" = "Always" }
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_Splat0_ST]
                    Vector 5 [_Splat1_ST]
                    Vector 6 [_Splat2_ST]
                    Vector 7 [_Splat3_ST]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp float xlv_SHADE;
void main ()
{
    // Slopes darken towards 0.75 of the colour; level ground keeps it exactly.
    xlv_SHADE = mix (0.75, 1.0, clamp (normalize (_glesNormal).y, 0.0, 1.0));
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp float xlv_SHADE;
void main ()
{
    lowp vec4 c = texture2D (_Control, xlv_TEXCOORD0);
    mediump vec3 colour = c.r * texture2D (_Splat0, xlv_TEXCOORD0 * _Splat0_ST.xy + _Splat0_ST.zw).rgb;
    colour += c.g * texture2D (_Splat1, xlv_TEXCOORD0 * _Splat1_ST.xy + _Splat1_ST.zw).rgb;
    colour += c.b * texture2D (_Splat2, xlv_TEXCOORD0 * _Splat2_ST.xy + _Splat2_ST.zw).rgb;
    colour += c.a * texture2D (_Splat3, xlv_TEXCOORD0 * _Splat3_ST.xy + _Splat3_ST.zw).rgb;
    gl_FragData[0] = vec4 (colour * xlv_SHADE, 0.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_Splat0_ST]
                    Vector 5 [_Splat1_ST]
                    Vector 6 [_Splat2_ST]
                    Vector 7 [_Splat3_ST]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
out highp vec2 xlv_TEXCOORD0;
out highp float xlv_SHADE;
void main ()
{
    // Slopes darken towards 0.75 of the colour; level ground keeps it exactly.
    xlv_SHADE = mix (0.75, 1.0, clamp (normalize (_glesNormal).y, 0.0, 1.0));
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
in highp vec2 xlv_TEXCOORD0;
in highp float xlv_SHADE;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 c = texture (_Control, xlv_TEXCOORD0);
    mediump vec3 colour = c.r * texture (_Splat0, xlv_TEXCOORD0 * _Splat0_ST.xy + _Splat0_ST.zw).rgb;
    colour += c.g * texture (_Splat1, xlv_TEXCOORD0 * _Splat1_ST.xy + _Splat1_ST.zw).rgb;
    colour += c.b * texture (_Splat2, xlv_TEXCOORD0 * _Splat2_ST.xy + _Splat2_ST.zw).rgb;
    colour += c.a * texture (_Splat3, xlv_TEXCOORD0 * _Splat3_ST.xy + _Splat3_ST.zw).rgb;
    _glesFragData = vec4 (colour * xlv_SHADE, 0.0);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 128
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 64 [_Splat0_ST]
                    Vector 80 [_Splat1_ST]
                    Vector 96 [_Splat2_ST]
                    Vector 112 [_Splat3_ST]
                    BindCB "$Globals" 0
"metal_vs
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
  float xlv_SHADE;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _Splat0_ST;
  float4 _Splat1_ST;
  float4 _Splat2_ST;
  float4 _Splat3_ST;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  // Slopes darken towards 0.75 of the colour; level ground keeps it exactly.
  _mtl_o.xlv_SHADE = mix (0.75, 1.0, clamp (normalize (_mtl_i._glesNormal).y, 0.0, 1.0));
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Vector 0 [_Splat0_ST]
                    Vector 1 [_Splat1_ST]
                    Vector 2 [_Splat2_ST]
                    Vector 3 [_Splat3_ST]
                    SetTexture 0 [_Control] 2D 0
                    SetTexture 1 [_Splat0] 2D 1
                    SetTexture 2 [_Splat1] 2D 2
                    SetTexture 3 [_Splat2] 2D 3
                    SetTexture 4 [_Splat3] 2D 4
"!!GLES"
                }
                SubProgram "gles3 " {
                    Vector 0 [_Splat0_ST]
                    Vector 1 [_Splat1_ST]
                    Vector 2 [_Splat2_ST]
                    Vector 3 [_Splat3_ST]
                    SetTexture 0 [_Control] 2D 0
                    SetTexture 1 [_Splat0] 2D 1
                    SetTexture 2 [_Splat1] 2D 2
                    SetTexture 3 [_Splat2] 2D 3
                    SetTexture 4 [_Splat3] 2D 4
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 64
                    Vector 0 [_Splat0_ST]
                    Vector 16 [_Splat1_ST]
                    Vector 32 [_Splat2_ST]
                    Vector 48 [_Splat3_ST]
                    BindCB "$Globals" 0
                    SetTexture 0 [_Control] 2D 0
                    SetTexture 1 [_Splat0] 2D 1
                    SetTexture 2 [_Splat1] 2D 2
                    SetTexture 3 [_Splat2] 2D 3
                    SetTexture 4 [_Splat3] 2D 4
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
  float xlv_SHADE;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Splat0_ST;
  float4 _Splat1_ST;
  float4 _Splat2_ST;
  float4 _Splat3_ST;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _Control [[texture(0)]], sampler _mtlsmp__Control [[sampler(0)]], texture2d<float> _Splat0 [[texture(1)]], sampler _mtlsmp__Splat0 [[sampler(1)]], texture2d<float> _Splat1 [[texture(2)]], sampler _mtlsmp__Splat1 [[sampler(2)]], texture2d<float> _Splat2 [[texture(3)]], sampler _mtlsmp__Splat2 [[sampler(3)]], texture2d<float> _Splat3 [[texture(4)]], sampler _mtlsmp__Splat3 [[sampler(4)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 c = _Control.sample (_mtlsmp__Control, _mtl_i.xlv_TEXCOORD0);
  float3 colour = c.r * _Splat0.sample (_mtlsmp__Splat0, _mtl_i.xlv_TEXCOORD0 * _mtl_u._Splat0_ST.xy + _mtl_u._Splat0_ST.zw).rgb;
  colour += c.g * _Splat1.sample (_mtlsmp__Splat1, _mtl_i.xlv_TEXCOORD0 * _mtl_u._Splat1_ST.xy + _mtl_u._Splat1_ST.zw).rgb;
  colour += c.b * _Splat2.sample (_mtlsmp__Splat2, _mtl_i.xlv_TEXCOORD0 * _mtl_u._Splat2_ST.xy + _mtl_u._Splat2_ST.zw).rgb;
  colour += c.a * _Splat3.sample (_mtlsmp__Splat3, _mtl_i.xlv_TEXCOORD0 * _mtl_u._Splat3_ST.xy + _mtl_u._Splat3_ST.zw).rgb;
  _mtl_o._glesFragData_0 = half4 (float4 (colour * _mtl_i.xlv_SHADE, 0.0));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
