/*
 * Serves a picture from disk if it can, and otherwise downloads it. The download is decoded before
 * it is stored, so a failed reply never replaces a cached file.
 */
#include "BaseFrame/Utility/UrlLoadAndSaveHelper.h"

#include "engine/core/Files.h"
#include "engine/http/Http.h"

#include <optional>

namespace BaseFrame::UrlLoadAndSaveHelper {
namespace {

std::optional<Bitmap> TryDecode(std::string_view bytes) {
    try {
        return bytes.empty() ? std::nullopt : std::optional(Bitmap::FromPngOrJpeg(bytes));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace

std::filesystem::path GetPathForDocuments(std::string_view fileName) {
    return Files::Inside(Files::DataFolder() / "pictures", fileName);
}

// The cache goes by fileName alone: the same name with another url gives the picture already
// stored.
Task<std::shared_ptr<Texture>> GetUrlImage(std::string url, std::string fileName) {
    const auto path = GetPathForDocuments(fileName);
    // A missing file reads as empty and a damaged one fails to decode, so both lead to a new
    // download.
    if (auto cached = TryDecode(Files::TryRead(path).value_or(""))) co_return std::make_shared<Texture>(*cached);
    const HttpResponse response = co_await Http::Get(url);
    auto picture = response.IsSuccess() ? TryDecode(response.body) : std::nullopt;
    if (!picture) co_return nullptr;
    // Kept as PNG whatever the server sent.
    Files::WriteAtomic(path, picture->ToPng());
    co_return std::make_shared<Texture>(std::move(*picture));
}

}  // namespace BaseFrame::UrlLoadAndSaveHelper
