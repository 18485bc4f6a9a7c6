#include <cmath>
#include <ext/random>
#include <limits>

#include "net/zentrel/toolbox/BandwidthBraker.h"
#include "net/zentrel/toolbox/CompressionHelper.h"
#include "net/zentrel/toolbox/Counters.h"
#include "net/zentrel/toolbox/CryptoHelpers.h"
#include "net/zentrel/toolbox/DateTimeLite.h"
#include "net/zentrel/toolbox/Followers.h"
#include "net/zentrel/toolbox/Random.h"
#include "net/zentrel/toolbox/Sizes.h"
#include "net/zentrel/toolbox/UID64Generator.h"
#include "tests/net/zentrel/Checks.h"

namespace {

using namespace Zentrel;
using namespace Testing;
using namespace std::chrono_literals;
using testing::ElementsAre;

template <class Reference>
void ExpectSfmt(int exponent) {
    for (const int seed : {1234, -7}) {
        Reference reference(static_cast<uint32_t>(seed));
        RandomSFMT random(seed, exponent);
        for (int draw = 0; draw < exponent / 12; ++draw) ASSERT_EQ(random.NextUInt32(), reference()) << exponent;
    }
}

TEST(Random, EveryPeriodOfSfmtMatchesTheStandardLibrary) {
    using namespace __gnu_cxx;
    ExpectSfmt<sfmt607>(607);
    ExpectSfmt<sfmt1279>(1279);
    ExpectSfmt<sfmt2281>(2281);
    ExpectSfmt<sfmt4253>(4253);
    ExpectSfmt<sfmt11213>(11213);
    ExpectSfmt<sfmt19937>(19937);
    ExpectSfmt<sfmt44497>(44497);
    ExpectSfmt<sfmt86243>(86243);
    ExpectSfmt<sfmt132049>(132049);
    ExpectSfmt<sfmt216091>(216091);
    EXPECT_THROW(RandomSFMT(1, 1000), ArgumentException);
}

TEST(Random, SeedsGiveFixedSequences) {
    const auto thousandth = [](RandomBase&& random) {
        for (int draw = 1; draw < 1000; ++draw) random.NextUInt32();
        return random.NextUInt32();
    };
    EXPECT_EQ(RandomMT(5489).NextUInt32(), 3499211612u);
    EXPECT_EQ(RandomXorshift(123456789).NextUInt64(), uint64_t{3701687786} << 32 | 458299110);
    EXPECT_EQ(RandomLCG(1).NextUInt32(), 1015568748u);
    EXPECT_EQ(thousandth(RandomWell(42)), 251829881u);
    EXPECT_EQ(thousandth(RandomRanrotB(42)), 603123403u);
    EXPECT_EQ(thousandth(RandomMotherOfAll(42)), 3954443293u);
}

TEST(Random, DerivedDrawsStayInRange) {
    RandomLCG counting(0x04030200, 1, 1);
    Bytes bytes(6);
    counting.NextBytes(bytes);
    EXPECT_EQ(bytes, Hex("01 02 03 04 02 02"));
    EXPECT_EQ(RandomLCG(0x7FFFFFFE, 1, 1).NextDouble(), 0);  // The draw that would give 1 is passed over.

    RandomMT random(1);
    CompatilizedRandom uniform(random);
    std::set<int> seen;
    for (int draw = 0; draw < 100; ++draw)
        seen.insert({RandomExtensions::Next(random, -1, 2), uniform.Next(5, 7), CryptoHelpers::NextRand(9, 10)});
    EXPECT_THAT(seen, ElementsAre(-1, 0, 1, 5, 6, 9));
    EXPECT_LT(RandomExtensions::Next(random, INT_MIN, INT_MAX), INT_MAX);
    // A range wider than the largest int still draws inside it, on both sides of zero.
    std::set<bool> negative;
    for (int draw = 0; draw < 100; ++draw) {
        const int value = RandomExtensions::Next(random, -2'000'000'000, 2'000'000'000);
        ASSERT_TRUE(value >= -2'000'000'000 && value < 2'000'000'000) << value;
        negative.insert(value < 0);
    }
    EXPECT_EQ(negative.size(), 2u);
    EXPECT_FAILS(RandomExtensions::Next(random, 6, 5), "minValue is greater than maxValue.");
}

TEST(RandomFailure, FailsAtItsChance) {
    RandomFailure::SetChance(0.5);
    int failures = 0;
    for (int attempt = 0; attempt < 400; ++attempt) {
        try {
            RandomFailure::ConditionalFail();
        } catch (const Exception&) {
            ++failures;
        }
    }
    RandomFailure::SetChance(0);
    EXPECT_NEAR(failures, 200, 80);
}

TEST(CryptoHelpers, IsAesCbcWithZeroPaddingLeftIn) {
    const Bytes key = Hex("2b7e151628aed2a6abf7158809cf4f3c"), iv = Hex("000102030405060708090a0b0c0d0e0f");
    EXPECT_EQ(CryptoHelpers::Encrypt(Hex("6bc1bee22e409f96e93d7e117393172a"), key, iv),
              Hex("7649abac8119b246cee98e9b12e9197d"));
    EXPECT_TRUE(CryptoHelpers::Encrypt({}, key, iv).empty());
    EXPECT_THROW(CryptoHelpers::Encrypt(Bytes(1)), CryptographicException);
    CryptoHelpers::SetDefaults(key, iv);
    EXPECT_EQ(CryptoHelpers::DecryptString(CryptoHelpers::EncryptString("abc"), key, iv),
              "abc" + std::string(13, '\0'));
    EXPECT_THROW(CryptoHelpers::Decrypt(Bytes(17)), CryptographicException);
    for (const char* text : {"abc", "a=bc", "ab!d", "a==="})
        EXPECT_THROW(CryptoHelpers::DecryptString(text), FormatException) << text;
}

TEST(CompressionHelper, RoundTripsAtEveryLevelAndRefusesDamage) {
    using enum CompressionLevel;
    const Bytes data(100'000, 'z');
    for (const auto level : {Optimal, Fastest, NoCompression}) {
        Bytes packed = CompressionHelper::CompressByteArray(data, level);
        EXPECT_THAT(std::span(packed).first(2), ElementsAre(0x1F, 0x8B));
        EXPECT_EQ(packed.size() > data.size(), level == NoCompression);
        EXPECT_EQ(CompressionHelpers::DecompressByteArray(packed), data);
        packed.pop_back();
        EXPECT_THROW(CompressionHelper::DecompressByteArray(packed), InvalidDataException);
    }
}

TEST(DateTimeLite, PacksEachFieldIntoItsBits) {
    EXPECT_EQ(DateTimeLite(DateTime(2020, 5, 2, 10, 30, 45)).Packed(), 0xC902A7ADu);
    DateTimeLite last(0xFEFD7EFBu);
    EXPECT_THROW(last.SetYear(2034), IndexOutOfRangeException);
    EXPECT_THROW(last.FromDateTime(DateTime(1969, 12, 31, 23, 59, 59)), IndexOutOfRangeException);
    EXPECT_EQ(last.Packed(), 0xFEFD7EFBu);
    EXPECT_FAILS(last.SetHour(24), "Hour must be between 0 and 23.");
    last.SetMonth(2);
    EXPECT_EQ(last.ToString(), "2033/2/31, 23:59:59");
    EXPECT_THROW(last.ToDateTime(), ArgumentException);
    EXPECT_TRUE(DateTimeLite::IsValid(2000, 2, 29, 23, 59, 59) && !DateTimeLite::IsValid(2023, 2, 29, 0, 0, 0));
}

TEST(ByteSize, PrintsAndParses) {
    const std::tuple<double, const char*, const char*> printed[] = {
        {1500, "0.##", "1.5 KB"},  {0.5, "0.##", "4 b"},       {0, "0.##", "0 b"}, {-2e9, "0.0", "-2.0 GB"},
        {1.5e6, "MB", "1.5 MB"},   {2.5e5, "#.# mb", ".3 mb"}, {3, "0 b", "24 b"}, {1234567, "#,##0 B", "1,234,567 B"},
        {1024, "00 KiB", "01 KiB"}};
    for (const auto& [bytes, format, text] : printed) EXPECT_EQ(ByteSize(bytes).ToString(format), text);
    EXPECT_EQ(ByteSize::FromBytes(1500).ToBinaryString(), "1.46 KiB");
    EXPECT_EQ(ByteSize::FromBits(3).AddBytes(0).Bits, 0);
    EXPECT_EQ(ByteSize::FromBytes(0.1).Bits, 1);

    const std::pair<const char*, double> parsed[] = {
        {"10b", 1}, {" 1.5 GiB ", 1610612736}, {"1,024 KB", 1024000}, {"10 Kb", 10000}};
    for (const auto& [text, bytes] : parsed) EXPECT_EQ(ByteSize::Parse(text).Bytes, bytes) << text;
    EXPECT_EQ(ByteSize::Parse("1,5 KB", {',', '.'}).Bytes, 1500);
    const std::pair<const char*, const char*> refused[] = {{" ", "null or whitespace"},
                                                           {"10.5b", "partial bits"},
                                                           {"-1 KB", "No number found"},
                                                           {"12", "No byte indicator"},
                                                           {"10 bytes", "Bytes of magnitude 'bytes'"}};
    for (const auto& [text, message] : refused) EXPECT_FAILS(ByteSize::Parse(text), message);
}

TEST(TimeSize, PrintsFromItsLargestUnitAndRoundsUp) {
    const std::pair<int64_t, const char*> cases[] = {{0, "000ms"},
                                                     {-5, "-005ms"},
                                                     {1234, "01s:234ms"},
                                                     {61'005, "01m:01s:005ms"},
                                                     {-61'005, "-005ms"},
                                                     {3'600'001, "01h:00m:00s:001ms"},
                                                     {90'061'001, "1d:01h:01m:01s:001ms"}};
    for (const auto& [milliseconds, text] : cases) EXPECT_EQ(TimeSize{milliseconds}.ToString(), text);
    EXPECT_EQ(TimeSize::ToHumanReableTimeElapsedString(61'005, false), "01:01:005");
    EXPECT_EQ(TimeSize::FromSeconds(0.0001).AddSeconds(-0.0015), TimeSize{0});
}

TEST(Counters, ReadAsAnyKind) {
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // Texts are numbers as the locale writes them: a double takes group separators, a whole number does not.
    const std::tuple<CounterRegistry::Value, int64_t, double, const char*> cases[] = {
        {5, 5, 5, "5"},
        {-2.9, -2, -2.9, "-2.9"},
        {"42", 42, 42, "42"},
        {"4x2", 0, 0, "4x2"},
        {"1,234.5", 0, 1234.5, "1,234.5"},
        {" -1,000 ", 0, -1000, " -1,000 "},
        {-Infinity, INT64_MIN, -Infinity, "-Infinity"},
        {"Infinity", 0, Infinity, "Infinity"}};
    for (const auto& [value, integer, number, text] : cases) {
        Counters().Update("net", "depth", value);
        EXPECT_EQ(Counters().ReadAsInteger("net", "depth"), integer) << text;
        EXPECT_EQ(Counters().ReadAsDouble("net", "depth"), number) << text;
        EXPECT_EQ(Counters().ReadAsString("net", "depth"), text);
    }
    Counters().Update("net", "depth", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Counters().ReadAsString("net", "depth"), "NaN");
    EXPECT_TRUE(std::isnan(Counters().ReadAsDouble("net", "depth")));

    EXPECT_FALSE(CountersImpl().TryGetCounter("net", "depth"));
    EXPECT_EQ(Counters().DecreaseBy("net", "fresh", 3), -3);
    EXPECT_EQ(Counters().ReadAsInteger("net", "fresh"), 0);
}

TEST(Counters, AHandleShowsLaterWrites) {
    const CounterRegistry::Handle added = Counters().GetOrAddCounter("net", "sent");
    EXPECT_EQ((*added).Type, CounterRegistry::CounterType::None);
    Counters().Update("net", "sent", "bytes out", int64_t{5});
    const auto found = Counters().TryGetCounter("net", "sent");
    ASSERT_TRUE(found);
    Counters().Update("net", "sent", 1.5);
    for (const CounterRegistry::Counter& counter : {*added, **found}) {
        EXPECT_EQ(counter.Type, CounterRegistry::CounterType::Double);
        EXPECT_EQ(counter.DoubleValue, 1.5);
        EXPECT_EQ(counter.IntegerValue, 5) << "the integer stays inside";
        EXPECT_EQ(counter.Description, "bytes out");
    }
}

TEST(PositionFollower, AdaptsToTheReportsIgnoresJitterAndWarps) {
    const Vector3f forward{1, 0, 0};
    PositionFollower follower;
    for (int report = 0; report < 20; ++report) {
        follower.SetTarget(forward * (0.1f * float(report)), forward);
        for (int frame = 0; frame < 10; ++frame) follower.Update(0.01f);
    }
    EXPECT_NEAR(follower.FollowDuration(), 0.13, 1e-4);
    EXPECT_NEAR(follower.FollowerPosition().x, 2, 0.02);
    follower.SetTarget({1.99f, 0, 0}, forward);
    EXPECT_NEAR(follower.TargetPosition().x, 2, 1e-4);

    follower.SetTarget({2, 1, 0}, {});
    for (int frame = 0; frame < 6; ++frame) follower.Update(0.01f);
    EXPECT_NEAR(follower.FollowerPosition().y, 0.5, 0.05);
    EXPECT_NEAR(follower.SplineFollowerPosition().y, 0.28, 0.05);

    follower.SetWarpThreshold(5);
    follower.SetTargetPosition({9, 0, 0});
    follower.Update(0.01f);
    EXPECT_TRUE(follower.FollowerPosition() == forward * 9 && follower.SplineFollowerPosition() == forward * 9);
}

TEST(AngleFollower, TurnsTheShortWayWithoutOvershooting) {
    for (const float target : {10.f, -350.f}) {
        AngleFollower follower;
        follower.FollowerAngle = 350 * Mathf::Deg2Rad;
        follower.SetTargetAngle(target * Mathf::Deg2Rad);
        follower.SetFollowerAngleVelocity(15 * Mathf::Deg2Rad);
        for (const float left : {5.f, 0.f}) {
            follower.Update(1);
            EXPECT_NEAR(follower.FollowerAngle * Mathf::Rad2Deg, target - left, 1e-3);
        }
    }
}

TEST(BandwidthBraker, HoldsTheAverageAndCarriesWhatIsLeft) {
    StoppedClock clock;
    BandwidthBraker brake(1000, 1, 0.5f);
    EXPECT_TRUE(brake.TrySend(400));
    clock.Advance(500ms);
    EXPECT_FALSE(brake.TrySend(101));
    clock.Advance(500ms);
    EXPECT_TRUE(brake.TrySend(200));
    clock.Advance(500ms);
    EXPECT_FALSE(brake.TrySend(601));
    EXPECT_TRUE(brake.TrySend(599));

    // A carry too large to count in bytes saturates instead of wrapping.
    BandwidthBraker generous(1000, 1, 1e30f);
    EXPECT_TRUE(generous.TrySend(0));
    clock.Advance(1s);
    EXPECT_TRUE(generous.TrySend(0));
    clock.Advance(1s);
    EXPECT_TRUE(generous.TrySend(1'000'000));
}

TEST(UID64Generator, PacksItsFieldsAndWaitsOutAFullMillisecond) {
    static int64_t reads = 0;
    SystemClock::SetSource(
        [] { return (UID64Generator::Epoch + 1 + reads++ / 9000) * SystemClock::TicksPerMillisecond; });
    UID64Generator generator(2, 1, 77);
    constexpr int64_t Fields = 31 << 17 | 2 << 15 | 1 << 13;
    for (int sequence = 0; sequence < 8192; ++sequence) ASSERT_EQ(generator.NextId(31), 1 << 22 | Fields | sequence);
    EXPECT_EQ(generator.NextId(31), 2 << 22 | Fields);
    reads = 0;
    EXPECT_FAILS(generator.NextId(0), "Clock is moving backwards");
    EXPECT_FAILS(generator.NextId(32), "objectType");
    EXPECT_FAILS(UID64Generator(4, 0), "datacenterId");
    EXPECT_FAILS(UID64Generator(0, -1), "workerId");
    EXPECT_FAILS(UID64Generator(0, 0, 8192), "sequence");
    SystemClock::SetSource(nullptr);
}

}  // namespace
