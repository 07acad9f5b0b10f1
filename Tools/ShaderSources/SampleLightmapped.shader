// The main texture tinted by the main colour and lit by the object's baked lightmap, with t = tex(_MainTex) * _Color:
//   LIGHTMAP_ON:  rgb = t * tex(orvel_Lightmap, uv * orvel_LightmapST.xy + orvel_LightmapST.zw).rgb, a = t.a
//                 (the lightmap holds the light itself: 1 is the full colour);
//   otherwise:    rgb = t * orvel_SHAr.w, orvel_SHAg.w, orvel_SHAb.w (the ambient term alone), a = t.a.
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
            }
        }
    }
    Fallback Off
}
