#pragma once

#include <filesystem>

#include "BaseFrame/Namespace.h"
#include "engine/async/Task.h"
#include "engine/render/Texture.h"

/// A cache of downloaded PNG pictures, inside the data folder.
namespace BaseFrame::UrlLoadAndSaveHelper {

/// Throws std::invalid_argument for a name that could leave the folder.
std::filesystem::path GetPathForDocuments(std::string_view fileName);
/// Null, with nothing written, when the download fails or is no picture.
Task<std::shared_ptr<Texture>> GetUrlImage(std::string url, std::string fileName);

}  // namespace BaseFrame::UrlLoadAndSaveHelper
