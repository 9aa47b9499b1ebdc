#version 440
// The canvas with the glow added (plus-lighter), quantised to 8 bits with a fixed grain: a wide, faint
// gradient then shows no steps of one colour level. The grain is the CPU drawing's (ditherGrain), taken
// at the pixel's centre, which lies half a pixel past the corner the CPU drawing uses.

layout(location = 0) in vec3 glow;

layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 canvas;
};

void main()
{
    float grain = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)) - 0.036473855));
    // Clamped once, after quantising: a colour past white still ends at white.
    vec3 c = min(floor((canvas.rgb + glow) * 255.0 + grain) * (1.0 / 255.0), vec3(1.0));
    fragColor = vec4(c, 1.0) * qt_Opacity;
}
