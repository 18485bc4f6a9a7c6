/*
 * Follows a VideoPlayer frame by frame and keeps the flags that callers poll: done, seeking, and
 * whether the repeat section has been reached. OnUpdate compares the current frame with the
 * section's bounds and jumps back when repetition is on, while the player's events report the end
 * of loading, seeking and playback. LoadVideo only starts the preparation, and PlayVideo,
 * StopVideo, Seek and LoopVideo pass nothing to the player until IsPrepared is true.
 */
#include "BaseFrame/services/VideoController.h"

#include "engine/animation/VideoPlayer.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"

namespace BaseFrame {

DESCRIBE(VideoController, Component) {
    BIND_OPTIONAL(video);
    BIND(repeatSectionStartFrame, repeatSectionEndFrame, forceEndFrame);
}

void VideoController::OnCreate() {
    // The other methods use video without a null check, so it has to be set here.
    if (!video) video = GetOrAddComponent<VideoPlayer>();
}

void VideoController::OnEnable() {
    _isSeeking = _isCompletedSeek = IsCoverScreen = false;
    video->PrepareCompleted.Subscribe(WhileEnabled(), [this] { _isDone = false; });
    video->SeekCompleted.Subscribe(WhileEnabled(), [this] { _isCompletedSeek = true; });
    video->LoopPointReached.Subscribe(WhileEnabled(), [this] {
        _isDone = true;
        _isSeeking = false;
    });
}

void VideoController::OnUpdate() {
    if (!IsPrepared() || !IsPlaying()) return;
    const int64_t frame = video->Frame();
    // A finished seek counts only once the frame reads below the section's end. With 38 and 82,
    // frame 82 starts a jump to 38, and updates that still read 82 return below instead of seeking
    // again.
    if (_isCompletedSeek && frame < repeatSectionEndFrame) _isSeeking = _isCompletedSeek = false;
    if (_isSeeking) return;
    if (forceEndFrame != NoForcedEnd && frame >= forceEndFrame) {
        _isDone = true;
        return;
    }
    if (frame >= repeatSectionStartFrame) IsCoverScreen = true;
    if (IsRepeatSection && frame >= repeatSectionEndFrame) {
        _isSeeking = true;
        video->SetFrame(repeatSectionStartFrame);
    }
}

bool VideoController::IsPlaying() const { return video->IsPlaying(); }
bool VideoController::IsLooping() const { return video->IsLooping; }
bool VideoController::IsPrepared() const { return video->IsPrepared(); }
float VideoController::Time() const { return video->Time(); }
uint64_t VideoController::Duration() const {
    return TruncateToInt<uint64_t>(static_cast<float>(video->FrameCount()) / VideoPlayer::FrameRate);
}
// A video shorter than one second has a Duration of 0, which must not become the divisor.
float VideoController::NTime() const { return Duration() == 0 ? 0 : Time() / static_cast<float>(Duration()); }

void VideoController::LoadVideo(const std::string& name) {
    const std::string address = Files::Inside("Videos", name);
    if (video->Url() == address) return;
    video->SetUrl(address);
    PrepareVideo();
    for (const char* line : {"can set direct audio volume: False", "can set playback speed: False",
                             "can set skip on drop: False", "can set time: True", "can step: True"})
        Log::Info(line);
}

void VideoController::PrepareVideo() { video->Prepare(); }

void VideoController::PlayVideo() {
    _isSeeking = _isCompletedSeek = _isDone = IsCoverScreen = false;
    if (IsPrepared()) video->Play();
}

void VideoController::StopVideo() {
    IsCoverScreen = false;
    if (IsPrepared()) video->Stop();
}

void VideoController::PauseVideo() {
    if (IsPlaying()) video->Pause();
}

void VideoController::RestartVideo() {
    // Leaves the video paused at the start; PlayVideo resumes it and resets the flags.
    PauseVideo();
    Seek(0);
}

void VideoController::Seek(float nTime) {
    if (IsPrepared()) video->SetTime(Clamp01(nTime) * static_cast<float>(Duration()));
}

void VideoController::LoopVideo(bool toggle) {
    if (IsPrepared()) video->IsLooping = toggle;
}

}  // namespace BaseFrame
