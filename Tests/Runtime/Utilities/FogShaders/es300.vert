#version 300 es
in vec4 _glesVertex;
in vec4 _glesColor;
uniform highp mat4 glstate_matrix_mvp;
out lowp vec4 v_color;
void main ()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    v_color = _glesColor;
}
