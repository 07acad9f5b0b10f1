// The UI toolkit's widgets clipped with a hard edge: the vertex position mapped by the main texture's offset and
// scale lands in -1..1 inside the panel's clip rectangle; outside it nothing is drawn.
Shader "Pexa/Plain Colored (Cut)" {
    Properties {
        _MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}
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
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
    lowp vec4 col = xlv_COLOR * texture2D (_MainTex, xlv_TEXCOORD0);
    highp vec2 inside = step (abs (xlv_TEXCOORD1), vec2 (1.0, 1.0));
    col.a = col.a * inside.x * inside.y;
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
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
in highp vec2 xlv_TEXCOORD1;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 col = xlv_COLOR * texture (_MainTex, xlv_TEXCOORD0);
    highp vec2 inside = step (abs (xlv_TEXCOORD1), vec2 (1.0, 1.0));
    col.a = col.a * inside.x * inside.y;
    _glesFragData = col;
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
            }
        }
    }
    Fallback Off
}
