#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/scene/Component.h"

namespace Engine {
class RawImage;
class RectTransform;
class Texture;
}  // namespace Engine

namespace Lurewick {

class AvatarImageController;
class AvatarModel;

/// Draws avatars off screen into small square pictures, one PNG file for each player in the data folder.
/// The one instance is made on first use.
class AvatarThumbnailGenerator : public Engine::Component {
    COMPONENT(AvatarThumbnailGenerator);

public:
    static constexpr int ThumbnailWidth = 128;
    static constexpr int ThumbnailHeight = 128;

    static std::filesystem::path GetThumbnailPath(int64_t userSn);
    static bool IsExistsThumbnail(int64_t userSn);
    /// Writes the player's file.
    static void TryGenerate(int64_t userSn, const AvatarModel& avatarModel);
    /// Throws when the player has no file.
    static std::shared_ptr<Engine::Texture> LoadThumbnail(int64_t userSn);
    /// These two draw it anew first.
    static std::shared_ptr<Engine::Texture> LoadThumbnail(int64_t userSn, const AvatarModel& avatarModel);
    static void ApplyThumbnail(int64_t userSn, const AvatarModel& avatarModel, Engine::RawImage* image);

private:
    static AvatarThumbnailGenerator& Instance();
    void Generate(int64_t userSn, const AvatarModel& avatarModel);

    /// The square that the picture shows.
    Engine::Ref<Engine::RectTransform> _frame;
    Engine::Ref<AvatarImageController> _avatarImage;
};

}  // namespace Lurewick
