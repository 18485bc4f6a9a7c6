// Drops on the lens. Each is a small lens of its own; as _Timer runs to 0.5 they slide down and dry.
VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv;
    gl_Position = vec4(aUv * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D _MainTex;
uniform float _Timer, _Water, _Aspect;
void main() {
    vec2 grid = vUv * vec2(5.0 * _Aspect, 5.0);
    float column = floor(grid.x);
    grid.y += fract(column * 0.618 + _Water) + _Timer * _Timer * (8.0 + 14.0 * fract(column * 0.377 + _Water));
    vec4 luck = fract(sin(column * 12.99 + floor(grid.y) * 78.23 + _Water * 37.0 + vec4(0.0, 1.0, 2.0, 3.0)) * 437.585);
    float radius = (0.08 + 0.2 * luck.z * luck.z) * step(0.4, luck.w) * clamp(1.9 - _Timer * 4.4, 0.0, 1.0) + 1e-4;
    vec2 from = (fract(grid) - 0.3 - luck.xy * 0.4) / radius;
    from.x *= 1.1 + 0.2 * clamp(from.y, -1.0, 1.0);
    float reach = length(from);
    float inside = clamp((1.0 - reach) * radius * 90.0, 0.0, 1.0);
    vec3 color = texture(_MainTex, vUv - from * inside * radius * 0.35).rgb;
    float glint = clamp((0.26 - distance(from, vec2(-0.35, 0.42))) * 9.0, 0.0, 1.0);
    oColor = vec4(color + inside * (glint * 0.7 + 0.04 - from.y * reach * reach * 0.2), 1.0);
}
#endif
