/*
 * Renders avatars to PNG files, one per userSn, and loads them as textures. One persistent object
 * off any canvas does the drawing: Generate sets up its avatar image, captures the frame and
 * writes the file to the data folder. LoadThumbnail with only a userSn reads a file that has to
 * exist already, while the overload with a model writes it first.
 */
#include "state/avatar/AvatarThumbnailGenerator.h"

#include "engine/assets/Template.h"
#include "engine/core/Files.h"
#include "engine/core/PerRun.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "state/avatar/AvatarImageController.h"

namespace Lurewick {

using namespace Engine;

DESCRIBE(AvatarThumbnailGenerator, Component) { BIND(_frame, _avatarImage); }

AvatarThumbnailGenerator& AvatarThumbnailGenerator::Instance() {
    auto& instance = PerRun<Ref<AvatarThumbnailGenerator>>();
    if (!instance) {
        // It is on no canvas, so it is never seen.
        GameObject* object = Template::Get("avatar_thumbnail_generator")->Instantiate(nullptr);
        // The reference is reused by later calls, so the object has to outlast the scene in which
        // it was first needed.
        object->MakePersistent();
        instance = object->GetComponent<AvatarThumbnailGenerator>();
    }
    return *instance;
}

void AvatarThumbnailGenerator::Generate(int64_t userSn, const AvatarModel& avatarModel) {
    // One image serves all users, so it has to be set up before each capture or the file would
    // show the previous avatar.
    _avatarImage->Setup(avatarModel);
    // Replaces the user's earlier file, and the atomic write keeps a reader from finding half a
    // PNG.
    Files::WriteAtomic(GetThumbnailPath(userSn), Renderer::Capture(*_frame, ThumbnailWidth, ThumbnailHeight).ToPng());
}

std::filesystem::path AvatarThumbnailGenerator::GetThumbnailPath(int64_t userSn) {
    return Files::DataFolder() / (std::to_string(userSn) + ".png");
}

bool AvatarThumbnailGenerator::IsExistsThumbnail(int64_t userSn) { return Files::Exists(GetThumbnailPath(userSn)); }

void AvatarThumbnailGenerator::TryGenerate(int64_t userSn, const AvatarModel& avatarModel) {
    Instance().Generate(userSn, avatarModel);
}

TexturePtr AvatarThumbnailGenerator::LoadThumbnail(int64_t userSn) {
    return Texture::FromPng(Files::Read(GetThumbnailPath(userSn)));
}

TexturePtr AvatarThumbnailGenerator::LoadThumbnail(int64_t userSn, const AvatarModel& avatarModel) {
    // Renders at each call without asking IsExistsThumbnail, so an older file cannot hide a
    // changed avatar; the price is a capture and a file write each time.
    TryGenerate(userSn, avatarModel);
    return LoadThumbnail(userSn);
}

void AvatarThumbnailGenerator::ApplyThumbnail(int64_t userSn, const AvatarModel& avatarModel, RawImage* image) {
    image->SetTexture(LoadThumbnail(userSn, avatarModel));
}

}  // namespace Lurewick
