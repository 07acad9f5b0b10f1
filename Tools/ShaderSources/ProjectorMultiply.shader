// Projectors: what lies in the projector's frustum is multiplied by its texture ("_Projector" takes the object's
// vertices into texture space) and fades towards the far plane ("_ProjectorClip" x runs 0 at near, 1 at far).
// Outside the texture, and behind the projector, the multiplier is white.
Shader "Sample/Projector Multiply" {
    Properties {
        _DecalTex ("Decal", 2D) = "white" {}
    }
    SubShader {
        Pass {
            ZWrite Off Cull Off Lighting Off Fog { Mode Off }
            Offset -1, -1
            Blend DstColor Zero
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 4 [_Projector]
                    Matrix 8 [_ProjectorClip]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Projector;
uniform highp mat4 _ProjectorClip;
varying highp vec4 xlv_TEXCOORD0;
varying highp vec4 xlv_TEXCOORD1;
void main ()
{
    xlv_TEXCOORD0 = _Projector * _glesVertex;
    xlv_TEXCOORD1 = _ProjectorClip * _glesVertex;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _DecalTex;
varying highp vec4 xlv_TEXCOORD0;
varying highp vec4 xlv_TEXCOORD1;
void main ()
{
    highp vec2 uv = xlv_TEXCOORD0.xy / xlv_TEXCOORD0.w;
    lowp vec4 decal = texture2D (_DecalTex, uv);
    highp float inside = step (0.0, xlv_TEXCOORD0.w) * step (0.0, uv.x) * step (uv.x, 1.0) * step (0.0, uv.y) * step (uv.y, 1.0);
    highp float fade = inside * clamp (1.0 - xlv_TEXCOORD1.x, 0.0, 1.0);
    gl_FragData[0] = mix (vec4 (1.0), decal, fade);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 4 [_Projector]
                    Matrix 8 [_ProjectorClip]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Projector;
uniform highp mat4 _ProjectorClip;
out highp vec4 xlv_TEXCOORD0;
out highp vec4 xlv_TEXCOORD1;
void main ()
{
    xlv_TEXCOORD0 = _Projector * _glesVertex;
    xlv_TEXCOORD1 = _ProjectorClip * _glesVertex;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _DecalTex;
in highp vec4 xlv_TEXCOORD0;
in highp vec4 xlv_TEXCOORD1;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_TEXCOORD0.xy / xlv_TEXCOORD0.w;
    lowp vec4 decal = texture (_DecalTex, uv);
    highp float inside = step (0.0, xlv_TEXCOORD0.w) * step (0.0, uv.x) * step (uv.x, 1.0) * step (0.0, uv.y) * step (uv.y, 1.0);
    highp float fade = inside * clamp (1.0 - xlv_TEXCOORD1.x, 0.0, 1.0);
    _glesFragData = mix (vec4 (1.0), decal, fade);
}
#endif
"
                }
                SubProgram "metal " {
                    Bind "vertex" Vertex
                    ConstBuffer "$Globals" 192
                    Matrix 0 [glstate_matrix_mvp]
                    Matrix 64 [_Projector]
                    Matrix 128 [_ProjectorClip]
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
  float4 xlv_TEXCOORD1;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Projector;
  float4x4 _ProjectorClip;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.xlv_TEXCOORD0 = _mtl_u._Projector * _mtl_i._glesVertex;
  _mtl_o.xlv_TEXCOORD1 = _mtl_u._ProjectorClip * _mtl_i._glesVertex;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    SetTexture 0 [_DecalTex] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    SetTexture 0 [_DecalTex] 2D 0
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 16
                    BindCB "$Globals" 0
                    SetTexture 0 [_DecalTex] 2D 0
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 xlv_TEXCOORD0;
  float4 xlv_TEXCOORD1;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Unused;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _DecalTex [[texture(0)]], sampler _mtlsmp__DecalTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.xlv_TEXCOORD0.xy / _mtl_i.xlv_TEXCOORD0.w;
  float4 decal = _DecalTex.sample (_mtlsmp__DecalTex, uv);
  float inside = step (0.0, _mtl_i.xlv_TEXCOORD0.w) * step (0.0, uv.x) * step (uv.x, 1.0) * step (0.0, uv.y) * step (uv.y, 1.0);
  float fade = inside * clamp (1.0 - _mtl_i.xlv_TEXCOORD1.x, 0.0, 1.0);
  _mtl_o._glesFragData_0 = half4 (mix (float4 (1.0), decal, fade));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
