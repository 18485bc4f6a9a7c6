#include "BaseFrame/Utility/UrlLoadAndSaveHelper.h"

#include "engine/core/Files.h"
#include "engine/http/Http.h"

namespace BaseFrame::UrlLoadAndSaveHelper {
namespace {

std::shared_ptr<Texture> TryDecode(std::string_view bytes) {
    try {
        return bytes.empty() ? nullptr : Texture::FromPng(bytes);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

}  // namespace

std::filesystem::path GetPathForDocuments(std::string_view fileName) {
    return Files::Inside(Files::DataFolder() / "pictures", fileName);
}

Task<std::shared_ptr<Texture>> GetUrlImage(std::string url, std::string fileName) {
    const auto path = GetPathForDocuments(fileName);
    if (auto cached = TryDecode(Files::TryRead(path).value_or(""))) co_return cached;
    const HttpResponse response = co_await Http::Get(url);
    auto picture = response.IsSuccess() ? TryDecode(response.body) : nullptr;
    if (picture) Files::WriteAtomic(path, response.body);
    co_return picture;
}

}  // namespace BaseFrame::UrlLoadAndSaveHelper
