#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "BaseFrame/Namespace.h"
#include "engine/core/Json.h"

namespace BaseFrame {

/// Serialization is tagged with the record's type, and is read only as that type.
NAMED_ENUM(FileType, Json, Serialization);

/// Whole records as files in the persistent data folder. A name that could leave it throws std::invalid_argument.
class FileHelper {
public:
    /// A failure leaves the earlier file as it was.
    template <class T>
    static void Save(std::string_view path, const T& content, FileType type = FileType::Json) {
        Write(path, type == FileType::Json ? ToJson(content) : Pack(Signature<T>(), ToJson(content)));
    }

    /// Nothing when there is no file. A corrupt JSON file gives a new record; a corrupt binary one throws.
    template <class T>
    static std::optional<T> Load(std::string_view path, FileType type = FileType::Json) {
        const auto bytes = Read(path);
        if (!bytes) return std::nullopt;
        if (type == FileType::Serialization) return FromJson<T>(Unpack(Signature<T>(), *bytes));
        return TryFromJson<T>(*bytes).value_or(T{});
    }

    static void Delete(std::string_view path);

private:
    template <class T>
    static std::string Signature() {
        return typeid(T).name();
    }

    static void Write(std::string_view path, std::string_view bytes);
    static std::optional<std::string> Read(std::string_view path);
    static std::string Pack(std::string_view signature, std::string_view json);
    static std::string_view Unpack(std::string_view signature, std::string_view bytes);
};

}  // namespace BaseFrame
