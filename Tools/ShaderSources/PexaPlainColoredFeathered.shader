// The UI toolkit's widgets clipped with a soft edge: inside the clip rectangle (-1..1 after the main texture's
// offset and scale) the alpha ramps from 0 at the edge to 1 over 1 / _EdgeRamp of the half size.
Shader "Pexa/Plain Colored (Feathered)" {
    Properties {
        _MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}
        _EdgeRamp ("Edge ramp", Vector) = (1000, 1000, 0, 0)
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
uniform highp vec4 _EdgeRamp;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
    lowp vec4 col = xlv_COLOR * texture2D (_MainTex, xlv_TEXCOORD0);
    highp vec2 ramp = (vec2 (1.0, 1.0) - abs (xlv_TEXCOORD1)) * _EdgeRamp.xy;
    col.a = col.a * clamp (min (ramp.x, ramp.y), 0.0, 1.0);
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
uniform highp vec4 _EdgeRamp;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
in highp vec2 xlv_TEXCOORD1;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 col = xlv_COLOR * texture (_MainTex, xlv_TEXCOORD0);
    highp vec2 ramp = (vec2 (1.0, 1.0) - abs (xlv_TEXCOORD1)) * _EdgeRamp.xy;
    col.a = col.a * clamp (min (ramp.x, ramp.y), 0.0, 1.0);
    _glesFragData = col;
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Vector 0 [_EdgeRamp]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    Vector 0 [_EdgeRamp]
                    SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
                }
            }
        }
    }
    Fallback Off
}
