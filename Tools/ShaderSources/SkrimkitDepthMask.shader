// The sprite toolkit's UI masks: writes depth only, so that the UI drawn later behind the mask's quad is hidden.
// Drawn with the opaque geometry, before the blended sprites.
Shader "Skrimkit/Depth Mask" {
    SubShader {
        Tags { "Queue" = "Geometry" "IgnoreProjector" = "True" }
        Pass {
            ZWrite On Cull Off Lighting Off
            ColorMask 0
            Blend Off
            Fog { Mode Off }
            BindChannels { Bind "vertex", vertex }
            SetTexture [_Dummy] { combine primary }
        }
    }
    Fallback Off
}
