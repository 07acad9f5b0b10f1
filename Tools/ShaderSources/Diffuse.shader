// The default shader: the main texture tinted by the main colour, unlit. Devices without programs draw the
// same with one texture stage.
Shader "Diffuse" {
    Properties {
        _Color ("Main colour", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" {}
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        LOD 200
        Pass {
            Name "BASE"
            Tags { "LightMode" = "Always" }
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    gl_FragData[0] = texture2D (_MainTex, xlv_TEXCOORD0) * _Color;
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_MainTex_ST]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
out highp vec2 xlv_TEXCOORD0;
void main ()
{
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
in highp vec2 xlv_TEXCOORD0;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    _glesFragData = texture (_MainTex, xlv_TEXCOORD0) * _Color;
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
                SubProgram "gles3 " {
                    Vector 0 [_Color]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
            }
        }
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        LOD 100
        Pass {
            Name "BASE"
            Tags { "LightMode" = "Always" }
            SetTexture [_MainTex] { constantColor [_Color] combine texture * constant }
        }
    }
    Fallback Off
}
