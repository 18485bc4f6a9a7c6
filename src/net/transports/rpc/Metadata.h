#pragma once

#include <memory>
#include <variant>

#include "net/zentrel/format/MessageIn.h"

namespace Zentrel {

/// The headers of a call: keys with a text or with bytes, in order. A key may occur more than once. Lists share their
/// entries, and find them by identity.
class Metadata {
public:
    static constexpr std::string_view StringEncoding = "UTF-8";

    class Entry {
    public:
        Entry(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}
        Entry(std::string key, Bytes valueBytes)
            : key(std::move(key)), value(std::make_shared<Bytes>(std::move(valueBytes))) {}
        Entry(const Entry&) = delete;
        static std::shared_ptr<Entry> CreateAndRead(IMessageIn& input);

        const std::string& Key() const { return key; }
        bool IsBinary() const { return std::holds_alternative<std::shared_ptr<Bytes>>(value); }
        /// Throws for a binary entry.
        const std::string& Value() const;
        /// A copy.
        Bytes ValueBytes() const;
        /// The stored bytes themselves of a binary entry, so that a change to them is a change to the entry; for a text
        /// entry, a copy of its text.
        std::shared_ptr<Bytes> GetSerializedValueUnsafe();

        void Write(IMessageOut& output) const;
        std::string ToString() const;

    private:
        ByteSpan Serialized() const {
            return IsBinary() ? ByteSpan(*std::get<std::shared_ptr<Bytes>>(value)) : AsBytes(Value());
        }

        std::string key;
        std::variant<std::string, std::shared_ptr<Bytes>> value;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    static const Metadata& Empty();
    static bool IsNullOrEmpty(const Metadata* metadata) { return !metadata || metadata->IsEmpty(); }
    /// Nothing for a count of 0.
    static std::optional<Metadata> TryRead(IMessageIn& input);

    int Count() const { return static_cast<int>(entries.size()); }
    bool IsEmpty() const { return entries.empty(); }
    const EntryPtr& operator[](int index) const { return entries[CheckIndex(index, Count())]; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    /// -1 when it is not there.
    int IndexOf(const EntryPtr& entry) const;
    bool Contains(const EntryPtr& entry) const { return IndexOf(entry) >= 0; }
    void CopyTo(std::span<EntryPtr> array, int index) const;
    /// Writable, whatever this one is.
    Metadata Clone() const;

    /// From then on every change throws.
    Metadata& Freeze();
    bool IsReadOnly() const { return readOnly; }

    void Add(EntryPtr entry) { Insert(Count(), std::move(entry)); }
    void Add(std::string key, std::string value) { Add(std::make_shared<Entry>(std::move(key), std::move(value))); }
    void Add(std::string key, Bytes valueBytes) { Add(std::make_shared<Entry>(std::move(key), std::move(valueBytes))); }
    void Insert(int index, EntryPtr item);
    void Set(int index, EntryPtr entry);
    void RemoveAt(int index);
    bool Remove(const EntryPtr& entry);
    void Clear() { Writable().clear(); }
    /// Each of the source's entries replaces the first with its key, or is appended.
    void MergeFrom(const Metadata* source);

    void Write(IMessageOut& output) const;
    void Read(IMessageIn& input, int count);
    std::string ToString() const;

private:
    static int CheckIndex(int index, int count);
    std::vector<EntryPtr>& Writable();

    std::vector<EntryPtr> entries;
    bool readOnly = false;
};

}  // namespace Zentrel
