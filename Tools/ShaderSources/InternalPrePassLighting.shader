// Draws one light into the light buffer from the camera's depth and the normals buffer. With p the pixel's world
// position (its depth turned back through _CameraClipToWorld), n the stored normal (rgb * 2 - 1) and
// c = _LightMatrix0 * p (the forward loop's light matrix):
//   DIRECTIONAL: l = -_LightDir.xyz, attenuation 1 (SHADOWS_SCREEN: the main light's shadows collected on screen,
//                tex(_ShadowMapTexture, the pixel's screen position).r);
//   POINT:       l towards _LightPos.xyz, attenuation = tex(_LightTextureB0, (c . c, 0.5)).a;
//   SPOT:        as a point light times (c.z > 0) * tex(_LightTexture0, c.xy / c.w + 0.5).a;
//   SHADOWS_CUBE (point) and SHADOWS_DEPTH (spot): attenuation *= min(1, max(lit, _LightShadowData.x) + fade), with
//                lit = the point light's cube map of distances (from _LightPositionRange) or the spot's map at
//                _World2Shadow * p, and fade = clamp(|p - orvel_ShadowFadeCenterAndType.xyz| * _LightShadowData.z
//                + _LightShadowData.w, 0, 1), as forward receivers have them;
//   light = _LightColor.rgb * max(0, n . l) * attenuation (_LightColor is twice the light's colour).
// Pass 0 (low dynamic range) multiplies exp2(-light) into a buffer cleared to white, so the buffer holds
// exp2(-sum of lights) and the final pass reads -log2 of it; pass 1 (high dynamic range) adds the light into a
// buffer cleared to black. The stencil test is the render loop's; culling and the depth test come from
// _CullMode and _ZTest of the material.
Shader "Hidden/Internal-PrePassLighting" {
    Properties {
        _LightTexture0 ("", any) = "" {}
        _LightTextureB0 ("", 2D) = "" {}
        _CullMode ("", Float) = 2
        _ZTest ("", Float) = 4
    }
    SubShader {
        Pass {
            ZWrite Off
            ZTest [_ZTest]
            Cull [_CullMode]
            Fog { Mode Off }
            Blend DstColor Zero
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifdef SHADOWS_SCREEN
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#ifdef SHADOWS_SCREEN
    attenuation = texture2D (_ShadowMapTexture, uv).r;
#endif
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define POINT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = texture (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = texture (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = texture (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifdef SHADOWS_SCREEN
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#ifdef SHADOWS_SCREEN
    attenuation = texture (_ShadowMapTexture, uv).r;
#endif
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords { "POINT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] Cube 3
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"!!GLES"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] Cube 3
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"!!GLES3"
                }
            }
        }
        Pass {
            ZWrite Off
            ZTest [_ZTest]
            Cull [_CullMode]
            Fog { Mode Off }
            Blend One One
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#extension GL_EXT_shadow_samplers : require
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (textureCube (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + shadow2DEXT (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = shadow2DEXT (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture2D (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifdef SHADOWS_SCREEN
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
varying highp vec4 xlv_SCREEN;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture2D (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture2D (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#ifdef SHADOWS_SCREEN
    attenuation = texture2D (_ShadowMapTexture, uv).r;
#endif
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture2D (_LightTexture0, c.xy / c.w + 0.5).a
        * texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture2D (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    gl_FragData[0] = vec4 (light, 0.0);
#else
    gl_FragData[0] = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define POINT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = texture (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = texture (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SHADOWS_DEPTH
uniform highp mat4 _World2Shadow;
#ifdef SHADOWS_NATIVE
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifdef SHADOWS_SOFT
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#endif
uniform highp vec4 _LightShadowData;
uniform highp vec4 orvel_ShadowFadeCenterAndType;
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#ifdef SHADOWS_CUBE
    highp vec3 fromLight = p - _LightPositionRange.xyz;
    highp float stored = dot (texture (_ShadowMapTexture, fromLight),
        vec4 (1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float lit = float (stored >= length (fromLight) * _LightPositionRange.w * 0.97);
#endif
#ifdef SHADOWS_DEPTH
    highp vec4 shadowCoord = _World2Shadow * vec4 (p, 1.0);
    highp vec3 coord = shadowCoord.xyz / shadowCoord.w;
#ifdef SHADOWS_NATIVE
#ifdef SHADOWS_SOFT
    highp float lit = 0.25 * (texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets0.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets1.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets2.xy, 0.0))
        + texture (_ShadowMapTexture, coord + vec3 (_ShadowOffsets3.xy, 0.0)));
#else
    highp float lit = texture (_ShadowMapTexture, coord);
#endif
#else
    highp float lit = float (texture (_ShadowMapTexture, coord.xy).r >= coord.z);
#endif
#endif
    highp float fade = clamp (distance (p, orvel_ShadowFadeCenterAndType.xyz) * _LightShadowData.z
        + _LightShadowData.w, 0.0, 1.0);
    attenuation *= min (1.0, max (lit, _LightShadowData.x) + fade);
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Matrix 0 [glstate_matrix_mvp]
"!!GLES3
#version 300 es
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
out highp vec4 xlv_SCREEN;
void main ()
{
    highp vec4 position = glstate_matrix_mvp * _glesVertex;
    xlv_SCREEN = position;
    gl_Position = position;
}
#endif
#ifdef FRAGMENT
#define HDR_PASS 1
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _CameraClipToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
#ifdef SHADOWS_SCREEN
uniform highp sampler2D _ShadowMapTexture;
#endif
#ifndef DIRECTIONAL
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#endif
#ifdef SPOT
uniform highp sampler2D _LightTexture0;
#endif
in highp vec4 xlv_SCREEN;
layout(location = 0) out highp vec4 _glesFragData;
void main ()
{
    highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
    highp float depth = texture (_CameraDepthTexture, uv).r;
    highp vec4 world = _CameraClipToWorld * vec4 (uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    highp vec3 p = world.xyz / world.w;
    highp vec3 n = texture (_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    n *= inversesqrt (max (dot (n, n), 1e-12));
#ifdef DIRECTIONAL
    highp vec3 l = -_LightDir.xyz;
    highp float attenuation = 1.0;
#ifdef SHADOWS_SCREEN
    attenuation = texture (_ShadowMapTexture, uv).r;
#endif
#else
    highp vec3 toLight = _LightPos.xyz - p;
    highp vec3 l = toLight * inversesqrt (max (dot (toLight, toLight), 1e-12));
    highp vec4 c = _LightMatrix0 * vec4 (p, 1.0);
#ifdef SPOT
    highp float attenuation = float (c.z > 0.0) * texture (_LightTexture0, c.xy / c.w + 0.5).a
        * texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#else
    highp float attenuation = texture (_LightTextureB0, vec2 (dot (c.xyz, c.xyz), 0.5)).a;
#endif
#endif
    highp vec3 light = _LightColor.rgb * (max (0.0, dot (n, l)) * attenuation);
#ifdef HDR_PASS
    _glesFragData = vec4 (light, 0.0);
#else
    _glesFragData = vec4 (exp2 (-light), 1.0);
#endif
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords { "POINT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] Cube 3
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"!!GLES"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_ShadowMapTexture] Cube 3
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
"!!GLES3"
                }
                SubProgram "gles3 " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_ShadowMapTexture] 2D 2
"!!GLES3"
                }
            }
        }
    }
    Fallback Off
}
