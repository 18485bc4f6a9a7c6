/*
 * Plays a film by stepping an instantiated template's animator with unscaled time and capturing it
 * into a texture before each frame. Play, Prepare and SetTime set flags that OnUpdate works
 * through one per update: load, seek notice, start notice, then advance. A non-null _film is what
 * counts as prepared; Load sets it, and Stop destroys it.
 */
#include "engine/animation/VideoPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Catalog.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

DESCRIBE(VideoPlayer, Component) {
    type.Tag("video");
    type.Attribute("clip", &Self::SetClip);
    type.Attribute<bool>("loop", [](Self& self, bool loop) { self.IsLooping = loop; });
}

void VideoPlayer::SetClip(TemplatePtr clip) {
    Stop();
    _url.clear();
    _clip = std::move(clip);
}

void VideoPlayer::SetUrl(std::string url) {
    SetClip(Template::Find("Video/" + std::filesystem::path(url).stem().string()));
    // This must follow SetClip, which clears _url.
    _url = std::move(url);
}

void VideoPlayer::Prepare() { _preparing = !IsPrepared(); }

void VideoPlayer::Play() {
    Prepare();
    if (IsPrepared() && _time >= Length()) SetTime(0);
    // Play during playback keeps the flag, so Started is not sent again; after a pause, a stop or
    // the end it is sent anew.
    _announced = _announced && _playing;
    _playing = true;
}

void VideoPlayer::Stop() {
    _playing = _preparing = _seeking = false;
    _time = 0;
    if (_film) Destroy(std::exchange(_film, nullptr)->GetGameObject());
}

float VideoPlayer::Length() const { return _film ? _film->CurrentLength() : 0; }

void VideoPlayer::SetTime(float seconds) {
    // Before loading the length is unknown, so only the lower bound holds; Load passes the time on
    // to the film.
    _time = std::max(_film ? std::min(seconds, Length()) : seconds, 0.0f);
    _seeking = true;
    if (_film) _film->Seek(_time);
}

std::int64_t VideoPlayer::Frame() const {
    // A time that was set from a frame must give that frame back.
    constexpr float RoundingSlack = 0.01f;
    // Frame 7 is set as 7/30 s, which may come back as 6.9999995 and would floor to 6 without the
    // slack. At the end of a 60-frame film the result is 59.
    return Clamp<std::int64_t>(FloorToInt(_time * FrameRate + RoundingSlack), 0,
                               std::max<std::int64_t>(FrameCount() - 1, 0));
}

void VideoPlayer::OnCreate() {
    Renderer::BeforeFrame().Subscribe(this, [this] { Draw(); });
}

void VideoPlayer::OnUpdate() {
    if (std::exchange(_preparing, false)) return Load();
    if (_film && std::exchange(_seeking, false)) return SeekCompleted.Emit();
    if (!IsPlaying()) return;
    if (!std::exchange(_announced, true)) return Started.Emit();

    // With 0.01 s left and a delta of 0.016 s the step is 0.01, and being shorter than the delta
    // it marks the end.
    const float step = std::min(Time::UnscaledDelta(), Length() - _time);
    const bool ends = step < Time::UnscaledDelta();
    _time = ends ? Length() : _time + step;
    _film->Advance(step);
    if (!ends) return;
    _playing = IsLooping;
    // This seeks the film directly, so looping sends no SeekCompleted.
    if (IsLooping) _film->Seek(_time = 0);
    LoopPointReached.Emit();
}

void VideoPlayer::CopyFrom(const Component& source) {
    const auto& other = static_cast<const VideoPlayer&>(source);
    _clip = other._clip;
    _url = other._url;
    IsLooping = other.IsLooping;
}

/// The film stands on no canvas, so it is seen only through the texture.
void VideoPlayer::Load() {
    GameObject* root = _clip ? _clip->Instantiate(nullptr) : nullptr;
    const RectTransform* box = RectTransform::Of(root);
    _film = box ? root->GetComponent<Animator>() : nullptr;
    if (!_film) {
        Destroy(root);
        _playing = false;
        const std::string message = "There is no film to play" + (_url.empty() ? "" : " at " + _url);
        Log::Error(message);
        return ErrorReceived.Emit(message);
    }
    root->MakePersistent();
    _film->SetEnabled(false);
    _film->Seek(_time);
    _ownTexture = std::make_shared<RenderTexture>(RoundToInt(box->Width()), RoundToInt(box->Height()), false);
    PrepareCompleted.Emit();
}

void VideoPlayer::Draw() {
    if (_film) Renderer::Capture(*RectTransform::Of(_film.Get()), *GetTexture());
}

}  // namespace Engine
