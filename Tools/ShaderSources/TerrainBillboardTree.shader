// Far trees as camera-facing quads textured from the terrain's imposter strip: each vertex holds the tree's
// base, its first coordinate the image slice, its second the corner's offset; the tree renderer sets the imposter
// camera's axes, the camera position and the squared tree distance on its billboard material.
Shader "Hidden/TerrainEngine/BillboardTree" {
    Properties {
        _MainTex ("Imposter strip", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue" = "Geometry+200" "RenderType" = "Opaque" }
        Pass {
            Tags { "LightMode" = "Always" }
            Cull Off
            Program "vp" {
                SubProgram "gles " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_TreeBillboardCameraRight]
                    Vector 5 [_TreeBillboardCameraUp]
                    Vector 6 [_TreeBillboardCameraPos]
                    Vector 7 [_TreeBillboardDistances]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp float xlv_FAR;
void main ()
{
    highp vec4 v = _glesVertex;
    // Every corner sits on the tree's base; its offsets run along the imposter camera's right and up, so the
    // quad shows the image the way it was drawn.
    v.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;
    highp vec2 d = _glesVertex.xz - _TreeBillboardCameraPos.xz;
    // Positive beyond the tree distance: those trees are cut.
    xlv_FAR = dot (d, d) - _TreeBillboardDistances.x;
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = vec2 (_glesMultiTexCoord0.x, step (0.0, _glesMultiTexCoord0.y));
    gl_Position = (glstate_matrix_mvp * v);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp float xlv_FAR;
void main ()
{
    lowp vec4 t = texture2D (_MainTex, xlv_TEXCOORD0);
    // The strip's background has alpha 0.
    if (t.a < 0.5 || xlv_FAR > 0.0)
        discard;
    gl_FragData[0] = vec4 (t.rgb * xlv_COLOR.rgb, 1.0);
}
#endif
"
                }
                SubProgram "gles3 " {
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    Matrix 0 [glstate_matrix_mvp]
                    Vector 4 [_TreeBillboardCameraRight]
                    Vector 5 [_TreeBillboardCameraUp]
                    Vector 6 [_TreeBillboardCameraPos]
                    Vector 7 [_TreeBillboardDistances]
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
in vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
out lowp vec4 xlv_COLOR;
out highp vec2 xlv_TEXCOORD0;
out highp float xlv_FAR;
void main ()
{
    highp vec4 v = _glesVertex;
    // Every corner sits on the tree's base; its offsets run along the imposter camera's right and up, so the
    // quad shows the image the way it was drawn.
    v.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;
    highp vec2 d = _glesVertex.xz - _TreeBillboardCameraPos.xz;
    // Positive beyond the tree distance: those trees are cut.
    xlv_FAR = dot (d, d) - _TreeBillboardDistances.x;
    xlv_COLOR = _glesColor;
    xlv_TEXCOORD0 = vec2 (_glesMultiTexCoord0.x, step (0.0, _glesMultiTexCoord0.y));
    gl_Position = (glstate_matrix_mvp * v);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in lowp vec4 xlv_COLOR;
in highp vec2 xlv_TEXCOORD0;
in highp float xlv_FAR;
layout(location = 0) out mediump vec4 _glesFragData;
void main ()
{
    lowp vec4 t = texture (_MainTex, xlv_TEXCOORD0);
    // The strip's background has alpha 0.
    if (t.a < 0.5 || xlv_FAR > 0.0)
        discard;
    _glesFragData = vec4 (t.rgb * xlv_COLOR.rgb, 1.0);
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
