#pragma once

#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"

#include <any>
#include <filesystem>

namespace Engine {

struct TextAsset {
    /// The file's name without folder and extension.
    std::string Name;
    std::string Text;
};
using TextAssetPtr = std::shared_ptr<TextAsset>;

/// How assets of a type come from the content folder. Read gives null for an unknown key. A new kind of asset declares
/// its own two members, as those below do.
template <class T>
struct AssetKind {
    static std::shared_ptr<T> Read(const std::string& key);
    static std::vector<std::string> KeysOf(const std::string& label);
};

/// "IconFish/perch.png" is that drawing of content/art/, a bare name one of art/ui/. A label is a folder, and
/// "Folder_ko" stands for Folder/ko/.
template <>
SpritePtr AssetKind<Sprite>::Read(const std::string& key);
template <>
std::vector<std::string> AssetKind<Sprite>::KeysOf(const std::string& label);
/// "MasterData/Fish.txt" is in content/tables/; any other key is a file of content/data/, whose .txt or .json may be
/// left out. A label is a folder.
template <>
TextAssetPtr AssetKind<TextAsset>::Read(const std::string& key);
template <>
std::vector<std::string> AssetKind<TextAsset>::KeysOf(const std::string& label);
/// See Template::Find. The label "FishTemplate" is content/scenes/Fish/.
template <>
TemplatePtr AssetKind<Template>::Read(const std::string& key);
template <>
std::vector<std::string> AssetKind<Template>::KeysOf(const std::string& label);
/// "RenderTexture/Name" is a row of content/data/RenderTextures.tsv.
template <>
std::shared_ptr<RenderTexture> AssetKind<RenderTexture>::Read(const std::string& key);

enum class AssetStatus { None, Succeeded, Failed };

namespace Detail {

/// One request to the catalog, shared by the copies of its handle.
struct AssetRequest {
    AssetStatus status = AssetStatus::None;
    bool done = false;
    bool released = false;
    float progress = 0;
    std::any result;
    std::exception_ptr failure;
    /// The assets that it holds a reference on.
    std::vector<std::shared_ptr<const void>> held;
    /// Runs once a frame until it answers true.
    std::function<bool(AssetRequest&)> work;
    CompletionSource<> completion;
    std::vector<std::pair<Owner, std::function<void()>>> callbacks;

    /// `begin` runs at once; when it throws, the request has failed.
    static std::shared_ptr<AssetRequest> Start(const std::function<void(AssetRequest&)>& begin);
    void Hold(std::shared_ptr<const void> asset, const std::string& key);
    void Release();
};

}  // namespace Detail

/// A request to the catalog. Requests complete in a later frame, in the order in which they were made. One for a
/// missing key has the status Failed at once, is logged, and still completes. `co_await` gives the result or throws.
template <class T>
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<Detail::AssetRequest> request) : _request(std::move(request)) {}

    /// From the start of the request until its release.
    bool IsValid() const { return _request && !_request->released; }
    bool IsDone() const { return _request && _request->done; }
    AssetStatus Status() const { return _request ? _request->status : AssetStatus::None; }
    float PercentComplete() const { return _request ? _request->progress : 0; }
    /// Empty until it has succeeded.
    T Result() const { return Status() == AssetStatus::Succeeded ? std::any_cast<T>(_request->result) : T{}; }

    /// Calls back once with Result(), also after a failure; at once when the request is done.
    void OnCompleted(const Owner& owner, std::function<void(T)> callback) const {
        if (IsDone()) return callback(Result());
        _request->callbacks.emplace_back(owner, [request = std::weak_ptr(_request), callback = std::move(callback)] {
            callback(AssetHandle(request.lock()).Result());
        });
    }
    Task<T> GetTask() const { return Await(*this); }
    auto operator co_await() const { return GetTask().operator co_await(); }

    /// Gives its references back. What was loaded stays usable for whoever still has it.
    void Release() const {
        if (_request) _request->Release();
    }

private:
    static Task<T> Await(AssetHandle handle) {
        if (!handle._request) co_return T{};
        co_await handle._request->completion.GetTask();
        if (handle._request->failure) std::rethrow_exception(handle._request->failure);
        co_return handle.Result();
    }

    std::shared_ptr<Detail::AssetRequest> _request;
};

template <class T>
using LoadHandle = AssetHandle<std::shared_ptr<T>>;
template <class T>
using LoadListHandle = AssetHandle<std::vector<std::shared_ptr<T>>>;
using InstanceHandle = AssetHandle<Ref<GameObject>>;

/// The game's assets by key and label. Keys map to the files of the content folder by their form: see AssetKind.
class Catalog {
public:
    /// At once and without counting a reference; null for an unknown key.
    template <class T>
    static std::shared_ptr<T> Find(const std::string& key) {
        return AssetKind<T>::Read(key);
    }
    /// As Find, but an unknown key throws std::out_of_range.
    template <class T>
    static std::shared_ptr<T> Get(const std::string& key) {
        auto asset = Find<T>(key);
        if (!asset) ThrowMissing(key);
        return asset;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> FindAll(const std::string& label) {
        std::vector<std::shared_ptr<T>> assets;
        for (const std::string& key : AssetKind<T>::KeysOf(label)) assets.push_back(Get<T>(key));
        return assets;
    }

    template <class T>
    static LoadHandle<T> Load(const std::string& key) {
        return LoadHandle<T>(Request::Start([&](Request& request) { request.result = Take<T>(request, key); }));
    }
    /// Each key counts once, in the order given.
    template <class T>
    static LoadListHandle<T> LoadAll(const std::vector<std::string>& keys) {
        return LoadListHandle<T>(Request::Start([&](Request& request) { request.result = TakeAll<T>(request, keys); }));
    }
    template <class T>
    static LoadListHandle<T> LoadLabel(const std::string& label) {
        return LoadListHandle<T>(Request::Start([&](Request& request) {
            const auto keys = AssetKind<T>::KeysOf(label);
            if (keys.empty()) ThrowMissing(label);
            request.result = TakeAll<T>(request, keys);
        }));
    }
    /// The objects are made when the request completes; it is cancelled if the parent is gone by then. With `active`
    /// false no hook of theirs has run yet.
    static InstanceHandle Instantiate(const std::string& key, Transform* parent, bool active = true);

    /// Gives back one reference on a loaded asset; anything else is ignored.
    static void Release(const std::shared_ptr<const void>& asset);
    /// Destroys the object at the end of the frame. False, and nothing happens, when Instantiate did not make it.
    static bool ReleaseInstance(GameObject* instance);
    /// The references that loads and instances hold on a key.
    static int ReferenceCount(const std::string& key);

    /// Names the folder in which the catalog notes what it has fetched. Without one nothing is ever left to fetch.
    static AssetHandle<bool> Initialize(std::filesystem::path cacheFolder = {});
    /// The bytes of a label's files that are new or changed since the last download. "Remote" is everything.
    static AssetHandle<std::int64_t> DownloadSize(const std::string& label);
    /// Takes them in, some each frame, without holding up other requests.
    static AssetHandle<bool> Download(const std::string& label);

private:
    using Request = Detail::AssetRequest;

    [[noreturn]] static void ThrowMissing(const std::string& key);
    template <class T>
    static std::shared_ptr<T> Take(Request& request, const std::string& key) {
        auto asset = Get<T>(key);
        request.Hold(asset, key);
        return asset;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> TakeAll(Request& request, const std::vector<std::string>& keys) {
        std::vector<std::shared_ptr<T>> assets;
        for (auto key = keys.begin(); key != keys.end(); ++key) {
            if (std::find(keys.begin(), key, *key) == key) assets.push_back(Take<T>(request, *key));
        }
        return assets;
    }
};

/// A sprite or template attribute is a key of the catalog; an unknown one fails the template.
void ParseValue(std::string_view text, SpritePtr& sprite);
void ParseValue(std::string_view text, TemplatePtr& value);

}  // namespace Engine
