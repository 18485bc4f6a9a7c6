/*
 * Keeps a call's headers as an ordered list of shared entries, each a key with either text or
 * bytes, and converts them to and from the wire. There the list is a count followed by the
 * entries, each as key, binary flag and value. Insert, Set, RemoveAt, Remove and MergeFrom reach
 * the list through Writable, which throws once Freeze has been called. Merging and cloning copy
 * pointers, so several lists can hold the same entry.
 */
#include "net/transports/rpc/Metadata.h"

#include "net/zentrel/base/Stringify.h"
#include "net/zentrel/format/MessageFormat.h"

namespace Zentrel {

using PreValidations::CheckNotNull;

std::shared_ptr<Metadata::Entry> Metadata::Entry::CreateAndRead(IMessageIn& input) {
    std::string key = MessageFormat::ReadString(input);
    // The flag decides how the value is read, so the order here must match that in Write.
    if (MessageFormat::ReadBool(input)) return std::make_shared<Entry>(std::move(key), MessageFormat::ReadBytes(input));
    return std::make_shared<Entry>(std::move(key), MessageFormat::ReadString(input));
}

const std::string& Metadata::Entry::Value() const {
    PreValidations::CheckState(!IsBinary(), "Cannot access string value of a binary metadata entry.");
    return std::get<std::string>(value);
}

Bytes Metadata::Entry::ValueBytes() const { return {Serialized().begin(), Serialized().end()}; }

// For a binary entry this is its own buffer, so changes to it show in the entry; for text it is a
// fresh copy.
std::shared_ptr<Bytes> Metadata::Entry::GetSerializedValueUnsafe() {
    return IsBinary() ? std::get<std::shared_ptr<Bytes>>(value) : std::make_shared<Bytes>(ValueBytes());
}

void Metadata::Entry::Write(IMessageOut& output) const {
    MessageFormat::WriteString(output, key);
    MessageFormat::WriteBool(output, IsBinary());
    // Text is written as bytes too, although CreateAndRead reads it as a string, so both forms
    // must share one encoding.
    MessageFormat::WriteBytes(output, Serialized());
}

std::string Metadata::Entry::ToString() const {
    std::string text = Stringify::Begin();
    Stringify::Append(text, "key", key);
    if (IsBinary()) {
        Stringify::Append(text, "valueBytes", *std::get<std::shared_ptr<Bytes>>(value));
    } else {
        Stringify::Append(text, "valueBytes", Value());
    }
    return Stringify::End(text);
}

const Metadata& Metadata::Empty() {
    static const Metadata empty = Metadata().Freeze();
    return empty;
}

std::optional<Metadata> Metadata::TryRead(IMessageIn& input) {
    const int count = MessageFormat::ReadCounter(input);
    // No headers and an empty list look alike on the wire, and both come back as nullopt.
    if (count == 0) return std::nullopt;
    Metadata metadata;
    metadata.Read(input, count);
    return metadata;
}

// Compares pointers, not contents: a separate entry with the same key and value is not found.
int Metadata::IndexOf(const EntryPtr& entry) const {
    const auto found = std::ranges::find(entries, entry);
    return found == end() ? -1 : static_cast<int>(found - begin());
}

void Metadata::CopyTo(std::span<EntryPtr> array, int index) const {
    std::ranges::copy(entries, PreValidations::CheckRange(array, index, Count()).begin());
}

// The copy can be changed even if this list is frozen, but it shares its entries.
Metadata Metadata::Clone() const {
    Metadata copy;
    copy.entries = entries;
    return copy;
}

Metadata& Metadata::Freeze() {
    readOnly = true;
    return *this;
}

void Metadata::Insert(int index, EntryPtr item) {
    CheckNotNull(item, "item");
    auto& list = Writable();
    // The end is a valid place to insert: with 3 entries, index 3 appends and 4 throws, while Set
    // stops at 2.
    list.insert(list.begin() + CheckIndex(index, Count() + 1), std::move(item));
}

void Metadata::Set(int index, EntryPtr entry) {
    CheckNotNull(entry, "entry");
    Writable()[CheckIndex(index, Count())] = std::move(entry);
}

void Metadata::RemoveAt(int index) {
    auto& list = Writable();
    list.erase(list.begin() + CheckIndex(index, Count()));
}

bool Metadata::Remove(const EntryPtr& entry) {
    // Asked for first, so a frozen list throws even if the entry is not in it.
    auto& list = Writable();
    const int index = IndexOf(entry);
    if (index >= 0) list.erase(list.begin() + index);
    return index >= 0;
}

void Metadata::MergeFrom(const Metadata* source) {
    auto& list = Writable();
    if (!source) return;
    for (const EntryPtr& entry : source->entries) {
        // An entry with a known key replaces the old one in place, and others go to the end: a=1,
        // b=2 merged with b=3, c=4 gives a=1, b=3, c=4.
        const auto namesake = std::ranges::find(list, entry->Key(), &Entry::Key);
        (namesake == list.end() ? list.emplace_back() : *namesake) = entry;
    }
}

void Metadata::Write(IMessageOut& output) const {
    MessageFormat::WriteCounter(output, Count());
    for (const EntryPtr& entry : entries) entry->Write(output);
}

void Metadata::Read(IMessageIn& input, int count) {
    Clear();
    if (count < 0) throw MessageFormatException::NegativeSize();
    // Nothing is reserved: the count comes from the wire.
    std::vector<EntryPtr> read;
    while (std::ssize(read) < count) read.push_back(Entry::CreateAndRead(input));
    // Moved in only after the whole count was read, so a broken message does not leave some of its
    // entries behind.
    entries = std::move(read);
}

std::string Metadata::ToString() const {
    std::string text;
    Stringify::AppendJoined(text, "{}", entries, [&](const EntryPtr& entry) { text += entry->ToString(); });
    return text;
}

int Metadata::CheckIndex(int index, int count) {
    if (index < 0 || index >= count) throw ArgumentOutOfRangeException("index");
    return index;
}

std::vector<Metadata::EntryPtr>& Metadata::Writable() {
    PreValidations::CheckState(!readOnly, "Object is read only.");
    return entries;
}

}  // namespace Zentrel
