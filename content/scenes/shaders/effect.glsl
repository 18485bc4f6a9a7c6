// Particles, lines and trails: unlit, and gone a little way under the surface.
VARYING vec4 vColor;
VARYING vec3 vUvAndHeight;

#ifdef VERTEX
uniform vec4 _Color, _EffectTint;
uniform float _Murk;
void main() {
    vec4 color = aColor * _Color * _EffectTint;
    vColor = vec4(color.rgb * color.a, color.a);
    vUvAndHeight = vec3(aUv, 1.0 + aPosition.y * _Murk * 6.0);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
#else
uniform sampler2D _MainTex;
void main() { oColor = texture(_MainTex, vUvAndHeight.xy) * vColor * clamp(vUvAndHeight.z, 0.0, 1.0); }
#endif
