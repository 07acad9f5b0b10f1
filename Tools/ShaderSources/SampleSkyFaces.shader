// A sky of six flat colours, one a face (pass i draws face i of the sky cube: +z, -z, +x, -x, +y, -y): a
// daylight blue ahead, a warm evening glow to the right, a deep blue above.
Shader "Sample/Sky Faces" {
    SubShader {
        Tags { "Queue" = "Background" "RenderType" = "Background" }
        Pass {
            // +z
            ZWrite Off Cull Off Fog { Mode Off }
            Color (0.352941, 0.627451, 0.921569, 1)
        }
        Pass {
            // -z
            ZWrite Off Cull Off Fog { Mode Off }
            Color (0.156863, 0.235294, 0.54902, 1)
        }
        Pass {
            // +x
            ZWrite Off Cull Off Fog { Mode Off }
            Color (0.980392, 0.823529, 0.470588, 1)
        }
        Pass {
            // -x
            ZWrite Off Cull Off Fog { Mode Off }
            Color (0.784314, 0.470588, 0.666667, 1)
        }
        Pass {
            // +y
            ZWrite Off Cull Off Fog { Mode Off }
            Color (0.117647, 0.352941, 0.784314, 1)
        }
        Pass {
            // -y
            ZWrite Off Cull Off Fog { Mode Off }
            Color (0.470588, 0.392157, 0.313725, 1)
        }
    }
    Fallback Off
}
