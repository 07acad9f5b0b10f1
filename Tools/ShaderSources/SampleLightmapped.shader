// The main texture tinted by the main colour and lit by the object's baked lightmap, with t = tex(_MainTex) * _Color:
//   LIGHTMAP_ON:  rgb = t * tex(orvel_Lightmap, uv * orvel_LightmapST.xy + orvel_LightmapST.zw).rgb, a = t.a
//                 (the lightmap holds the light itself: 1 is the full colour);
//   otherwise:    rgb = t * orvel_SHAr.w, orvel_SHAg.w, orvel_SHAb.w (the ambient term alone), a = t.a.
//   LIGHTMAP_ON with SHADOWS_SCREEN (the main light's shadows collected on screen): the lightmapped rgb times
//                 0.4 + 0.6 tex(_ShadowMapTexture, the pixel's screen position).r: the real-time shadow keeps
//                 two fifths of the baked light.
// The lightmap coordinates are the mesh's texture coordinates.
Shader "Sample/Lightmapped" {
    Properties {
        _Color ("Main colour", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" {}
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Name "FORWARD"
            Tags { "LightMode" = "ForwardBase" }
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
uniform lowp vec4 _Color;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    gl_FragData[0] = vec4 (t.rgb * vec3 (orvel_SHAr.w, orvel_SHAg.w, orvel_SHAb.w), t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "LIGHTMAP_ON" }
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [orvel_LightmapST]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 orvel_LightmapST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD1 = _glesMultiTexCoord0.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D orvel_Lightmap;
uniform lowp vec4 _Color;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    gl_FragData[0] = vec4 (t.rgb * texture2D (orvel_Lightmap, xlv_TEXCOORD1).rgb, t.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "LIGHTMAP_ON" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [orvel_LightmapST]
"!!GLES
#define SHADOWS_SCREEN 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 orvel_LightmapST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
varying highp vec4 xlv_SCREEN;
void main ()
{
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD1 = _glesMultiTexCoord0.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
    highp vec4 clip = glstate_matrix_mvp * _glesVertex;
    // Where the pixel lies on screen: the collected shadows are read there.
    xlv_SCREEN = vec4 ((clip.xy + clip.w) * 0.5, clip.z, clip.w);
    gl_Position = clip;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D orvel_Lightmap;
uniform highp sampler2D _ShadowMapTexture;
uniform lowp vec4 _Color;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
varying highp vec4 xlv_SCREEN;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
    highp float shadow = texture2D (_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w).r;
    gl_FragData[0] = vec4 (t.rgb * texture2D (orvel_Lightmap, xlv_TEXCOORD1).rgb * mix (0.4, 1.0, shadow), t.a);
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
uniform lowp vec4 _Color;
uniform highp vec4 orvel_SHAr;
uniform highp vec4 orvel_SHAg;
uniform highp vec4 orvel_SHAb;
in highp vec2 xlv_TEXCOORD0;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    _glesFragData = vec4 (t.rgb * vec3 (orvel_SHAr.w, orvel_SHAg.w, orvel_SHAb.w), t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "LIGHTMAP_ON" }
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [orvel_LightmapST]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 orvel_LightmapST;
out highp vec2 xlv_TEXCOORD0;
out highp vec2 xlv_TEXCOORD1;
void main ()
{
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD1 = _glesMultiTexCoord0.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D orvel_Lightmap;
uniform lowp vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in highp vec2 xlv_TEXCOORD1;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    _glesFragData = vec4 (t.rgb * texture (orvel_Lightmap, xlv_TEXCOORD1).rgb, t.a);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "LIGHTMAP_ON" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [orvel_LightmapST]
"!!GLES3
#version 300 es
#define SHADOWS_SCREEN 1
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 orvel_LightmapST;
out highp vec2 xlv_TEXCOORD0;
out highp vec2 xlv_TEXCOORD1;
out highp vec4 xlv_SCREEN;
void main ()
{
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_TEXCOORD1 = _glesMultiTexCoord0.xy * orvel_LightmapST.xy + orvel_LightmapST.zw;
    highp vec4 clip = glstate_matrix_mvp * _glesVertex;
    // Where the pixel lies on screen: the collected shadows are read there.
    xlv_SCREEN = vec4 ((clip.xy + clip.w) * 0.5, clip.z, clip.w);
    gl_Position = clip;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D orvel_Lightmap;
uniform highp sampler2D _ShadowMapTexture;
uniform lowp vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
in highp vec2 xlv_TEXCOORD1;
in highp vec4 xlv_SCREEN;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0) * _Color;
    highp float shadow = texture (_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w).r;
    _glesFragData = vec4 (t.rgb * texture (orvel_Lightmap, xlv_TEXCOORD1).rgb * mix (0.4, 1.0, shadow), t.a);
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
                    Keywords { "LIGHTMAP_ON" }
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 80
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 64 [orvel_LightmapST]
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
  float2 xlv_TEXCOORD1;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 orvel_LightmapST;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.xlv_TEXCOORD1 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u.orvel_LightmapST.xy + _mtl_u.orvel_LightmapST.zw;
  _mtl_o.gl_Position = (_mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex);
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "LIGHTMAP_ON" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    ConstBuffer "$Globals" 96
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 64 [orvel_LightmapST]
                    Vector 80 [_ProjectionParams]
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
  float2 xlv_TEXCOORD1;
  float4 xlv_SCREEN;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 orvel_LightmapST;
  float4 _ProjectionParams;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.xlv_TEXCOORD0 = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.xlv_TEXCOORD1 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u.orvel_LightmapST.xy + _mtl_u.orvel_LightmapST.zw;
  float4 clip = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  // Where the pixel lies on screen: the collected shadows are read there. A flipped projection draws the
  // collected texture's rows the other way up.
  _mtl_o.xlv_SCREEN = float4 ((float2 (clip.x, clip.y * _mtl_u._ProjectionParams.x) + clip.w) * 0.5, clip.z, clip.w);
  _mtl_o.gl_Position = clip;
  return _mtl_o;
}
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "LIGHTMAP_ON" }
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [orvel_Lightmap] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "LIGHTMAP_ON" "SHADOWS_SCREEN" }
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [orvel_Lightmap] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"!!GLES"
                }
                SubProgram "gles3 " {
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "LIGHTMAP_ON" }
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [orvel_Lightmap] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "LIGHTMAP_ON" "SHADOWS_SCREEN" }
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [orvel_Lightmap] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"!!GLES3"
                }
                SubProgram "metal " {
                    ConstBuffer "$Globals" 64
                    Vector 0 [_Color]
                    Vector 16 [orvel_SHAr]
                    Vector 32 [orvel_SHAg]
                    Vector 48 [orvel_SHAb]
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
  float4 _Color;
  float4 orvel_SHAr;
  float4 orvel_SHAg;
  float4 orvel_SHAb;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * _mtl_u._Color;
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * float3 (_mtl_u.orvel_SHAr.w, _mtl_u.orvel_SHAg.w, _mtl_u.orvel_SHAb.w), t.w));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "LIGHTMAP_ON" }
                    ConstBuffer "$Globals" 16
                    Vector 0 [_Color]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [orvel_Lightmap] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
  float2 xlv_TEXCOORD1;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<half> orvel_Lightmap [[texture(1)]], sampler _mtlsmp_orvel_Lightmap [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * _mtl_u._Color;
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * float3 (orvel_Lightmap.sample (_mtlsmp_orvel_Lightmap, _mtl_i.xlv_TEXCOORD1).xyz), t.w));
  return _mtl_o;
}
"
                }
                SubProgram "metal " {
                    Keywords { "LIGHTMAP_ON" "SHADOWS_SCREEN" }
                    ConstBuffer "$Globals" 16
                    Vector 0 [_Color]
                    BindCB "$Globals" 0
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [orvel_Lightmap] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 xlv_TEXCOORD0;
  float2 xlv_TEXCOORD1;
  float4 xlv_SCREEN;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<half> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<half> orvel_Lightmap [[texture(1)]], sampler _mtlsmp_orvel_Lightmap [[sampler(1)]], texture2d<half> _ShadowMapTexture [[texture(2)]], sampler _mtlsmp__ShadowMapTexture [[sampler(2)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 t = float4 (_MainTex.sample (_mtlsmp__MainTex, _mtl_i.xlv_TEXCOORD0)) * _mtl_u._Color;
  float shadow = float (_ShadowMapTexture.sample (_mtlsmp__ShadowMapTexture, _mtl_i.xlv_SCREEN.xy / _mtl_i.xlv_SCREEN.w).x);
  _mtl_o._glesFragData_0 = half4 (float4 (t.xyz * float3 (orvel_Lightmap.sample (_mtlsmp_orvel_Lightmap, _mtl_i.xlv_TEXCOORD1).xyz) * mix (0.4, 1.0, shadow), t.w));
  return _mtl_o;
}
"
                }
            }
        }
    }
    Fallback Off
}
