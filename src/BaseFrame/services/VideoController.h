#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/Component.h"

namespace Engine {
class VideoPlayer;
}

namespace BaseFrame {

/// Drives a video player: an opening that plays once, then a range of frames that loops.
class VideoController : public Component {
    COMPONENT(VideoController);

public:
    static constexpr int64_t NoForcedEnd = -1;

    /// The one on the same object, unless the template names another.
    Ref<VideoPlayer> video;
    int repeatSectionStartFrame = 38;
    int repeatSectionEndFrame = 82;
    /// From this frame on the video counts as done, though it plays on.
    int64_t forceEndFrame = NoForcedEnd;
    bool IsRepeatSection = false;
    /// Playback has reached the repeat section.
    bool IsCoverScreen = false;

    bool IsPlaying() const;
    bool IsLooping() const;
    bool IsPrepared() const;
    bool IsDone() const { return _isDone; }
    float Time() const;
    /// In whole seconds.
    uint64_t Duration() const;
    float NTime() const;

    /// A name in the "Videos" folder. Throws std::invalid_argument for one that would leave it.
    void LoadVideo(const std::string& name);
    void PrepareVideo();
    void PlayVideo();
    void StopVideo();
    void PauseVideo();
    void RestartVideo();
    /// From 0 to 1.
    void Seek(float nTime);
    void LoopVideo(bool toggle);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool _isSeeking = false;
    bool _isCompletedSeek = false;
    bool _isDone = false;
};

}  // namespace BaseFrame
