// Halos: the vertex colour weighted by the falloff texture's alpha, added to what is drawn. The halo manager
// gives the vertices in camera space and sets "_HaloFalloff" globally.
Shader "Hidden/Internal-Halo" {
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Pass {
            Cull Off ZWrite Off Lighting Off Fog { Mode Off }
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
uniform sampler2D _HaloFalloff;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
    gl_FragData[0] = xlv_COLOR * texture2D (_HaloFalloff, xlv_TEXCOORD0).a;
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
uniform sampler2D _HaloFalloff;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    _glesFragData = xlv_COLOR * texture (_HaloFalloff, xlv_TEXCOORD0).a;
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    SetTexture 0 [_HaloFalloff] 2D 0
"!!GLES"
                }
                SubProgram "gles3 " {
                    SetTexture 0 [_HaloFalloff] 2D 0
"!!GLES3"
                }
            }
        }
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Pass {
            Cull Off ZWrite Off Lighting Off Fog { Mode Off }
            Blend One One
            BindChannels { Bind "vertex", vertex Bind "color", color Bind "texcoord", texcoord }
            SetTexture [_HaloFalloff] { combine primary * texture alpha }
        }
    }
    Fallback Off
}
