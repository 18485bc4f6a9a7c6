// Fades a camera's whole picture to one colour.
VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv;
    gl_Position = vec4(aUv * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D _MainTex;
uniform vec4 _ColorToFade;
uniform float _FadeAmount;
void main() { oColor = mix(texture(_MainTex, vUv), _ColorToFade, _FadeAmount); }
#endif
