/*
 * Reads, writes and deletes files under the data folder, resolving each path through Files::Inside
 * first, and puts a type tag before a record or takes it off.
 */
#include "BaseFrame/Utility/FileHelper.h"

#include "engine/core/Files.h"

namespace BaseFrame {

void FileHelper::Write(std::string_view path, std::string_view bytes) {
    Files::WriteAtomic(Files::Inside(Files::DataFolder(), path), bytes);
}

std::optional<std::string> FileHelper::Read(std::string_view path) {
    return Files::TryRead(Files::Inside(Files::DataFolder(), path));
}

void FileHelper::Delete(std::string_view path) { Files::Delete(Files::Inside(Files::DataFolder(), path)); }

std::string FileHelper::Pack(std::string_view signature, std::string_view json) {
    return std::string(signature).append(1, '\0').append(json);
}

std::string_view FileHelper::Unpack(std::string_view signature, std::string_view bytes) {
    // The zero byte is compared too, so a tag that merely begins another, as "Foo" begins
    // "Foobar", does not match. The result is a view into `bytes`, which must outlive it.
    if (!bytes.starts_with(Pack(signature, {}))) throw std::runtime_error("The file holds another kind of record");
    return bytes.substr(signature.size() + 1);
}

}  // namespace BaseFrame
