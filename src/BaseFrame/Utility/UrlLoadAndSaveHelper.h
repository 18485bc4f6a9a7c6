#pragma once

#include <filesystem>

#include "BaseFrame/Namespace.h"
#include "engine/async/Task.h"
#include "engine/render/Texture.h"

/// A cache of downloaded pictures, kept as PNG in a folder of the data folder's own, so that no name can replace a
/// file of another program's beside it.
namespace BaseFrame::UrlLoadAndSaveHelper {

/// Throws std::invalid_argument for a name that could leave the folder.
std::filesystem::path GetPathForDocuments(std::string_view fileName);
/// A PNG or JPEG picture, from the cache or else downloaded and cached. Null, with nothing written, when the
/// download fails or is no picture.
Task<std::shared_ptr<Texture>> GetUrlImage(std::string url, std::string fileName);

}  // namespace BaseFrame::UrlLoadAndSaveHelper
