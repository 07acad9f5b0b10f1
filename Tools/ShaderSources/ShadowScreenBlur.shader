// The soft blur of directional shadows collected on screen: eight taps of a fixed disc around each pixel.
// rgba = the mean of _MainTex.r at the pixel and at the pixel moved by _BlurOffsets0..7.xy.
Shader "Hidden/Shadow-ScreenBlur" {
    Properties {
        _MainTex ("Collected shadows", 2D) = "white" {}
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
uniform sampler2D _MainTex;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    highp vec2 o;
    highp float sum = texture2D (_MainTex, xlv_TEXCOORD0).r;
    o = _BlurOffsets0.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets1.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets2.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets3.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets4.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets5.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets6.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets7.xy;
    sum += texture2D (_MainTex, xlv_TEXCOORD0 + o).r;
    gl_FragData[0] = vec4 (sum / 9.0);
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
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
in highp vec2 xlv_TEXCOORD0;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    highp vec2 o;
    highp float sum = texture (_MainTex, xlv_TEXCOORD0).r;
    o = _BlurOffsets0.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets1.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets2.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets3.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets4.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets5.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets6.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    o = _BlurOffsets7.xy;
    sum += texture (_MainTex, xlv_TEXCOORD0 + o).r;
    _glesFragData = vec4 (sum / 9.0);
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
