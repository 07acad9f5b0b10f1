// Lens flares: the flare sheet times the vertex colour, added over everything drawn before (no depth test).
// The flare table gives the vertices in camera space and sets "_FlareTexture" globally.
Shader "Hidden/Internal-Flare" {
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Pass {
            Cull Off ZWrite Off ZTest Always Lighting Off Fog { Mode Off }
            Blend One One
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _FlareTexture;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    gl_FragData[0] = texture2D (_FlareTexture, xlv_TEXCOORD0) * xlv_COLOR;
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
void main ()
{
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _FlareTexture;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    _glesFragData = texture (_FlareTexture, xlv_TEXCOORD0) * xlv_COLOR;
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    SetTexture 0 [_FlareTexture] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    SetTexture 0 [_FlareTexture] 2D 0
"!!GLES3"
                }
            }
        }
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Pass {
            Cull Off ZWrite Off ZTest Always Lighting Off Fog { Mode Off }
            Blend One One
            BindChannels { Bind "vertex", vertex Bind "color", color Bind "texcoord", texcoord }
            SetTexture [_FlareTexture] { combine texture * primary }
        }
    }
    Fallback Off
}
