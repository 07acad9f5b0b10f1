// The camera's depth-normals texture from the pre-pass: the view-space normal's x and y in red and green (divided by
// |z| + 1, then moved to 0..1) and the linear depth d = 1 / (_ZBufferParams.x * depth + _ZBufferParams.y), as a
// fraction of the far plane, in blue and alpha as two 8-bit steps (d = b + a / 255).
Shader "Hidden/Internal-CombineDepthNormals" {
    Properties {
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
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _WorldToCamera;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp float depth = texture2D (_CameraDepthTexture, xlv_TEXCOORD0).r;
    highp float linear = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    highp vec3 n = texture2D (_CameraNormalsTexture, xlv_TEXCOORD0).xyz * 2.0 - 1.0;
    n = mat3 (_WorldToCamera[0].xyz, _WorldToCamera[1].xyz, _WorldToCamera[2].xyz) * n;
    n *= inversesqrt (max (dot (n, n), 1e-12));
    // The view normal's x and y seen from its side of a sphere, then the depth in two 8-bit steps.
    highp vec2 encoded = n.xy / (abs (n.z) + 1.0) * 0.5 + 0.5;
    highp vec2 steps = fract (vec2 (1.0, 255.0) * linear);
    steps.x -= steps.y / 255.0;
    gl_FragData[0] = vec4 (encoded, steps);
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
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _WorldToCamera;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
in highp vec2 xlv_TEXCOORD0;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp float depth = texture (_CameraDepthTexture, xlv_TEXCOORD0).r;
    highp float linear = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    highp vec3 n = texture (_CameraNormalsTexture, xlv_TEXCOORD0).xyz * 2.0 - 1.0;
    n = mat3 (_WorldToCamera[0].xyz, _WorldToCamera[1].xyz, _WorldToCamera[2].xyz) * n;
    n *= inversesqrt (max (dot (n, n), 1e-12));
    // The view normal's x and y seen from its side of a sphere, then the depth in two 8-bit steps.
    highp vec2 encoded = n.xy / (abs (n.z) + 1.0) * 0.5 + 0.5;
    highp vec2 steps = fract (vec2 (1.0, 255.0) * linear);
    steps.x -= steps.y / 255.0;
    _glesFragData = vec4 (encoded, steps);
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
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles3 " {
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 80
                    Matrix 0 [_WorldToCamera]
                    Vector 64 [_ZBufferParams]
                    BindCB "$Globals" 0
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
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
  float4x4 _WorldToCamera;
  float4 _ZBufferParams;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<half> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float depth = _CameraDepthTexture.sample (_mtlsmp__CameraDepthTexture, _mtl_i.xlv_TEXCOORD0).x;
  float linear = 1.0 / (_mtl_u._ZBufferParams.x * depth + _mtl_u._ZBufferParams.y);
  float3 n = float3 (_CameraNormalsTexture.sample (_mtlsmp__CameraNormalsTexture, _mtl_i.xlv_TEXCOORD0).xyz) * 2.0 - 1.0;
  n = float3x3 (_mtl_u._WorldToCamera[0].xyz, _mtl_u._WorldToCamera[1].xyz, _mtl_u._WorldToCamera[2].xyz) * n;
  n *= rsqrt (max (dot (n, n), 1e-12));
  float2 encoded = n.xy / (abs (n.z) + 1.0) * 0.5 + 0.5;
  float2 steps = fract (float2 (1.0, 255.0) * linear);
  steps.x -= steps.y / 255.0;
  _mtl_o._glesFragData_0 = half4 (float4 (encoded, steps));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
