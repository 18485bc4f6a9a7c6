/*
 * Exercises status codes, log formatting and filtering, the runtime type registry and small
 * numeric and text helpers. The Harbour types give logging and reflection something with a
 * namespace, a base interface, fields and a list base to report. Several tests work on
 * process-wide state: the status definitions added before the tests run, two environment
 * variables, the engine log events and the type registry. In the registry test the registrations
 * must come first, because the later lookups by base, member and default value use the descriptors
 * they return.
 */
#include <sstream>

#include "net/zentrel/base/Status.h"
#include "net/zentrel/dynamic/TypeDescriptor.h"
#include "tests/net/zentrel/Checks.h"

namespace Harbour {

struct IFloats {
    virtual ~IFloats() = default;
    virtual int Draught() const = 0;
};
struct Boat : IFloats {
    int Draught() const override { return 1; }
    std::string name;
    int crew = 0;
    FIELDS(name, crew);
};
struct Trawler : Boat {};
struct Fleet : std::list<int> {};

}  // namespace Harbour

namespace {

using namespace Zentrel;
using namespace Testing;
using namespace Harbour;
using testing::ElementsAre;

// Code 901 is listed ahead of 900, so the sortedness check in the next test can only pass if
// definitions are ordered by code and not by the order in which they were added.
const StatusCodeDefinitionsMarker moreCodes({{901, "Becalmed", ""}, {900, "Aground", "Too shallow."}});

TEST(Status, CodesOfAllSetsAreKnownInOrder) {
    EXPECT_TRUE(Status());
    EXPECT_FALSE(Status(StatusCodes::NotFound));
    // A status without a detail leaves that key out of its text, and a code with no definition,
    // such as 999, uses its own number as its name.
    EXPECT_EQ(Status(2).ToString(), R"({"statusCode":2,"statusCodeName":"Unknown"})");
    EXPECT_EQ(Status(999, "why").ToString(), R"({"statusCode":999,"statusCodeName":"999","detail":"why"})");
    EXPECT_EQ(Status::CodeDescription(StatusCodes::DataLoss), "Unrecoverable data loss or corruption.");
    EXPECT_EQ(Status::CodeDescription(901), "Becalmed");
    EXPECT_TRUE(std::ranges::is_sorted(Status::Definitions(), {}, &StatusCodeDefinition::StatusCode));
}

TEST(Logging, AFilterTakesItsLevelFromTheEnvironmentAndLinesNameTheClass) {
    const StoppedClock clock;
    // POSIX zone strings count hours west of UTC, so "UTC-9" is nine hours ahead: the stopped
    // 09:05:07 is logged as 18:05:07. Without the tzset call the C library may go on using the
    // previous zone.
    setenv("TZ", "UTC-9", 1);
    tzset();
    // Builds a new filter for each level, since the variable has to be set before the logger that
    // takes its level from it. The level passed in code is Off, so a line that gets through shows
    // that the environment won.
    const auto linesWith = [](const char* verbosity) {
        setenv(LogLevelFilterEngineLogger::CoreVerbosityEnvVarName, verbosity, 1);
        std::ostringstream text;
        const auto writer = std::make_shared<TextWriterEngineLogger>(text);
        const auto logger = std::make_shared<LogLevelFilterEngineLogger>(writer, LogLevel::Off, true)->ForType<Boat>();
        EXPECT_EQ(logger->ForType<Boat>(), logger);
        logger->Debug("{0} knots", 12);
        // A message without arguments is not treated as a format, so its braces come out as
        // written.
        logger->Error(Exception("leak"), "{sinking}");
        return text.str();
    };
    const std::string error = "E0214 18:05:07.000000 Harbour.Boat {sinking} Zentrel.Exception: leak\n";
    EXPECT_EQ(linesWith("debug"), "D0214 18:05:07.000000 Harbour.Boat 12 knots\n" + error);
    EXPECT_EQ(linesWith("Error"), error);
    // "WARNING" lets not even the error line through, which is what the Off given in code does.
    EXPECT_EQ(linesWith("WARNING"), "");
}

TEST(Logging, TheEngineGetsErrorsAsWarningsUnlessAskedOtherwise) {
    // The two collectors listen only while they live, and must exist before the first line is
    // logged.
    const LogLines warnings(EngineDebugLog::Instance().LogWarning), errors(EngineDebugLog::Instance().LogError);
    const auto strict = std::make_shared<EngineDebugLogger>(false);
    strict->Error("one");
    // The false given to the parent does not reach the logger that ForType returns: "two" arrives
    // as a warning, while "one" arrives as an error.
    strict->ForType<Boat>()->Error("two");
    CoreLogging::LogError("three");
    EXPECT_THAT(errors, ElementsAre("one", "three"));
    EXPECT_THAT(warnings, ElementsAre("Harbour.Boat two"));
}

TEST(TypeDatabase, KnowsRegisteredBasesAndMembers) {
    using namespace ReflectionHelpers;
    const auto& floats = TypeDatabase::Register<IFloats>();
    const auto& boat = TypeDatabase::Register<Boat, Object, IFloats>();
    const auto& trawler = TypeDatabase::Register<Trawler, Boat>();
    EXPECT_TRUE(TypeDatabase::IsLeafType(trawler));
    EXPECT_FALSE(TypeDatabase::IsLeafType(boat) || TypeDatabase::IsLeafType(floats));
    EXPECT_THAT(FindDerivedTypes(boat), ElementsAre(&trawler));
    // Derived types are found through intermediate bases too: Trawler names only Boat as its base,
    // yet it is listed under IFloats.
    EXPECT_THAT(FindDerivedTypes(floats), ElementsAre(&boat, &trawler));
    EXPECT_TRUE(FindDerivedTypes(boat, "elsewhere").empty());
    EXPECT_FAILS(PreValidations::CheckDerivedType<Trawler>(boat),
                 "Type 'Harbour::Boat' doesn't inherit from TBaseType.");

    Boat skiff;
    // Members follow the order of the FIELDS list, so index 0 is name and index 1 is crew;
    // reordering that list breaks these indexes.
    SetMemberValue(&skiff, boat.Members[1], 3);
    EXPECT_EQ(skiff.crew, 3);
    EXPECT_EQ(Unbox<int>(GetMemberValue(&boat.Members[1], &skiff)), 3);
    // The value must already have the member's type: an int is refused for the string and not
    // converted.
    EXPECT_THROW(SetMemberValue(&skiff, boat.Members[0], 3), InvalidCastException);

    // Fleet is not generic itself, so the lookup climbs to its list base; Boat has no such base
    // and the call throws.
    EXPECT_EQ(&GetGenericType(TypeOf<Fleet>()), &TypeOf<std::list<int>>());
    EXPECT_THROW(GetGenericType(boat), Exception);
    EXPECT_EQ(&StripNullableTypeIfNullable(TypeOf<std::optional<int>>()), &TypeOf<int>());
    // The default of a one-byte integer is boxed as a 32-bit one, so unboxing it as uint8_t would
    // not match.
    EXPECT_EQ(GetDefaultValue(TypeOf<uint8_t>()).type(), typeid(int32_t));
    EXPECT_FALSE(GetDefaultValue(TypeOf<std::optional<int>>()).has_value());
    // A Boat with untouched fields still counts as initialised, unlike a default Guid.
    EXPECT_TRUE(IsUnitializedValue(Guid()) && !IsUnitializedValue(1.5) && !IsUnitializedValue(Boat()));
    EXPECT_FAILS(CreateUnitializedValue(TypeOf<Generic::List>()), "is a generic type definition");
    EXPECT_FALSE(CreateUnitializedValue(boat).has_value() || CreateUnitializedValue(floats).has_value());
    EXPECT_FAILS(CreateUnitializedValue(TypeOf<std::vector<int>>()), "cannot be instantiated");
    EXPECT_FAILS(CreateUnitializedValue(TypeOf<Object>()), "cannot be instantiated");
    // Object is never expanded into its derived types, although Boat was registered with it as a
    // base.
    EXPECT_TRUE(FindDerivedTypes(TypeOf<Object>()).empty());
}

TEST(Utility, HexTextsAreLenientExceptAboutOddCounts) {
    EXPECT_EQ(Utility::Hexify(Bytes{0x0A, 0xFF}), "x0AFF");
    EXPECT_FAILS(Utility::Hexify(Bytes(3), 2), "too long");
    // Bad digits do not throw: "ZZ" gives no byte and "0G" gives 00. A lone digit gives nothing,
    // but three digits throw, with or without the prefix.
    const std::pair<const char*, Bytes> cases[] = {
        {"x0AFF", {0x0A, 0xFF}}, {"X0aff", {0x0A, 0xFF}}, {"xZZ", {}}, {"0G", {0}}, {"A", {}}};
    for (const auto& [text, bytes] : cases) EXPECT_EQ(Utility::Unhexify(text), bytes) << text;
    for (const char* odd : {"0AF", "x0AF"}) EXPECT_THROW(Utility::Unhexify(odd), IndexOutOfRangeException);
}

TEST(Utility, SequenceNumbersAreOrderedAcrossTheWrap) {
    EXPECT_EQ(SeqNumberHelper16::Compare(65535, 1), -1);
    // Numbers exactly half the range apart each count as greater than the other, so an ordering is
    // only meaningful for ids that lie closer together than that.
    EXPECT_TRUE(SeqNumberHelper32::Greater(0, 1u << 31) && SeqNumberHelper32::Greater(1u << 31, 0));
    std::vector<uint32_t> ids{3, UINT32_MAX, 3, 0, UINT32_MAX};
    // Duplicates are dropped and the wrap is respected: UINT32_MAX comes just before 0, so it
    // sorts first and not last.
    EXPECT_THAT(Utility::ToFlattenList(ids, SeqNumberHelper32::Compare), ElementsAre(UINT32_MAX, 0, 3));
}

TEST(Utility, RemaindersAndDigitCountsHoldAtTheirEdges) {
    // The result is never negative here: -6 is -2 * 5 + 4 and gives 4, where the built-in % would
    // give -1.
    const std::tuple<int64_t, int, int> remainders[] = {{-1, 5, 4}, {7, 5, 2}, {-5, 5, 0}, {-6, 5, 4}, {0, 1, 0}};
    for (const auto& [x, m, remainder] : remainders) EXPECT_EQ(NumberHelpers::WrapMod(x, m), remainder) << x;
    // The minus sign is not counted as a digit.
    const std::pair<int, int> digits[] = {
        {0, 1}, {9, 1}, {10, 2}, {-5, 1}, {999'999'999, 9}, {1'000'000'000, 10}, {INT32_MAX, 10}};
    for (const auto& [n, count] : digits) EXPECT_EQ(IntExtensions::Digits(n), count) << n;
}

struct Lighthouse : Singleton<Lighthouse> {
    // Counts its calls, so a second initialisation would show up as 2.
    void Init() override { ++inits; }
    int inits = 0;
};

TEST(Utility, ASingletonIsMadeAndInitialisedOnce) {
    Lighthouse& first = Lighthouse::Instance();
    EXPECT_EQ(&Lighthouse::Instance(), &first);
    EXPECT_EQ(first.inits, 1);
}

TEST(Utility, NestedSequencesCompareAndHashByContent) {
    const std::vector<Bytes> nested{{1, 2}, {3}};
    EXPECT_TRUE(CollectionHelpers::Equals(nested, std::list<Bytes>{{1, 2}, {3}}));
    EXPECT_FALSE(CollectionHelpers::Equals(nested, std::list<Bytes>{{1}, {3}}));
    // Each step multiplies the hash so far by 397 and XORs in the next element's hash. {1, 2}
    // gives 397 ^ 2 = 399 and {3} gives 3, so the whole is 399 * 397 ^ 3 = 158400.
    EXPECT_EQ(CollectionHelpers::GetHashCode(nested), 3 ^ ((2 ^ 397) * 397));
}

TEST(Utility, BuildInformationFallsBackWhenItDoesNotParse) {
    EXPECT_EQ(Utility::BuildDateOf("1.0+build20200502103045"), DateTime(2020, 5, 2, 10, 30, 45));
    // In turn: no build part, no version before it, 30 February, and a stamp that stops after the
    // year. A failure shows only as a default DateTime.
    for (const char* text : {"1.0", "+build20200502103045", "1+build20200230103045", "1+build2020"}) {
        EXPECT_EQ(Utility::BuildDateOf(text), DateTime()) << text;
    }
    EXPECT_THAT(Utility::VersionOf("1.0.10"), ElementsAre(1, 0, 10));
    // A version that does not parse fully gives an empty list, not the parts read so far.
    for (const char* text : {"", "1.", "1.x", "1.2.3.4.5"}) EXPECT_TRUE(Utility::VersionOf(text).empty()) << text;
}

}  // namespace
