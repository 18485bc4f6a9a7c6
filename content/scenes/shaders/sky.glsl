VARYING vec3 vDirection;

#ifdef VERTEX
void main() {
    vDirection = aPosition;
    gl_Position = uViewProjection * vec4(uEye + aPosition * 100.0, 1.0);
}
#else
uniform vec4 _MidSky;
uniform float _SunSize;
void main() {
    vec3 direction = normalize(vDirection);
    float height = max(direction.y, 0.0);
    vec3 color = mix(_Horizon.rgb, _MidSky.rgb, height / (height + 0.06) * 1.25);
    color = mix(color, _Zenith.rgb, smoothstep(0.06, 0.42, height));
    float away = distance(direction, normalize(_SunDirection.xyz)) / _SunSize;
    float halo = 0.7 / (1.0 + away * away * 0.16) + 0.1 * clamp((2.0 - away) * 14.0, 0.0, 1.0);
    color = mix(color, _SunColor.rgb, halo * _SunColor.a);
    oColor = vec4(mix(color, _SunColor.rgb + 0.16, clamp((1.0 - away) * 24.0, 0.0, 1.0) * _SunColor.a), 1.0);
}
#endif
