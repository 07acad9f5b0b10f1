// The sample trees' bark: one colour, unlit, until the tree renderer lights it. Its billboard copies draw with
// the terrain's imposter shader, which draws the images far trees show.
Shader "Sample/TreeBark" {
    Properties {
        _Color ("Main colour", Color) = (0.45, 0.3, 0.15, 1)
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Tags { "LightMode" = "Always" }
            Cull Off
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main ()
{
    gl_FragData[0] = _Color;
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
    gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    _glesFragData = _Color;
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Vector 0 [_Color]
"!!GLES"
                }
                SubProgram "gles3 " {
                    Vector 0 [_Color]
"!!GLES3"
                }
            }
        }
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Tags { "LightMode" = "Always" }
            Cull Off
            Color [_Color]
        }
    }
    Dependency "BillboardShader" = "Hidden/TerrainEngine/TreeImposter"
    Fallback Off
}
