varying lowp vec4 v_color;
void main ()
{
    lowp vec4 c = v_color * 0.5;
    gl_FragColor = c + c;}
