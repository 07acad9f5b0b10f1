// A pane of tinted glass: what the camera drew behind it, grabbed, shifted a little to the right (the glass bends
// it) and multiplied by the tint; unlit, drawn after the opaque scene.
Shader "Sample/Tinted Glass" {
    Properties {
        _Color ("Tint", Color) = (0.6, 0.9, 0.8, 1)
    }
    SubShader {
        Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
        GrabPass { }
        Pass {
            Cull Off
            ZWrite Off
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_TEXCOORD0;
void main ()
{
    highp vec4 position = (glstate_matrix_mvp * _glesVertex);
    xlv_TEXCOORD0 = vec4 (((position.xy + position.w) * 0.5), position.z, position.w);
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _GrabTexture;
uniform lowp vec4 _Color;
varying highp vec4 xlv_TEXCOORD0;
void main ()
{
    highp vec2 behind = (xlv_TEXCOORD0.xy / xlv_TEXCOORD0.w) + vec2 (0.04, 0.0);
    gl_FragData[0] = (texture2D (_GrabTexture, behind) * _Color);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_TEXCOORD0;
void main ()
{
    highp vec4 position = (glstate_matrix_mvp * _glesVertex);
    xlv_TEXCOORD0 = vec4 (((position.xy + position.w) * 0.5), position.z, position.w);
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _GrabTexture;
uniform lowp vec4 _Color;
in highp vec4 xlv_TEXCOORD0;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    highp vec2 behind = (xlv_TEXCOORD0.xy / xlv_TEXCOORD0.w) + vec2 (0.04, 0.0);
    _glesFragData = (texture (_GrabTexture, behind) * _Color);
}
#endif
"
                }
                // The grabbed rows run from the top here: the screen's +y is the texture's row 0, unless the
                // projection is flipped for a render texture.
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 80
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 64 [_ProjectionParams]
                    BindCB "$Globals" 0
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 xlv_TEXCOORD0;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _ProjectionParams;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 position_1 = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  _mtl_o.xlv_TEXCOORD0 = float4 (((float2(position_1.x, -position_1.y * _mtl_u._ProjectionParams.x) + position_1.w) * 0.5), position_1.z, position_1.w);
  _mtl_o.gl_Position = position_1;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Vector 0 [_Color]
                    SetTexture 0 [_GrabTexture] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    Vector 0 [_Color]
                    SetTexture 0 [_GrabTexture] 2D 0
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 16
                    Vector 0 [_Color]
                    BindCB "$Globals" 0
                    SetTexture 0 [_GrabTexture] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _GrabTexture [[texture(0)]], sampler _mtlsmp__GrabTexture [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 behind_1 = ((_mtl_i.xlv_TEXCOORD0.xy / _mtl_i.xlv_TEXCOORD0.w) + float2(0.04, 0.0));
  _mtl_o._glesFragData_0 = (_GrabTexture.sample(_mtlsmp__GrabTexture, behind_1) * half4(_mtl_u._Color));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
