/*
 * Serves sprites, texts, templates and render textures by key and tracks who holds them.
 * Request::Start runs the beginning of a load at once and queues the request in Books; from then
 * on the Input phase calls Advance until the work is done and the callbacks have run. Hold and
 * Release keep a count per asset, and an instance carries its template's count until it is
 * destroyed. A download moves no data: Fetch spreads the sizes of local content over frames and
 * notes in the cache folder what it has counted.
 */
#include "engine/assets/Catalog.h"

#include "engine/assets/ArtLibrary.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Text.h"
#include "engine/scene/Runtime.h"

#include <deque>
#include <set>

namespace Engine {
namespace {

using Request = Detail::AssetRequest;
using RequestPtr = std::shared_ptr<Request>;

constexpr std::string_view TableKeys = "MasterData";
constexpr int DownloadFrames = 45;

struct Art {
    ArtLibrary library;
    /// A sprite keeps its rasters, so it is kept for the run whether or not it is referenced.
    std::unordered_map<std::string, SpritePtr> sprites;
};

struct RenderTextures {
    std::map<std::string, std::shared_ptr<RenderTexture>> byKey;
};

// Call this only from a catch block, as it stores the current exception. Whatever the request
// already held is given back.
void RecordFailure(Request& request) {
    request.status = AssetStatus::Failed;
    request.failure = std::current_exception();
    LogCurrentFailure("loading");
    for (const auto& asset : std::exchange(request.held, {})) Catalog::Release(asset);
}

/// False while the request's work goes on.
bool Advance(Request& request) {
    try {
        // A request whose beginning threw skips its work but still goes through the steps below,
        // so its callbacks run and its completion fires.
        if (!request.failure && request.work && !request.work(request)) return false;
    } catch (...) {
        RecordFailure(request);
    }
    if (!request.failure) request.status = AssetStatus::Succeeded;
    request.done = true;
    request.progress = 1;
    // Drops what the work captured, such as a template, even if the handle lives on.
    request.work = nullptr;
    // The list is taken out first, so a callback may add to it without disturbing the loop.
    // Callbacks whose owner has been cancelled are dropped.
    for (const auto& [owner, callback] : std::exchange(request.callbacks, {})) {
        if (!owner.IsCancellationRequested()) RunGuarded("a load's callback", callback);
    }
    request.completion.Complete();
    return true;
}

/// The requests under way, and who holds what.
struct Books {
    struct Reference {
        // Owning the asset keeps its address from being reused while it serves as the key below.
        std::shared_ptr<const void> asset;
        std::string key;
        int count = 0;
    };

    Books() {
        Runtime::OnPhase(FramePhase::Input, Runtime::Token(), [this] {
            // Callbacks may start new requests, which go into the emptied list and wait for the
            // next frame; unfinished ones are put back.
            for (const RequestPtr& request : std::exchange(pending, {})) {
                if (!Advance(*request)) pending.push_back(request);
            }
        });
    }

    std::vector<RequestPtr> pending;
    std::unordered_map<const void*, Reference> references;
    std::set<const GameObject*> instances;
    std::filesystem::path cacheFolder;
};

std::string_view WithoutSuffix(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix) ? text.substr(0, text.size() - suffix.size()) : text;
}

std::string SceneFolderOf(const std::string& label) {
    return "scenes/" + std::string(WithoutSuffix(label, "Template"));
}

/// What a download takes in. A file's stamp changes with its length.
struct Fetch {
    struct File {
        std::string stamp;
        std::int64_t bytes;
    };

    explicit Fetch(const std::string& label) {
        const auto& folder = PerRun<Books>().cacheFolder;
        // Without a cache folder there is nothing to fetch, and the total stays 0.
        if (folder.empty()) return;
        index = folder / "fetched.txt";
        for (std::string& line : Split(Files::TryRead(index).value_or(""), '\n', SplitOptions::RemoveEmpty)) {
            known.insert(std::move(line));
        }
        const auto sources = label == "Remote"    ? std::vector<std::string>{"art", "scenes", "sound", "tables", "text"}
                             : label == TableKeys ? std::vector<std::string>{"tables"}
                                                  : std::vector{"art/" + label, SceneFolderOf(label)};
        for (const std::string& source : sources) {
            for (const std::string& name : Content::List(source)) {
                const auto bytes = std::ssize(Content::Read(name));
                std::string stamp = name + " " + std::to_string(bytes);
                // A stamp is the name and the length, so a file counts again when its length
                // differs from the noted one.
                if (known.contains(stamp)) continue;
                files.push_back({std::move(stamp), bytes});
                total += bytes;
            }
        }
    }

    bool operator()(Request& request) {
        // With a total of 4500 the share is 100 per call; files of 60 bytes are taken at 0 and 60,
        // and the loop stops at 120. At least one file goes each time, even when the share rounds
        // down to 0, so the work ends.
        for (const std::int64_t goal = taken + total / DownloadFrames; !files.empty() && taken <= goal;
             files.pop_front()) {
            taken += files.front().bytes;
            known.insert(files.front().stamp);
        }
        if (!files.empty()) {
            // The extra 1 avoids dividing by zero when the files are all empty.
            request.progress = static_cast<float>(taken) / static_cast<float>(total + 1);
            return false;
        }
        // Written only at the end, so a download broken off earlier leaves no note.
        if (taken > 0) Files::WriteAtomic(index, Join({known.begin(), known.end()}, "\n"));
        return true;
    }

    std::filesystem::path index;
    std::set<std::string> known;
    std::deque<File> files;
    std::int64_t total = 0;
    std::int64_t taken = 0;
};

}  // namespace

template <>
SpritePtr AssetKind<Sprite>::Read(const std::string& key) {
    Art& art = PerRun<Art>();
    // "coin", "coin.png" and "ui/coin" all become "ui/coin", so they share one cached sprite.
    const std::string name = (Contains(key, "/") ? "" : "ui/") + std::string(WithoutSuffix(key, ".png"));
    if (const auto known = art.sprites.find(name); known != art.sprites.end()) return known->second;
    if (!art.library.Contains(name)) return nullptr;
    const SpritePtr sprite = Sprite::FromSvg(name.substr(name.rfind('/') + 1), art.library.Svg(name));
    return art.sprites[name] = sprite;
}

template <>
std::vector<std::string> AssetKind<Sprite>::KeysOf(const std::string& label) {
    ArtLibrary& library = PerRun<Art>().library;
    auto names = library.Names(label);
    // A label without drawings of its own may mean a subfolder: "IconFish_sea" is split at its
    // last underscore and gives the drawings of IconFish that start with "IconFish/sea/".
    if (const std::size_t mark = label.rfind('_'); names.empty() && mark != std::string::npos) {
        const std::string prefix = label.substr(0, mark) + "/" + label.substr(mark + 1) + "/";
        names = library.Names(label.substr(0, mark));
        std::erase_if(names, [&](const std::string& name) { return !name.starts_with(prefix); });
    }
    for (std::string& name : names) name += ".png";
    return names;
}

template <>
TextAssetPtr AssetKind<TextAsset>::Read(const std::string& key) {
    // "MasterData/fish" leads to "tables/fish", any other key to a file below data/. The exact
    // name is tried before the two endings.
    const std::string path = key.starts_with(TableKeys) ? "tables" + key.substr(TableKeys.size()) : "data/" + key;
    for (const std::string& file : {path, path + ".txt", path + ".json"}) {
        if (Content::Exists(file))
            return std::make_shared<TextAsset>(std::filesystem::path(file).stem(), Content::Read(file));
    }
    return nullptr;
}

template <>
std::vector<std::string> AssetKind<TextAsset>::KeysOf(const std::string& label) {
    const std::string folder = label == TableKeys ? "tables" : "data/" + label;
    auto keys = Content::List(folder, label == TableKeys ? ".txt" : "");
    // Puts the label back in place of the folder, so that Read can map the key to the same file
    // again.
    for (std::string& key : keys) key.replace(0, folder.size(), label);
    return keys;
}

template <>
TemplatePtr AssetKind<Template>::Read(const std::string& key) {
    return Template::Find(key);
}

template <>
std::vector<std::string> AssetKind<Template>::KeysOf(const std::string& label) {
    std::vector<std::string> keys;
    for (const std::string& file : Template::Files()) {
        if (file.starts_with(SceneFolderOf(label) + "/")) {
            // "scenes/Shop/Row.xml" becomes "Shop/Row.prefab".
            keys.push_back(std::string(WithoutSuffix(file, ".xml").substr(file.find('/') + 1)) + ".prefab");
        }
    }
    return keys;
}

template <>
std::shared_ptr<RenderTexture> AssetKind<RenderTexture>::Read(const std::string& key) {
    auto& textures = PerRun<RenderTextures>().byKey;
    // The first request makes all the textures of the table. Later ones get the same objects, so
    // whoever draws into one and whoever shows it share it.
    if (textures.empty()) {
        for (const auto& [where, cells] : Content::ReadTable("data/RenderTextures.tsv").Rows) {
            textures["RenderTexture/" + cells.at(0)] =
                std::make_shared<RenderTexture>(ParseInt(cells.at(1)), ParseInt(cells.at(2)));
        }
    }
    const auto found = textures.find(key);
    return found == textures.end() ? nullptr : found->second;
}

// An exception from begin is stored, not thrown to the caller. Even a load that is finished here
// is reported only from the Input phase. As begin runs before this returns, it may capture by
// reference; work set in it must not.
RequestPtr Request::Start(const std::function<void(Request&)>& begin) {
    const auto request = std::make_shared<Request>();
    try {
        begin(*request);
    } catch (...) {
        RecordFailure(*request);
    }
    PerRun<Books>().pending.push_back(request);
    return request;
}

void Request::Hold(std::shared_ptr<const void> asset, const std::string& key) {
    // try_emplace leaves a known asset's entry alone, so the key it was first held under stays.
    ++PerRun<Books>().references.try_emplace(asset.get(), asset, key).first->second.count;
    held.push_back(std::move(asset));
}

void Request::Release() {
    released = true;
    for (const auto& asset : std::exchange(held, {})) Catalog::Release(asset);
}

InstanceHandle Catalog::Instantiate(const std::string& key, Transform* parent, bool active) {
    return InstanceHandle(Request::Start([&](Request& started) {
        // The template is taken at once, the instance made in a later Input phase.
        started.work = [source = Take<Template>(started, key), place = Ref(parent), hasParent = parent != nullptr,
                        active](Request& request) {
            // The parent may be destroyed in between; hasParent tells that apart from having asked
            // for none.
            if (hasParent && !place) throw OperationCancelled();
            GameObject* instance = source->Instantiate(place, active);
            request.result = Ref(instance);
            // The instance takes the reference over.
            request.held.clear();
            // Clearing held did not lower the count. That happens when the instance's life ends,
            // which also removes the pointer from this set before it can go stale.
            PerRun<Books>().instances.insert(instance);
            instance->LifeToken().Register([instance, source] {
                PerRun<Books>().instances.erase(instance);
                Release(source);
            });
            return true;
        };
    }));
}

void Catalog::Release(const std::shared_ptr<const void>& asset) {
    auto& references = PerRun<Books>().references;
    const auto found = references.find(asset.get());
    // At zero the entry goes, and with it the catalog's ownership. An asset that is not in the
    // books is ignored.
    if (found != references.end() && --found->second.count == 0) references.erase(found);
}

bool Catalog::ReleaseInstance(GameObject* instance) {
    // Only objects made by Instantiate qualify. The template's count is not touched here, since
    // the life token's callback gives it back.
    if (!PerRun<Books>().instances.contains(instance)) return false;
    Destroy(instance);
    return true;
}

int Catalog::ReferenceCount(const std::string& key) {
    int count = 0;
    // Assets of different kinds may be held under the same key, so their counts are added up.
    for (const auto& [asset, reference] : PerRun<Books>().references)
        count += reference.key == key ? reference.count : 0;
    return count;
}

AssetHandle<bool> Catalog::Initialize(std::filesystem::path cacheFolder) {
    // An empty path keeps the folder set before.
    if (!cacheFolder.empty()) PerRun<Books>().cacheFolder = std::move(cacheFolder);
    return AssetHandle<bool>(Request::Start([](Request& request) { request.result = true; }));
}

AssetHandle<std::int64_t> Catalog::DownloadSize(const std::string& label) {
    // Building a Fetch already sums up what is not yet noted; its work is never run, so nothing is
    // marked as fetched.
    return AssetHandle<std::int64_t>(Request::Start([&](Request& request) { request.result = Fetch(label).total; }));
}

AssetHandle<bool> Catalog::Download(const std::string& label) {
    return AssetHandle<bool>(Request::Start([&](Request& request) {
        request.result = true;
        request.work = Fetch(label);
    }));
}

void Catalog::ThrowMissing(const std::string& key) { throw std::out_of_range("Missing asset '" + key + "'"); }

void ParseValue(std::string_view text, SpritePtr& sprite) {
    sprite = text.empty() || text == "none" ? nullptr : Catalog::Get<Sprite>(std::string(text));
}

void ParseValue(std::string_view text, TemplatePtr& value) { value = Template::Get(std::string(text)); }

}  // namespace Engine
