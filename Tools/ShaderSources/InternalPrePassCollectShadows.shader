// The main directional light's shadows collected on screen for the pre-pass: each pixel's world position from the
// camera's depth (through _CameraClipToWorld), looked up in the light's map through _World2Shadow:
// lit = 1 where the map's depth is at least the point's (SHADOWS_NATIVE: the device's own comparison), and
// shadow = min(1, max(lit, _LightShadowData.x) + clamp(|p - orvel_ShadowFadeCenterAndType.xyz| * _LightShadowData.z
// + _LightShadowData.w, 0, 1)), written into all four channels.
Shader "Hidden/Internal-PrePassCollectShadows" {
    Properties {
        _ShadowMapTexture ("", 2D) = "" {}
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp float depth = texture2D (_CameraDepthTexture, xlv_TEXCOORD0).r;
    highp vec4 world = _CameraClipToWorld * vec4 (xlv_TEXCOORD0 * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec4 coord = _World2Shadow * vec4 (p, 1.0);
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy / coord.w).r >= coord.z / coord.w);
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    gl_FragData[0] = vec4 (min (1.0, max (lit, _LightShadowData.x) + fade));
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SHADOWS_NATIVE 1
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
#extension GL_EXT_shadow_samplers : require
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp float depth = texture2D (_CameraDepthTexture, xlv_TEXCOORD0).r;
    highp vec4 world = _CameraClipToWorld * vec4 (xlv_TEXCOORD0 * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec4 coord = _World2Shadow * vec4 (p, 1.0);
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord.xyz / coord.w);
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    gl_FragData[0] = vec4 (min (1.0, max (lit, _LightShadowData.x) + fade));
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec2 xlv_TEXCOORD0;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp float depth = texture (_CameraDepthTexture, xlv_TEXCOORD0).r;
    highp vec4 world = _CameraClipToWorld * vec4 (xlv_TEXCOORD0 * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec4 coord = _World2Shadow * vec4 (p, 1.0);
    highp float lit = float (texture (_ShadowMapTexture, coord.xy / coord.w).r >= coord.z / coord.w);
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    _glesFragData = vec4 (min (1.0, max (lit, _LightShadowData.x) + fade));
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SHADOWS_NATIVE 1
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec2 xlv_TEXCOORD0;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp float depth = texture (_CameraDepthTexture, xlv_TEXCOORD0).r;
    highp vec4 world = _CameraClipToWorld * vec4 (xlv_TEXCOORD0 * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec4 coord = _World2Shadow * vec4 (p, 1.0);
    highp float lit = texture (_ShadowMapTexture, coord.xyz / coord.w);
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    _glesFragData = vec4 (min (1.0, max (lit, _LightShadowData.x) + fade));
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
                SubProgram "metal " {
                    Keywords { "SHADOWS_NATIVE" }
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
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_NATIVE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles3 " {
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SHADOWS_NATIVE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 160
                    Matrix 0 [_CameraClipToWorld]
                    Matrix 64 [_World2Shadow]
                    Vector 128 [_LightShadowData]
                    Vector 144 [orvel_ShadowFadeCenterAndType]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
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
  float4x4 _CameraClipToWorld;
  float4x4 _World2Shadow;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, _mtl_i.xlv_TEXCOORD0).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (_mtl_i.xlv_TEXCOORD0 * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float4 coord = _mtl_u._World2Shadow * float4 (p, 1.0);
  float lit = float (_ShadowMapTexture.sample (_mtlsmp__ShadowMapTexture, coord.xy / coord.w).x >= coord.z / coord.w);
  float fade = clamp (distance (p, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  _mtl_o._glesFragData_0 = half4 (float4 (min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade)));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "SHADOWS_NATIVE" }
                    ConstBuffer "$Globals" 160
                    Matrix 0 [_CameraClipToWorld]
                    Matrix 64 [_World2Shadow]
                    Vector 128 [_LightShadowData]
                    Vector 144 [orvel_ShadowFadeCenterAndType]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
constexpr sampler _mtl_shadow_compare (address::clamp_to_edge, filter::nearest, compare_func::less_equal);
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4x4 _CameraClipToWorld;
  float4x4 _World2Shadow;
  float4 _LightShadowData;
  float4 orvel_ShadowFadeCenterAndType;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], depth2d<float> _ShadowMapTexture [[texture(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, _mtl_i.xlv_TEXCOORD0).x;
  float4 world = _mtl_u._CameraClipToWorld * float4 (_mtl_i.xlv_TEXCOORD0 * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  float3 p = world.xyz / world.w;
  float4 coord = _mtl_u._World2Shadow * float4 (p, 1.0);
  float lit = _ShadowMapTexture.sample_compare (_mtl_shadow_compare, coord.xy / coord.w, coord.z / coord.w);
  float fade = clamp (distance (p, _mtl_u.orvel_ShadowFadeCenterAndType.xyz) * _mtl_u._LightShadowData.z
    + _mtl_u._LightShadowData.w, 0.0, 1.0);
  _mtl_o._glesFragData_0 = half4 (float4 (min (1.0, max (lit, _mtl_u._LightShadowData.x) + fade)));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
