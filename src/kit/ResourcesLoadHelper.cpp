/*
 * Forms catalog keys from a role and a name, and loads sprites or creates instances from them. The
 * overloads for an image lead to Fill, which ties each load to that image, so that a newer fill or
 * ReleaseSprite abandons the older one. The overloads for an owner hand the result to a callback
 * instead, and the load is given back when the owner ends. Instances take a path of their own,
 * which ends in ReleaseInstance.
 */
#include "kit/ResourcesLoadHelper.h"

#include "engine/animation/Animator.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "kit/LocalizeHelper.h"
#include "platform/Analytics.h"

namespace Lurewick::ResourcesLoadHelper {
namespace {

using enum ResourcesRole;

/// Sits beside an image and owns its latest fill.
struct ImageFill : Component {
    CancellationSource load;
};

// Empties the image, starts the load under a fresh owner, and sets the sprite when it arrives. A
// null image is ignored, and nothing is loaded for it.
void Fill(const std::string& key, Image* image, bool hideMeanwhile, std::function<void()> then = {}) {
    if (!image) return;
    // Cancels the previous fill first. Otherwise a slow older load could arrive last and replace
    // the newer sprite.
    ReleaseSprite(image);
    if (hideMeanwhile) image->SetEnabled(false);
    const Owner fill = image->GetOrAddComponent<ImageFill>()->load.Renew(image);
    LoadSpriteAsync(key, fill, [image, then = std::move(then)](SpritePtr sprite) {
        // This also runs with a null sprite when the load fails, so the image is then enabled
        // again but empty.
        image->SetEnabled(true);
        image->SetSprite(std::move(sprite));
        // What follows needs a sprite to work on, so it is skipped after a failed load.
        if (then && image->GetSprite()) then();
    });
}

// In "zh-TW" the name "spring" becomes "spring_ct", in Korean "spring_ko".
std::string Localised(std::string_view name) { return Format("{0}_{1}", name, LocalizeHelper::GetLanguageCode()); }
std::string FigureKey(std::string_view name) { return Format("Wendrel/{0}.prefab", name); }

}  // namespace

void RecordKey(const std::string& key) { Platform::Analytics::SetCrashKey("aa_path", key); }

AssetHandle<bool> InitializeAssetCatalogAsync() { return Catalog::Initialize(Files::DataFolder() / "catalog"); }
// The label is the enum value's own name, so renaming a value changes what is asked of the
// catalog.
AssetHandle<std::int64_t> GetDownloadSizeAsync(AssetBundleLabel label) {
    return Catalog::DownloadSize(EnumName(label));
}
AssetHandle<bool> DownloadDependenciesAsync(AssetBundleLabel label) { return Catalog::Download(EnumName(label)); }

// IconFish and "carp" give "IconFish/carp.png".
std::string GetImageAssetPath(ResourcesRole role, std::string_view spriteName) {
    return Format("{0}/{1}.png", role, spriteName);
}

// True means only that the load has not failed by the time this returns; the sprite may still be
// on its way.
bool LoadSpriteAsync(const std::string& key, const Owner& owner, SpriteCallback callback) {
    return LoadAssetAsync<Sprite>(key, owner, std::move(callback));
}

bool LoadSpriteAsync(ResourcesRole role, std::string_view spriteName, const Owner& owner, SpriteCallback callback) {
    return LoadSpriteAsync(GetImageAssetPath(role, spriteName), owner, std::move(callback));
}

void LoadFightingMentionAsync(std::string_view name, const Owner& owner, SpriteCallback callback) {
    const auto keyIn = [name](const std::string& language) {
        return GetImageAssetPath(FightingMention, Format("{0}/{1}", language, name));
    };
    const std::string own = keyIn(LocalizeHelper::GetLanguageCode());
    // The catalog is asked before loading, so the callback runs for one key only. With "ct" and
    // the name "hit", "FightingMention/ct/hit.png" is tried first, then
    // "FightingMention/ko/hit.png".
    LoadSpriteAsync(Catalog::Find<Sprite>(own) ? own : keyIn("ko"), owner, std::move(callback));
}

// The language is a suffix of the name here, not a folder, and there is no fallback to another
// language.
void LoadPodiumMentionAsync(std::string_view name, const Owner& owner, SpriteCallback callback) {
    LoadSpriteAsync(PodiumMention, Localised(name), owner, std::move(callback));
}

void LoadSpriteAsync(const std::string& key, Image* image, bool nativeSize) {
    Fill(key, image, true, [=] {
        // The native size comes from the sprite, so it can be set only after the sprite is in
        // place.
        if (nativeSize) image->SetNativeSize();
    });
}

void LoadSpriteAsync(ResourcesRole role, std::string_view spriteName, Image* image, bool nativeSize) {
    LoadSpriteAsync(GetImageAssetPath(role, spriteName), image, nativeSize);
}

void LoadNpcPortraitAsync(std::string_view name, Image* image) { LoadSpriteAsync(NpcPortrait, name, image); }
void LoadSkillIconAsync(std::string_view name, Image* image) { LoadSpriteAsync(IconSkill, name, image); }
void LoadFishIconAsync(std::string_view name, Image* image) { LoadSpriteAsync(IconFish, name, image); }
void LoadGearIconAsync(std::string_view name, Image* image) { LoadSpriteAsync(IconGear, name, image); }
void LoadShopIconAsync(std::string_view name, Image* image) { LoadSpriteAsync(IconShop, name, image); }
void LoadCurrencyIconAsync(std::string_view name, Image* image) { LoadSpriteAsync(IconCurrency, name, image); }
void LoadNpcIconAsync(std::string_view name, Image* image) { LoadSpriteAsync(IconNpc, name, image); }
void LoadFoodIconAsync(std::string_view name, Image* image) { LoadSpriteAsync(IconFood, name, image); }
void LoadFoodMaterialIconAsync(std::string_view name, Image* image) { LoadSpriteAsync(IconFoodMaterial, name, image); }
void LoadAvatarAsync(std::string_view name, Image* image, bool nativeSize) {
    LoadSpriteAsync(AvatarImage, name, image, nativeSize);
}
void LoadEpisodeTitleAsync(std::string_view name, Image* image) { LoadSpriteAsync(EpisodeTitle, name, image); }
void LoadCellBackgroundAsync(std::string_view name, Image* image) { LoadSpriteAsync(CellBackground, name, image); }
void LoadHomEventAsync(std::string_view name, Image* image) { LoadSpriteAsync(HomeEventBg, Localised(name), image); }
void LoadSeasonPassAsync(std::string_view name, Image* image) { LoadSpriteAsync(SeasonPass, Localised(name), image); }
void LoadEpisodeImageAsync(std::string_view name, Image* image) {
    Fill(GetImageAssetPath(EpisodeImage, name), image, false);
}

void GetRoundSpriteAsync(std::string_view name, Image* image, bool fade) {
    constexpr float FadeSeconds = 0.2f;
    Fill(GetImageAssetPath(RoundImage, name), image, true, [=] {
        // Only the target of the fade is given. The alpha that it starts from is whatever the
        // image has at that moment.
        if (fade) TweenFade(image, 1, FadeSeconds);
    });
}

void ReleaseSprite(Image* image) {
    if (!image) return;
    // Cancelling also gives back a sprite that has already arrived, because its release is
    // registered with the same owner.
    if (const auto* fill = image->GetComponent<ImageFill>()) fill->load.Cancel();
    image->SetSprite(nullptr);
}

InstanceHandle InstantiateAsyncSimplifyName(const std::string& key, Transform* parent, bool active) {
    RecordKey(key);
    return Catalog::Instantiate(key, parent, active);
}

InstanceHandle InstantiateTemplateBySimplifyNameAsync(ResourcesRole role, std::string_view name, Transform* parent) {
    return Catalog::Instantiate(Format("{0}/{1}.prefab", role, name), parent);
}

void InstantiateAsync(const std::string& key, Transform* parent, const Owner& owner,
                      std::function<void(GameObject*)> callback, bool defaultActive) {
    // It is created inactive, so that it does not show before the owner has been checked. The
    // completion gets an empty owner on purpose: tied to the real one, it could be dropped when
    // that ends, and nobody would give the instance back.
    InstantiateAsyncSimplifyName(key, parent, false).OnCompleted({}, [=](const Ref<GameObject>& instance) {
        if (!instance || owner.IsCancellationRequested()) return ReleaseInstance(instance);
        // The active state is set before the callback, which may therefore still change it.
        instance->SetActive(defaultActive);
        if (callback) callback(instance);
    });
}

InstanceHandle InstantiateSkeletonAnimation(std::string_view name, Transform* parent) {
    return Catalog::Instantiate(FigureKey(name), parent);
}

void InstantiateSkeletonAnimation(std::string_view name, Transform* parent, const Owner& owner,
                                  std::function<void(Figure*)> callback, bool defaultActive) {
    // The callback must not be empty. InstantiateAsync tests only this wrapper, which is never
    // empty.
    const auto deliver = [callback = std::move(callback)](GameObject* instance) {
        callback(instance->GetComponent<Figure>());
    };
    InstantiateAsync(FigureKey(name), parent, owner, deliver, defaultActive);
}

void ReleaseInstance(GameObject* instance) {
    // An instance that the catalog does not take back is destroyed directly. Null is ignored,
    // which the callers above rely on.
    if (instance && !Catalog::ReleaseInstance(instance)) Destroy(instance);
}

// Clears the caller's reference too, so a second call does nothing.
void ReleaseSkeletonAnimation(Ref<Figure>& figure) {
    if (figure) ReleaseInstance(figure->GetGameObject());
    figure = nullptr;
}

// The name is taken by value, so that the coroutine keeps its own copy after the caller's string
// is gone.
Task<std::shared_ptr<RenderTexture>> GetRenderTexture(std::string fileName) {
    co_return LoadResources<RenderTexture>("RenderTexture/" + fileName);
}

TemplatePtr GetAvatar(const std::string& avatarName) { return LoadResources<Template>("Avatar/" + avatarName); }

}  // namespace Lurewick::ResourcesLoadHelper
