#pragma once

#include "engine/assets/Template.h"
#include "engine/reactive/Observable.h"

namespace Engine {

class Animator;
class RenderTexture;

/// Plays a film into a texture. The film is a template of interface objects ("Video/Name") whose root has a size and
/// one clip; its texts follow the language. The player needs an active object.
class VideoPlayer : public Component {
    COMPONENT(VideoPlayer);

public:
    static constexpr float FrameRate = 30;

    bool IsLooping = false;
    Signal PrepareCompleted;
    Signal Started;
    /// At the end, whether or not it loops.
    Signal LoopPointReached;
    /// In the frame after a seek.
    Signal SeekCompleted;
    Subject<std::string> ErrorReceived;

    const TemplatePtr& Clip() const { return _clip; }
    void SetClip(TemplatePtr clip);
    /// A file name or path stands for the film of that name: "Videos/intro.mp4" is "Video/intro".
    const std::string& Url() const { return _url; }
    void SetUrl(std::string url);

    /// The picture: the target when one is set, else a texture of the film's own size. Null before it is prepared.
    std::shared_ptr<RenderTexture> GetTexture() const { return _target ? _target : _ownTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { _target = std::move(target); }

    /// Completes in a later frame.
    void Prepare();
    /// Prepares first when need be. After the end it starts over.
    void Play();
    void Pause() { _playing = false; }
    /// Back to the start, and no longer prepared.
    void Stop();
    bool IsPrepared() const { return _film != nullptr; }
    bool IsPlaying() const { return _playing && IsPrepared(); }

    float Length() const;
    float Time() const { return _time; }
    void SetTime(float seconds);
    std::int64_t FrameCount() const { return RoundToInt(Length() * FrameRate); }
    std::int64_t Frame() const;
    void SetFrame(std::int64_t frame) { SetTime(static_cast<float>(frame) / FrameRate); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { Stop(); }
    void CopyFrom(const Component& source) override;

private:
    void Load();
    void Draw();

    TemplatePtr _clip;
    std::string _url;
    std::shared_ptr<RenderTexture> _target;
    std::shared_ptr<RenderTexture> _ownTexture;
    Ref<Animator> _film;
    float _time = 0;
    bool _preparing = false;
    bool _playing = false;
    bool _announced = false;
    bool _seeking = false;
};

}  // namespace Engine
