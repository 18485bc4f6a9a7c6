/*
 * Pins the exact bytes of the tagged and untagged formats, their extensions, dynamic values and
 * the JSON-like dumps. The Expect helpers share one path: write a value to a buffer and to a byte
 * counter, compare both with the hex text, then read it back to the end of the input. Malformed
 * input is tested for its message and for the reader's view and recursion depth being restored.
 * Lengths and counts are zigzag varints, so they appear doubled: 2 is written as 04, and 01 means
 * -1.
 */
#include "net/zentrel/dynamic/DynamicType.h"
#include "net/zentrel/format/LiteFormatExtensions.h"
#include "tests/net/zentrel/Checks.h"
#include "tests/net/zentrel/SampleRecords.h"

namespace {

using namespace Zentrel;
using namespace Testing;
using namespace std::string_literals;
using Formatting::Flex::FlexFormatExtensions;

const Guid SampleGuid = Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF");
// The first three groups of a Guid are written in little-endian order and the last eight bytes as
// they stand.
const std::string GuidBytes = "33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF";
const IPEndPoint SampleEndPoint{IPAddress::Parse("10.0.0.1"), 8080};

/// The value is written as these bytes, counted as that many, and read back whole.
template <class T>
void ExpectCoding(const T& value, const std::string& hex, auto write, auto read) {
    SCOPED_TRACE(hex);
    MessageOut output;
    MessageByteCounter counter;
    write(output, value);
    // The same writer runs against a target that only counts, so the two lengths can differ only
    // if the counter disagrees with the buffer.
    write(counter, value);
    EXPECT_EQ(output.ToArray(), Hex(hex));
    EXPECT_EQ(counter.Length(), output.Length());
    MessageIn input(output);
    EXPECT_TRUE(read(input) == value);
    EXPECT_TRUE(input.AtEnd());
}

// The kind supplies its own value type, writer, reader and size function. Despite the name, the
// bytes hold the value alone, without a field tag.
template <class Kind>
void ExpectTagged(typename Kind::Value value, const std::string& hex) {
    ExpectCoding(value, hex, Kind::Write, Kind::Read);
    EXPECT_EQ(Kind::GetByteLength(value), std::ssize(Hex(hex))) << hex;
}

template <class T>
void ExpectUntagged(const T& value, const std::string& hex) {
    ExpectCoding(
        value, hex, [](IMessageOut& output, const T& each) { LiteFormat::Write(output, each); },
        [](IMessageIn& input) { return LiteFormat::Read<T>(input); });
    // The size function is computed apart from the writer, so it needs its own check against the
    // hex text.
    EXPECT_EQ(LiteFormat::GetByteLength(value), std::ssize(Hex(hex))) << hex;
}

/// Also, no shorter input is accepted or consumed.
template <class T>
void ExpectExtension(const T& value, const std::string& hex) {
    ExpectCoding(
        value, hex, [](IMessageOut& output, const T& each) { LiteFormatExtensions::Write(output, each); },
        [](IMessageIn& input) { return LiteFormatExtensions::Read<T>(input); });
    const Bytes bytes = Hex(hex);
    // Tries each proper prefix, including none at all. A failed read must rewind, since a caller
    // that receives data in pieces will retry from the same position.
    for (int length = 0; length < std::ssize(bytes); ++length) {
        MessageIn input(bytes, length);
        // Starts from the real value, so that a failed read has to reset it to show the default.
        T read = value;
        EXPECT_FALSE(LiteFormatExtensions::TryRead(input, read)) << hex;
        EXPECT_TRUE(read == T{}) << hex;
        EXPECT_EQ(input.Position(), 0) << hex;
    }
}

// Takes an rvalue so that a temporary reader can be passed within one expression. It is still a
// reference: a caller that passes std::move(input) sees its own reader advance.
template <class T>
T ReadUntaggedDynamic(IMessageIn&& input) {
    T value;
    LiteFormat::ReadDynamic(input, value);
    return value;
}

// The prefix is the payload's length, which the tagged format puts in front of collections,
// identifiers and addresses. It is empty for strings and counters, which already show where they
// end.
template <class T>
void ExpectDynamic(const T& value, const std::string& hex, const std::string& taggedPrefix) {
    ExpectCoding(
        value, hex, [](IMessageOut& output, const T& each) { LiteFormat::WriteDynamic(output, each); },
        [](IMessageIn& input) { return ReadUntaggedDynamic<T>(std::move(input)); });
    ExpectCoding(
        value, taggedPrefix + hex, [](IMessageOut& output, const T& each) { FlexFormat::WriteDynamic(output, each); },
        FlexFormat::ReadDynamic<T>);
    EXPECT_EQ(FlexFormat::GetByteLength_Dynamic(value), std::ssize(Hex(taggedPrefix + hex)));
}

TEST(FlexFormat, EachKindHasItsBytes) {
    namespace Kind = FlexKind;
    ExpectTagged<Kind::UInt32>(127, "7F");
    ExpectTagged<Kind::UInt16>(16384, "80 80 01");
    ExpectTagged<Kind::UInt8>(200, "C8 01");
    ExpectTagged<Kind::UInt64>(INT64_MAX, "FF FF FF FF FF FF FF FF 7F");
    // Plain signed kinds are extended to 64 bits, so any negative number takes ten bytes. The SInt
    // kinds below use zigzag, which maps -128 to 255 and needs two.
    ExpectTagged<Kind::Int8>(-128, "80 FF FF FF FF FF FF FF FF 01");
    ExpectTagged<Kind::Int32>(-1, "FF FF FF FF FF FF FF FF FF 01");
    ExpectTagged<Kind::SInt8>(-128, "FF 01");
    // Zigzag turns -10000 into 19999, whose groups of seven bits, lowest first, are 1F, 1C and 01;
    // all but the last have the high bit set.
    ExpectTagged<Kind::SInt16>(-10'000, "9F 9C 01");
    ExpectTagged<Kind::SInt32>(INT32_MIN, "FF FF FF FF 0F");
    ExpectTagged<Kind::SInt64>(INT64_MIN, "FF FF FF FF FF FF FF FF FF 01");
    ExpectTagged<Kind::SFixed16>(-2, "FE FF");
    ExpectTagged<Kind::Float>(1, "00 00 80 3F");
    ExpectTagged<Kind::Double>(-2, "00 00 00 00 00 00 00 C0");
    ExpectTagged<Kind::TimeSpan>(TimeSpan(-1), "FF FF FF FF FF FF FF FF");
    // Times are counted in ticks of 100 nanoseconds from the start of year 1, so one second is
    // 10,000,000, or 0x989680.
    ExpectTagged<Kind::DateTime>(DateTime(1, 1, 1, 0, 0, 1), "80 96 98 00 00 00 00 00");
    ExpectTagged<Kind::String>("abc", "06 61 62 63");
    ExpectTagged<Kind::Bytes>({}, "00");
    ExpectTagged<Kind::Uuid>(SampleGuid, "20" + GuidBytes);
    ExpectTagged<Kind::Enum<WireType>>(WireType::Last, "07");
}

TEST(FlexFormat, RecordsLeaveOutUnsetFieldsAndSkipUnknownOnes) {
    // After the record length of 8, each tag is the field number times eight plus the wire type:
    // 09 is field 1, 16 is field 2 and 19 is field 3. The values are sender 5, text "ab" and
    // urgent true.
    EXPECT_EQ(ZentrelSerializer::Serialize(SampleGreeting()), Hex("10 09 0A 16 04 61 62 19 01"));
    EXPECT_EQ(ZentrelSerializer::Serialize(Greeting()), Hex("00"));

    const Bytes letter = ZentrelSerializer::Serialize(SampleLetter());
    EXPECT_EQ(std::ssize(letter), FlexFormat::GetByteLength_Struct(SampleLetter()));
    // A Greeting shares only the first field with a Letter; the others have to be skipped by wire
    // type alone.
    EXPECT_EQ(ZentrelSerializer::Deserialize<Greeting>(letter).ToString(), R"({"$type":"Greeting","sender":-70000})");
    EXPECT_EQ(ZentrelSerializer::Deserialize<Letter>(letter).ToStringCore(true),
              R"({"sender":-70000,"offset":-1,"mood":-3,"port":8080,"weight":1.5,"sent":"2020-05-02T10:30:45.000Z",)"
              R"("id":"00112233-4455-6677-8899-aabbccddeeff","attachment":"AQID",)"
              R"("greeting":"{"$type":"Greeting","sender":5,"text":"ab","urgent":true}"})");
}

TEST(FlexFormat, MalformedRecordsFailAndRestoreTheViewAndDepth) {
    // Each case opens with the record's length. In "04 4E 1E" the record has two bytes: a tag for
    // field 9 with a size, then 1E, which is 15. FE FF FF FF 0F stands for INT_MAX, which must
    // fail without overflowing.
    const std::pair<const char*, const char*> cases[] = {
        {"06 09 0A 00", "invalid tag"},
        {"02 3F", "unknown wire type"},
        {"04 56 01", "negative size"},
        {"0C 56 FE FF FF FF 0F", "Message was too large"},
        {"0C 5E FE FF FF FF 0F", "ended unexpectedly"},
        {"06 56 04 01 02", "ended unexpectedly"},  // The bytes are there, but outside the record.
        {"04 4E 1E", "malformed guid. (15 != 16)"},
        {"12 45 FF FF FF FF FF FF FF FF", "ticks"},
        {"FE FF FF FF 0F", "length"},
    };
    for (const auto& [hex, message] : cases) {
        SCOPED_TRACE(hex);
        // The extra byte lies behind the record, so input remains after its end and only the
        // record's own length can stop a read.
        MessageIn input(Hex(hex + " EE"s));
        EXPECT_FAILS(FlexFormat::ReadStruct<Letter>(input), message);
        EXPECT_FALSE(input.IsViewAdjusted());
        // The depth is back at zero, so lowering it once more must fail.
        EXPECT_FAILS(input.DecreaseRecursionDepth(), "Recursion depth is mismatched");
    }
}

TEST(FlexFormat, NestingEndsAtTheRecursionLimit) {
    Chain chain;
    // Copies the current chain to the heap before linking to it, so the chain grows by one level
    // and never points to itself.
    const auto deepen = [&] { chain.next = std::make_shared<Chain>(chain); };
    // Adds 127 links, the longest chain that still reads back; the next one fails.
    for (int depth = 1; depth < 128; ++depth) deepen();
    EXPECT_EQ(ZentrelSerializer::Deserialize<Chain>(ZentrelSerializer::Serialize(chain)).ToString().size(), 127u);
    deepen();
    EXPECT_FAILS(ZentrelSerializer::Deserialize<Chain>(ZentrelSerializer::Serialize(chain)), "too many levels");
}

TEST(FlexFormat, TheExtensionsReadBoolsAndLengthsTheirOwnWay) {
    // The same two bytes read differently: as a varint 80 00 is zero, while the extension takes
    // the single byte 80 as true.
    MessageIn varint(Hex("80 00")), byte(Hex("80 00")), negative(Hex("01")), cutShort(Hex("80"));
    EXPECT_FALSE(FlexFormat::ReadBool(varint));
    EXPECT_TRUE(FlexFormatExtensions::ReadBool(byte));
    // A negative length is reported as missing data here, and not as a negative size.
    EXPECT_FAILS(FlexFormatExtensions::ReadString(negative), "ended unexpectedly");
    EXPECT_FAILS(FlexFormatExtensions::SkipField(cutShort, 22), "ended unexpectedly");
}

TEST(LiteFormat, EachTypeHasItsBytes) {
    ExpectUntagged(1, "01 00 00 00");
    ExpectUntagged(uint16_t{0x1234}, "34 12");
    ExpectUntagged("ok"s, "04 6F 6B");
    ExpectUntagged(true, "01");
    ExpectUntagged(RpcID{5}, "05 00 00 00");
    ExpectUntagged(SampleGuid, GuidBytes);
    ExpectUntagged(ByteArray(Hex("01 02")), "04 01 02");
    // The IPv4 address is written with its last byte first, and 8080 is 0x1F90. The extensions
    // write the same address in network order, so the two forms cannot be mixed.
    ExpectUntagged(SampleEndPoint, "08 01 00 00 0A 90 1F");
    // For IPv6 the bytes are swapped within each group of 16 bits, and the groups keep their
    // order.
    ExpectUntagged(IPAddress::Parse("2001:db8::1"), "20 01 20 B8 0D 00 00 00 00 00 00 00 00 00 00 01 00");

    MessageIn negative(Hex("01")), threeBytes(Hex("06 01 02 03"));
    EXPECT_FAILS(LiteFormat::Read<ByteArray>(negative), "negative array length: -1");
    EXPECT_THROW(LiteFormat::Read<IPAddress>(threeBytes), ArgumentException);
}

TEST(LiteFormat, ANestedRecordMustUseAllOfItsLength) {
    struct OneByte : Chain {
        // Consumes one byte whatever length is announced: that fits the first record, and leaves a
        // byte of the second unread.
        void Read(IMessageIn& input) override { input.ReadFixed8(); }
    } record;
    MessageIn input(Hex("02 01  04 01 02"));
    LiteFormat::Read(input, record);
    EXPECT_FAILS(LiteFormatExtensions::ReadStruct(input, record), "more data was available");
    EXPECT_FALSE(input.IsViewAdjusted());
    EXPECT_FAILS(input.DecreaseRecursionDepth(), "Recursion depth is mismatched");
}

TEST(LiteFormatExtensions, EachTypeHasItsBytesAndWaitsForAllOfThem) {
    ExpectExtension(int64_t{-2}, "FE FF FF FF FF FF FF FF");
    ExpectExtension(1.0f, "00 00 80 3F");
    ExpectExtension(true, "01");
    ExpectExtension("ab"s, "04 61 62");
    // A length of 64 doubles to 128 and is the first to need two bytes, so the prefixes also cover
    // a cut inside the length itself.
    ExpectExtension(Bytes(64), "80 01" + std::string(128, '0'));
    ExpectExtension(SampleGuid, GuidBytes);
    ExpectExtension(SampleEndPoint, "08 0A 00 00 01 90 1F");
    ExpectExtension(SemVersion{1, 0, 10}, "01 00 00 00 00 00 00 00 0A 00 00 00 00 00");
    // Counters are not chosen by type, since an int64_t is written as eight fixed bytes, so they
    // are called by name.
    ExpectCoding(INT64_MIN, "FF FF FF FF FF FF FF FF FF 01", LiteFormatExtensions::WriteCounter64,
                 [](IMessageIn& input) { return LiteFormatExtensions::ReadCounter64(input); });
    // Six bytes that all announce another one count as incomplete input, not as a malformed
    // varint.
    MessageIn endless(Bytes(6, 0x80));
    EXPECT_FAILS(LiteFormatExtensions::ReadCounter32(endless), "ended unexpectedly");
}

TEST(MessageFormat, SizesChangeExactlyWhereTheEncodingGrowsAByte) {
    const auto written = [](auto write) {
        MessageOut output;
        write(output);
        return output.Length();
    };
    for (int bits = 7; bits <= 63; bits += 7) {
        for (const uint64_t value : {(uint64_t{1} << bits) - 1, uint64_t{1} << bits}) {
            SCOPED_TRACE(value);
            const int length = written([&](IMessageOut& output) { output.WriteVarint64(value); });
            // Adds one byte exactly at the power of two: for 7 bits, 127 >> 7 is 0 and gives 1
            // byte, while 128 >> 7 is 1 and gives 2.
            EXPECT_EQ(length, bits / 7 + (value >> bits));
            EXPECT_EQ(MessageFormat::GetByteLength_Varint64(value), length);
            if (value <= UINT32_MAX) EXPECT_EQ(MessageFormat::GetByteLength_Varint32(uint32_t(value)), length);
        }
    }
    // Zigzag makes 63 into 126 and -64 into 127, which fit one byte, but 64 into 128 and -65 into
    // 129, which do not.
    const std::pair<int32_t, int> counters[] = {{63, 1}, {64, 2}, {-64, 1}, {-65, 2}, {INT32_MIN, 5}, {INT32_MAX, 5}};
    for (const auto& [count, length] : counters) {
        EXPECT_EQ(written([&](IMessageOut& output) { MessageFormat::WriteCounter(output, count); }), length) << count;
        EXPECT_EQ(MessageFormat::GetByteLength_Counter(count), length) << count;
    }
    EXPECT_EQ(MessageFormat::GetByteLength_Varint16SignExtended(-1), 10);
    EXPECT_EQ(MessageFormat::GetByteLength_Varint16(16'383), 2);
    EXPECT_EQ(MessageFormat::GetByteLength_Varint8(0x80), 2);
}

TEST(MessageFormat, BrokenUtf8ReadsAsReplacementCharacters) {
    // A sequence that starts well but breaks off gives one replacement character, as E2 82 does
    // before 61. Bytes that can never begin or continue a valid sequence are replaced one by one,
    // so the surrogate ED A0 80 gives three.
    const std::pair<const char*, const char*> cases[] = {{"C3 A9 F0 9F 90 9F", "\u00E9\U0001F41F"},
                                                         {"61 FF 62", "a\uFFFDb"},
                                                         {"E2 82 61", "\uFFFDa"},
                                                         {"61 F0 9F", "a\uFFFD"},
                                                         {"C0 80", "\uFFFD\uFFFD"},
                                                         {"ED A0 80", "\uFFFD\uFFFD\uFFFD"},
                                                         {"F4 90", "\uFFFD\uFFFD"}};
    for (const auto& [hex, text] : cases) {
        MessageOut output;
        MessageFormat::WriteBytes(output, Hex(hex));
        MessageIn input(output);
        EXPECT_EQ(MessageFormat::ReadString(input), text) << hex;
    }
}

// Must be handled like its list base without a registration of its own.
struct Scores : std::list<int32_t> {};
struct Unhandled {};

TEST(DynamicType, CollectionsNestAndOnlySomeKindsGetALength) {
    // The count 3 is written as 06 and the integers take twelve bytes. These 13 bytes give the
    // tagged prefix 1A, which is 26.
    ExpectDynamic(std::list{1, 2, 3}, "06 01 00 00 00 02 00 00 00 03 00 00 00", "1A");
    ExpectDynamic(std::map{std::pair{"a"s, true}}, "02 02 61 01", "08");
    ExpectDynamic(Bytes{1, 2}, "04 01 02", "06");
    ExpectDynamic(std::vector<int8_t>{-1, 1}, "04 FF 01", "06");
    ExpectDynamic(std::vector{true, false}, "04 01 00", "06");
    ExpectDynamic(Scores{{7}}, "02 07 00 00 00", "0A");
    // Only the outermost value gets a length prefix; the inner maps and vectors carry just their
    // counts.
    ExpectDynamic(std::deque<std::map<std::string, std::vector<int16_t>>>{{{"k", {9}}}, {}}, "04 02 02 6B 02 09 00 00",
                  "10");
    ExpectDynamic(SampleGuid, GuidBytes, "20");
    ExpectDynamic(SampleEndPoint, "08 01 00 00 0A 90 1F", "0E");
    ExpectDynamic("\u00E9"s, "04 C3 A9", "");
    ExpectDynamic(Counter{300}, "D8 04", "");
}

TEST(DynamicType, BadCountsKeysAndTypesFail) {
    // A count of -1 reads as an empty collection and not as an error.
    EXPECT_TRUE(ReadUntaggedDynamic<std::vector<int>>(MessageIn(Hex("01"))).empty());
    // This count is 65,537 and is refused outright. The next one, 65,536, is still allowed and
    // fails only because its elements are missing.
    EXPECT_FAILS(ReadUntaggedDynamic<Bytes>(MessageIn(Hex("82 80 08"))), "Collection count is exceeded");
    EXPECT_FAILS(ReadUntaggedDynamic<std::list<int>>(MessageIn(Hex("80 80 08"))), "ended unexpectedly");
    EXPECT_FAILS((ReadUntaggedDynamic<std::map<uint8_t, bool>>(MessageIn(Hex("04 07 01 07 00")))), "already holds");
    // An empty list can be measured without knowing its element type, but reading one looks up the
    // element's handler even when the count is 0.
    EXPECT_EQ(LiteFormat::GetByteLengthDynamic(std::list<Unhandled>()), 1);
    EXPECT_FAILS(ReadUntaggedDynamic<std::list<Unhandled>>(MessageIn(Hex("00"))),
                 "Can not handle dynamic-type 'Unhandled'");
    // The length announces two bytes, but the empty list uses only its count.
    MessageIn padded(Hex("04 00 00"));
    EXPECT_FAILS(FlexFormat::ReadDynamic<std::list<int>>(padded), "more data was available");
}

TEST(DynamicType, RegisteringFirstKeepsTheBuiltInTypes) {
    // Registration outlasts the call, so the second use of this lambda has to be refused.
    const auto add = [] {
        DynamicType::RegisterDynamicType(
            TypeOf<WireType>(), WireType::Last,
            [](IMessageIn& input, int, auto&) { return std::any(WireType(input.ReadFixed8())); },
            [](IMessageOut& output, DynamicValue value) { output.WriteFixed8(uint8_t(value.As<WireType>())); });
    };
    add();
    // Uses the new type together with a built-in bool, to show that the registration did not
    // displace the types known before it.
    ExpectDynamic(std::map{std::pair{true, WireType::Fixed8}}, "02 01 02", "06");
    EXPECT_FAILS(add(), "Dynamic type 'WireType' handler is already registered.");
}

TEST(Stringify, RendersEachKindOfValue) {
    using namespace std::chrono_literals;
    const auto dump = [](const auto& value) {
        std::string text;
        Stringify::AppendValue(text, value);
        return text;
    };
    EXPECT_EQ(dump("a\"b\n\x1F"), R"("a\"b\n\u001F")");
    EXPECT_EQ(dump(std::vector<std::optional<int>>{1, std::nullopt}), "[1,null]");
    EXPECT_EQ(dump(std::map<std::string, float>{{"a", 0.1f}, {"b", 2}}), R"({"a":0.1,"b":2})");
    // Maps whose keys are not strings are dumped without their entries.
    EXPECT_EQ(dump(std::map<int, int>{{1, 2}}), "{}");
    // 26 hours become one day and two hours, and the 50 milliseconds appear as 05 in the last
    // place.
    EXPECT_EQ(dump(TimeSpan(26h + 3min + 4s + 50ms)), R"("1.02:03:04:05")");

    // A record dumped inside another dump does not change how the outer one closes.
    for (const auto& [closing, expected] :
         {std::pair{Stringify::Closing::EndClosed, R"("a":1,"b":"{"$type":"Greeting"}"})"},
          std::pair{Stringify::Closing::BeginClosed, R"({"a":1,"b":"{"$type":"Greeting"}")"}}) {
        // EndClosed leaves out the opening brace and BeginClosed the closing one, while the inner
        // record keeps both of its own.
        std::string text = Stringify::Begin(closing);
        Stringify::Append(text, "a", 1);
        Stringify::Append(text, "b", Greeting());
        EXPECT_EQ(Stringify::End(text), expected);
    }
}

}  // namespace
