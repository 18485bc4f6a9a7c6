#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/assets/Catalog.h"
#include "engine/core/Enum.h"

namespace Engine {
class Figure;
class Image;
}  // namespace Engine

namespace Lurewick {

/// The first folder of a key.
NAMED_ENUM(ResourcesRole, Property, ItemGrade, NpcPortrait, EpisodeTitle, AvatarImage, IconFish, IconGear, IconShop,
           IconCurrency, IconSkill, IconNpc, IconFood, IconFoodMaterial, RoundImage, EpisodeImage, FightingMention,
           CellBackground, GuideImage, Banner, SupporterAvatar, PodiumAvatar, HomeEventBg, PodiumMention, SeasonPass);

NAMED_ENUM(AssetBundleLabel, AvatarImage, MasterData, TemplateList, MapTemplate, GearTemplate, FishTemplate, Remote,
           IconFish, SummaryGuideImage, Transition);

/// The game's way to the asset catalog: it forms the keys, and notes each for crash reports.
/// A handle is given back with its Release. What is loaded for an owner or into an image is given back when that goes.
namespace ResourcesLoadHelper {

using SpriteCallback = std::function<void(SpritePtr)>;

void RecordKey(const std::string& key);

AssetHandle<bool> InitializeAssetCatalogAsync();
AssetHandle<std::int64_t> GetDownloadSizeAsync(AssetBundleLabel label);
AssetHandle<bool> DownloadDependenciesAsync(AssetBundleLabel label);

template <class T>
LoadHandle<T> LoadAssetAsyncBySimplifyName(const std::string& key) {
    RecordKey(key);
    return Catalog::Load<T>(key);
}

/// False for a key that the catalog lacks; the callback then gets null.
template <class T>
bool LoadAssetAsync(const std::string& key, const Owner& owner, std::function<void(std::shared_ptr<T>)> callback) {
    const auto handle = LoadAssetAsyncBySimplifyName<T>(key);
    handle.OnCompleted(owner, std::move(callback));
    owner.Register([handle] { handle.Release(); });
    return handle.Status() != AssetStatus::Failed;
}

template <class T>
LoadListHandle<T> LoadAssetsAsync(const std::string& label) {
    RecordKey(label);
    return Catalog::LoadLabel<T>(label);
}
template <class T>
LoadListHandle<T> LoadAssetsAsync(AssetBundleLabel label) {
    return LoadAssetsAsync<T>(EnumName(label));
}
template <class T>
LoadListHandle<T> LoadAssetsAsync(const std::vector<std::string>& keys, const std::string& logKey) {
    if (!logKey.empty()) RecordKey(logKey);
    return Catalog::LoadAll<T>(keys);
}

template <class T>
void Release(const AssetHandle<T>& handle) {
    handle.Release();
}

std::string GetImageAssetPath(ResourcesRole role, std::string_view spriteName);
bool LoadSpriteAsync(const std::string& key, const Owner& owner, SpriteCallback callback);
bool LoadSpriteAsync(ResourcesRole role, std::string_view spriteName, const Owner& owner, SpriteCallback callback);
/// Falls back to the Korean caption.
void LoadFightingMentionAsync(std::string_view name, const Owner& owner, SpriteCallback callback);
void LoadPodiumMentionAsync(std::string_view name, const Owner& owner, SpriteCallback callback);

// These fill an image, which is disabled until the sprite is there. The latest fill of an image wins.
void LoadSpriteAsync(const std::string& key, Image* image, bool nativeSize = false);
void LoadSpriteAsync(ResourcesRole role, std::string_view spriteName, Image* image, bool nativeSize = false);
void LoadNpcPortraitAsync(std::string_view name, Image* image);
void LoadSkillIconAsync(std::string_view name, Image* image);
void LoadFishIconAsync(std::string_view name, Image* image);
void LoadGearIconAsync(std::string_view name, Image* image);
void LoadShopIconAsync(std::string_view name, Image* image);
void LoadCurrencyIconAsync(std::string_view name, Image* image);
void LoadNpcIconAsync(std::string_view name, Image* image);
void LoadFoodIconAsync(std::string_view name, Image* image);
void LoadFoodMaterialIconAsync(std::string_view name, Image* image);
void LoadAvatarAsync(std::string_view name, Image* image, bool nativeSize = false);
void LoadEpisodeTitleAsync(std::string_view name, Image* image);
void LoadCellBackgroundAsync(std::string_view name, Image* image);
/// These two add the language to the name.
void LoadHomEventAsync(std::string_view name, Image* image);
void LoadSeasonPassAsync(std::string_view name, Image* image);
/// Leaves the image enabled meanwhile.
void LoadEpisodeImageAsync(std::string_view name, Image* image);
void GetRoundSpriteAsync(std::string_view name, Image* image, bool fade = false);
/// Empties the image, and abandons a fill that is under way.
void ReleaseSprite(Image* image);

InstanceHandle InstantiateAsyncSimplifyName(const std::string& key, Transform* parent, bool active = true);
InstanceHandle InstantiateTemplateBySimplifyNameAsync(ResourcesRole role, std::string_view name, Transform* parent);
/// An instance whose owner has ended by the time that it arrives is given back; a failure calls nothing.
void InstantiateAsync(const std::string& key, Transform* parent, const Owner& owner,
                      std::function<void(GameObject*)> callback, bool defaultActive = true);
InstanceHandle InstantiateSkeletonAnimation(std::string_view name, Transform* parent);
void InstantiateSkeletonAnimation(std::string_view name, Transform* parent, const Owner& owner,
                                  std::function<void(Figure*)> callback, bool defaultActive = true);
void ReleaseInstance(GameObject* instance);
void ReleaseSkeletonAnimation(Ref<Figure>& figure);

/// What ships with the game, at once and uncounted; null for an unknown path.
template <class T>
std::shared_ptr<T> LoadResources(std::string path) {
    std::erase(path, '\r');
    return Catalog::Find<T>(path);
}
template <class T>
std::vector<std::shared_ptr<T>> LoadResourcesAll(std::string folder) {
    std::erase(folder, '\r');
    return Catalog::FindAll<T>(folder);
}
Task<std::shared_ptr<RenderTexture>> GetRenderTexture(std::string fileName);
TemplatePtr GetAvatar(const std::string& avatarName);

}  // namespace ResourcesLoadHelper
}  // namespace Lurewick
