/*
 * Checks the game's helpers for countdowns, game days, language, audio, image loading, vibration,
 * templates and the wording of options, badges and grades. Tests that depend on time set the wall
 * clock through the fixture and move frames on with the player, so that hours pass at once.
 * Callbacks append words to one string, which shows both what was called and in which order. The
 * table tests mostly look up rows by their properties and compare the helpers' texts with values
 * worked out from those rows. Language, settings and clock outlive a single test, so whoever
 * changes them puts them back.
 */
#include <gmock/gmock.h>

#include "BaseFrame/services/EncryptedPrefs.h"
#include "MasterData/GearTables.h"
#include "MasterData/TsvTableData.h"
#include "engine/assets/Localization.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/scene/Scenes.h"
#include "kit/ResourcesLoadHelper.h"
#include "kit/TemplateSystem.h"
#include "kit/TimeCheckHelper.h"
#include "kit/VibratorHelper.h"
#include "kit/ViewKit.h"
#include "online/TimeTool.h"
#include "platform/Haptics.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TemporaryFolder.h"

namespace Lurewick {
namespace {

using namespace TimeCheckHelper;

class Helpers : public Testing::ScreenTest {
protected:
    // Noon is well away from four o'clock, when the game day turns.
    Helpers() { SetServerTime(DateTime(2025, 3, 10, 12)); }
    ~Helpers() override { WallClock::Reset(); }

    // Server time is nine hours ahead of the wall clock, so a server noon needs a source that says
    // three in the morning. The time is captured by value because the source is called long after
    // this returns.
    static void SetServerTime(DateTime time) {
        WallClock::SetSource([time] { return time.AddHours(-9); });
    }
    // Rounds to whole seconds, so that the fraction a frame takes off does not show in the notes.
    // The callback holds this fixture and must not be called after the test.
    NextCallback Tick() {
        return [this](double seconds) { notes += std::to_string(RoundToInt(seconds)) + " "; };
    }
    CompleteCallback Note(const char* word) {
        return [this, word] { notes += word; };
    }

    std::string notes;
};

TEST_F(Helpers, ACountdownRunsOnRealTimeAndKeepsItsListenersWhenRegisteredAgain) {
    // Game time all but stands still, so the two seconds can run out during the wait below only if
    // the countdown follows real time.
    Time::SetScale(0.00001f);
    RegisterRemainingTimeEvent("box", 2, canvas, Tick(), Note("done "), 1, false);
    EXPECT_EQ(notes, "");
    player.Wait(2.5f);
    // The end is told by the completion alone, with no tick for 0. The exchange also empties the
    // notes for the second half.
    EXPECT_EQ(std::exchange(notes, {}), "2 1 done ");

    // The callbacks given with the first registration are the ones heard from here on; a "never"
    // in the notes would mean that the second registration's completion, or that of the removed
    // listener, was called.
    RegisterRemainingTimeEvent("box", 600, canvas, {}, Note("never"));
    const CancellationSource screen;
    AddTimeCheckEvent("box", screen.Token(), Tick(), Note("never"), true);
    RemoveTimeCheckEvent("box", screen.Token());
    player.Step();
    // Of 600 seconds, 4 minutes asleep leave 360; 7 more go past the end, which gives the
    // completion and no further tick.
    for (const double minutesAsleep : {4, 7}) {
        WallClock::Advance(TimeSpan::FromMinutes(minutesAsleep));
        player.Step();
    }
    EXPECT_EQ(notes, "600 600 360 done ");
    EXPECT_FALSE(HasTimeCheckEvent("box"));
}

TEST_F(Helpers, ACompletionMayRegisterItsKeyAgainAndATickMayUnregisterIt) {
    // Zero seconds complete at the first chance, and the completion registers the key again while
    // it is being handled. The new countdown brings no callbacks, so the "tick" is the first
    // registration's; it unregisters the key, and so stands once although 5 seconds would give
    // more.
    RegisterRemainingTimeEvent(
        "energy", 0, canvas, [this](double) { notes += "tick", Unregister("energy"); },
        [this] {
            notes += "unit ";
            RegisterRemainingTimeEvent("energy", 5, canvas, {}, {});
        });
    player.Wait(6);
    EXPECT_EQ(notes, "unit tick");
}

TEST_F(Helpers, TheGameDayTurnsAtFour) {
    const auto at = [](int day, int hour, int second = 0) { return DateTime(2025, 3, day, hour, 0, second); };
    // Four o'clock is the first moment of its game day, today's as much as yesterday's.
    const std::tuple<DateTime, DateTime, bool> cases[] = {
        {at(10, 10), at(10, 4), true},    {at(10, 10), at(10, 3, 59), false},
        {at(10, 10), at(10, 4, 1), true}, {at(10, 10), at(9, 23), false},
        {at(10, 10), at(11, 0), true},    {at(10, 2), at(9, 4), true},
        {at(10, 2), at(9, 3, 59), false}, {at(10, 2), at(9, 5).AddMonths(-1), false},
        {at(10, 2), at(10, 1), true}};
    // Despite its name, IsOverDay is expected to be true for a moment within the current game day.
    // At 2 o'clock on the 10th that day began at 4 on the 9th. The case a month earlier has a
    // fitting day and hour, and fails a comparison that leaves out the month.
    for (const auto& [now, moment, inDay] : cases) {
        SetServerTime(now);
        EXPECT_EQ(TimeTool::IsOverDay(moment), inDay) << now.ToString() << " " << moment.ToString();
        // This is the next turn of the day, not the closest one: at 10 o'clock it is 4 on the
        // 11th, at 2 o'clock it is 4 on the same date.
        EXPECT_EQ(TimeTool::NearestStandardDateTime(), at(now.Hour() < 4 ? 10 : 11, 4));
    }
    const TimeSpan span(26, 3, 4);
    // Hours go on past 24 here, while the form below splits the same 26 hours into one day and two
    // hours.
    EXPECT_EQ(TimeTool::ToTotalHHmmss(span), "26:03:04");
    EXPECT_EQ(TimeTool::ToDDdHHmmss(span), "01d 02:03:04");
}

TEST_F(Helpers, OnlyTheFirstRunTakesTheDevicesLanguage) {
    const Testing::TemporaryFolder data;
    // An empty folder of its own, so that no language saved earlier keeps the first pass from
    // being a first run.
    Files::SetDataFolder(data.Path());
    // The first pass takes Chinese from the device and the second finds a choice already made, so
    // the Korean device changes nothing.
    for (const char* locale : {"zh_CN", "ko_KR"}) {
        Settings::Set("device.locale", locale);
        LocalizeHelper::Initialize();
        EXPECT_EQ(Localization::Language(), "zh-TW");
    }
    EXPECT_EQ(LocalizeHelper::GetLanguageCode(), "ct");

    // A first run on each device: the code is lower-cased and only its language part decides.
    for (const auto& [locale, language] :
         {std::pair{"zh_HK", "zh-TW"}, {"KO", "ko"}, {"ja_JP", "ja"}, {"pt_BR", "en"}}) {
        // Without the saved choice the next Initialize counts as a first run again. The last pair
        // shows that a language the game does not have becomes English.
        EncryptedPrefs::DeleteKey("KEY_LANGUAGE");
        Settings::Set("device.locale", locale);
        LocalizeHelper::Initialize();
        EXPECT_EQ(Localization::Language(), language) << locale;
    }
    Localization::SetLanguage("en");
    Settings::Reset();
}

TEST_F(Helpers, MusicIsNotRestartedUntilItWasStoppedAndNarratorsKnowOfEachOther) {
    AudioHelper::Play(Bgm::bgm_title);
    // Silences the engine behind the helper's back. The helper still takes the title music for
    // playing, and stopping another track does not change that, so the next Play does nothing.
    // Only stopping the title itself lets it start again.
    Audio::StopAll();
    AudioHelper::Stop(Bgm::bgm_landing);
    AudioHelper::Play(Bgm::bgm_title);
    EXPECT_FALSE(Audio::IsPlaying("bgm_title"));
    AudioHelper::Stop(Bgm::bgm_title);
    AudioHelper::Play(Bgm::bgm_title);
    AudioHelper::SetBgmActive(false);
    EXPECT_FALSE(Audio::IsPlaying("bgm_title"));
    // The track is not named again: switching music back on resumes the one that was chosen
    // before.
    AudioHelper::SetBgmActive(true);
    EXPECT_TRUE(Audio::IsPlaying("bgm_title"));

    AudioHelper::Play(Fx::fx_narrator_fight);
    // "Other" leaves out the narrator asked about: with the fight line playing, the answer is true
    // for a different line and false for the fight line itself.
    EXPECT_TRUE(AudioHelper::CheckPlayingOtherFxNarrator(Fx::fx_narrator_attack02));
    EXPECT_FALSE(AudioHelper::CheckPlayingOtherFxNarrator(Fx::fx_narrator_fight));
    // Names of enumerators serve as names of audio assets, so an enumerator added without its
    // asset fails here.
    for (const Voice voice : EnumValues<Voice>())
        EXPECT_TRUE(voice == Voice::None || Audio::Exists(EnumName(voice))) << EnumName(voice);
    for (const Fx fx : EnumValues<Fx>()) EXPECT_TRUE(fx == Fx::None || Audio::Exists(EnumName(fx))) << EnumName(fx);
}

TEST_F(Helpers, TheLatestFillOfAnImageWinsAndAbandonedLoadsAreGivenBack) {
    // The catalog's count of references shows whether a load that nobody needs any more was
    // released.
    const auto held = [](const char* name) { return Catalog::ReferenceCount(Format("IconCurrency/{0}.png", name)); };
    auto* image = Show("<image/>")->GetComponent<Image>();
    ResourcesLoadHelper::LoadCurrencyIconAsync("lwk_icon_currency_gold", image);
    ResourcesLoadHelper::LoadCurrencyIconAsync("lwk_icon_currency_exp", image);
    // The image stays hidden until its sprite is there. Both loads are under way at this point,
    // and the later one must win in whatever order they finish.
    EXPECT_FALSE(image->IsEnabled());
    player.Wait(0.1f);
    EXPECT_THAT(image->GetSprite()->Name, testing::HasSubstr("exp"));
    EXPECT_EQ(std::pair(held("lwk_icon_currency_gold"), held("lwk_icon_currency_exp")), std::pair(0, 1));
    ResourcesLoadHelper::LoadCurrencyIconAsync("lwk_icon_currency_gold", image);
    // Destroyed in the middle of a load: both the sprite it showed and the one on its way must be
    // released.
    DestroyImmediate(image->GetGameObject());
    player.Wait(0.1f);
    EXPECT_EQ(held("lwk_icon_currency_gold") + held("lwk_icon_currency_exp"), 0);

    auto* templates = canvas->GetOrAddComponent<TemplateSystem>();
    // Counted after the template system is added, so that any object left over comes from the
    // cancelled spawn.
    const int objects = Scenes::ObjectCount();
    const CancellationSource source;
    const auto spawn =
        templates->SpawnAsync(TemplateCategory::View, "headline_view", canvas->GetTransform(), true, source.Token());
    source.Cancel();
    player.Wait(0.1f);
    EXPECT_FALSE(spawn.Result());
    EXPECT_EQ(Scenes::ObjectCount(), objects);
}

TEST_F(Helpers, EachMomentOfTheFightHasItsOwnVibration) {
    using MasterData::FishType;
    using V = VibratorHelper;
    // A pause of 0 is one pulse; any other pause ticks after it until cancelled.
    const struct {
        const char* name;
        std::function<void()> play;
        int pause, on;
    } cases[] = {{"casting", V::Casting, 0, 30},
                 {"nice cast", V::CastingResultNice, 0, 30},
                 {"perfect cast", V::CastingResultPerfect, 0, 30},
                 {"hooking ready", V::HookingReady, 0, 100},
                 {"hooking failed", V::HookingFail, 0, 500},
                 {"additive damage", [] { V::Damage(true); }, 0, 300},
                 {"damage", [] { V::Damage(false); }, 0, 100},
                 {"power skill", V::PowerSkill, 0, 500},
                 {"yanking", V::Yanking, 0, 250},
                 {"fight lost", V::FailureFighting, 0, 500},
                 {"line snapped", V::FailureHighTension, 0, 500},
                 {"line slack", V::FailureLowTension, 0, 250},
                 {"fish jumps", V::LandingFishJump, 0, 1000},
                 {"fish touched", V::LandingFishTouch, 0, 100},
                 {"tension at 0.999", [] { V::TensionUp(0.999f); }, 0, 199},
                 {"hit", V::Hit, 500, 100},
                 {"strike", V::Strike, 100, 30},
                 {"landing drag", V::LandingDrag, 100, 30},
                 {"small rod", [] { V::ReelPress(FishType::Small); }, 450, 30},
                 {"large rod", [] { V::ReelPress(FishType::Large); }, 650, 30},
                 {"no rod size", [] { V::ReelPress(FishType::None); }, 550, 30}};
    V::Initialize(true);
    for (const auto& c : cases) {
        int now = 0;
        // Takes a time since the start of the pattern and steps by the difference from the last
        // one asked for, so the times of a case must rise.
        const auto vibratesAt = [&now](int milliseconds) {
            Runtime::Step(static_cast<float>(milliseconds - now) / 1000);
            now = milliseconds;
            return Platform::Haptics::Amplitude() > 0;
        };
        c.play();
        if (c.pause == 0) {
            // Looks 2 milliseconds to either side of the pulse's end: a pulse of 100 is on at 98
            // and off at 102. The look 2 seconds later shows that it does not repeat.
            EXPECT_TRUE(vibratesAt(c.on - 2)) << c.name;
            EXPECT_FALSE(vibratesAt(c.on + 2)) << c.name;
            EXPECT_FALSE(vibratesAt(c.on + 2000)) << c.name;
        } else {
            const int period = c.pause + c.on;
            EXPECT_FALSE(vibratesAt(c.pause - 2)) << c.name;
            EXPECT_TRUE(vibratesAt(c.pause + 2)) << c.name;
            EXPECT_FALSE(vibratesAt(period + 2)) << c.name;
            // The end of the sixth pulse, to show that the pattern neither drifts nor stops. For a
            // pause of 500 and a pulse of 100 that is 5 * 600 + 600 - 2 = 3598.
            EXPECT_TRUE(vibratesAt(5 * period + c.pause + c.on - 2)) << c.name;
        }
        // A repeating pattern would otherwise run on into the next case.
        V::Cancel();
        EXPECT_FALSE(vibratesAt(now + 1)) << c.name;
    }
}

TEST_F(Helpers, TemplatesAndCaptionsAreFoundByTheirKeys) {
    using enum TemplateCategory;
    auto* templates = canvas->GetOrAddComponent<TemplateSystem>();
    // Gives the text of the exception, so that an unknown category and an unknown name can be told
    // apart by their messages.
    const auto failure = [&](TemplateCategory category, const std::string& name) {
        try {
            templates->GetTemplateDesc(category, name);
        } catch (const std::out_of_range& error) {
            return std::string(error.what());
        }
        return std::string("found");
    };
    EXPECT_EQ(failure(Fish, "lwk_fish_yellowtail"), "Fish 는 존재하지 않는 카테고리이다.");
    templates->LoadList(Fish, "PrefabList/Fish");
    // The name is in the loaded list already; the path checked next shows that the first entry
    // stays and "Nowhere" is ignored.
    templates->Load(Fish, {{.TemplateName = "lwk_fish_yellowtail", .Path = "Nowhere"}});
    EXPECT_EQ(templates->GetTemplateDesc(Fish, "lwk_fish_yellowtail").GetFullPath(), "Fish/lwk_fish_yellowtail");
    EXPECT_EQ(failure(Fish, "lwk_fish_none"), "lwk_fish_none 는 존재하지 않는 프리팹이다.");

    Transform* fish = templates->Spawn(Fish, "lwk_fish_yellowtail", GameObject::Create("world")->GetTransform());
    const int objects = Scenes::ObjectCount();
    // The category is not the one that the fish was spawned under, and it must be removed all the
    // same.
    templates->Despawn(Skill, fish);
    EXPECT_LT(Scenes::ObjectCount(), objects);

    Localization::SetLanguage("zh-TW");
    SpritePtr caption;
    ResourcesLoadHelper::LoadFightingMentionAsync("fighting_mention_1_1", canvas,
                                                  [&](SpritePtr sprite) { caption = std::move(sprite); });
    player.Wait(0.1f);
    ASSERT_TRUE(caption);
    // The counts tell which folder the picture came from: zh-TW has to read the one named "ct".
    // The sprite kept in caption holds the one reference.
    for (const auto& [language, held] : {std::pair{"ct", 1}, {"ko", 0}})
        EXPECT_EQ(Catalog::ReferenceCount(Format("FightingMention/{0}/fighting_mention_1_1.png", language)), held);
    Localization::SetLanguage("en");
}

TEST_F(Helpers, OptionsAddUpByIndexInTheOrderOfFirstMention) {
    using namespace MasterData;
    TsvTableData::EnsureLoaded();
    // Looked up by its properties instead of a fixed index, so the test survives a change of rows
    // as long as a percentage scaled by 100 remains.
    const Option* percent = Option::Manager.First([](const Option* row) {
        const OptionDescription* description = OptionDescription::Manager.GetItemByIndex(ToInt(row->Type));
        return description->Sign == "%" && description->UnitAdjustment == 100;
    });
    const Option* other = Option::Manager.First([&](const Option* row) { return row->Type != percent->Type; });
    // Three indexes of two options give two entries, since the repeated one is added to its first
    // mention. A value of 0.1 given twice reads "20%".
    const auto texts = StatusUtil::GetOptionStatusTuple(std::array{percent->Index, other->Index, percent->Index});
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].first, LocalizeHelper::FromName(percent->OptionName));
    EXPECT_EQ(texts[0].second, Format("{0}%", 2 * percent->Value * 100));
    EXPECT_EQ(texts[1].first, LocalizeHelper::FromName(other->OptionName));
}

TEST_F(Helpers, AnOptionsValueIsScaledAndSignedByItsDescription) {
    using namespace MasterData;
    TsvTableData::EnsureLoaded();
    // A missing row is reported and gives None, so the remaining cases still run. ASSERT cannot be
    // used in a lambda that returns a value.
    const auto typeWith = [](float adjustment, std::string_view sign) {
        const OptionDescription* row = OptionDescription::Manager.First(
            [&](const OptionDescription* each) { return each->UnitAdjustment == adjustment && each->Sign == sign; });
        EXPECT_TRUE(row) << adjustment << " " << sign;
        return row ? static_cast<OptionType>(row->Index) : OptionType::None;
    };
    const struct {
        float adjustment;
        std::string_view sign;
        float value;
        std::string_view text;
    } cases[] = {
        {100, "%", 0.1f, "10%"}, {100, "%", 0, "0%"},    {100, "%", 0.255f, "25.5%"}, {1, "0", 10, "10"},
        {1, "0", 0.5f, "0.5"},   {1, "m", 2.5f, "2.5m"}, {0.01f, "%", 150, "1.5%"},
    };
    // The value is multiplied by the adjustment and the sign put after it: 0.255 at 100 reads
    // "25.5%", 150 at 0.01 reads "1.5%". The sign "0" stands for no unit and is not printed.
    for (const auto& each : cases) {
        EXPECT_EQ(StatusUtil::GetStringByStatusType(each.value, typeWith(each.adjustment, each.sign)), each.text)
            << each.value << " at " << each.adjustment << each.sign;
    }
}

TEST_F(Helpers, AllOptionsListEveryDisplayedTypeOnceWithItsSum) {
    using namespace MasterData;
    TsvTableData::EnsureLoaded();
    std::vector<OptionType> displayed;
    // Collected in the order of the enumeration, which is also the order expected of the helper's
    // list.
    for (const OptionType type : EnumValues<OptionType>()) {
        if (type != OptionType::None && OptionDescription::Manager.GetItemByIndex(ToInt(type))->DisplayDetailInfo)
            displayed.push_back(type);
    }
    // The option used below is displayed[1]; with more than two types it has a neighbour on each
    // side that must stay at zero.
    ASSERT_GT(displayed.size(), 2u);
    const auto firstOf = [](OptionType type) {
        return Option::Manager.First([&](const Option* row) { return row->Type == type; });
    };
    const auto nameOf = [&](OptionType type) { return LocalizeHelper::FromName(firstOf(type)->OptionName); };

    const auto none = StatusUtil::GetOptionStatusTupleAllOptions({});
    ASSERT_EQ(none.size(), displayed.size());
    for (std::size_t i = 0; i < displayed.size(); ++i) {
        EXPECT_EQ(none[i].first, nameOf(displayed[i]));
        EXPECT_EQ(none[i].second, StatusUtil::GetStringByStatusType(0, displayed[i]));
        // The line above compares the helper with itself; this one makes sure that the text really
        // shows a zero.
        EXPECT_THAT(none[i].second, testing::StartsWith("0"));
    }

    // A displayed option twice adds up under its type; an option of a type that is not displayed changes nothing.
    const Option* shown = firstOf(displayed[1]);
    const Option* hidden = Option::Manager.First([](const Option* row) {
        return row->Type != OptionType::None &&
               !OptionDescription::Manager.GetItemByIndex(ToInt(row->Type))->DisplayDetailInfo;
    });
    ASSERT_TRUE(hidden);
    const auto some = StatusUtil::GetOptionStatusTupleAllOptions(std::array{shown->Index, hidden->Index, shown->Index});
    ASSERT_EQ(some.size(), displayed.size());
    for (std::size_t i = 0; i < displayed.size(); ++i) {
        const float sum = displayed[i] == shown->Type ? 2 * shown->Value : 0;
        EXPECT_EQ(some[i].second, StatusUtil::GetStringByStatusType(sum, displayed[i])) << i;
    }
    // Shows that the doubled value reads differently from zero; if it did not, the loop above
    // could not notice a sum that was left out.
    EXPECT_NE(some[1].second, none[1].second);
}

TEST_F(Helpers, FishTypesAndBadgeRequirementsAreWordedByTheirOwnTerms) {
    using namespace MasterData;
    const std::pair<FishType, const char*> fishTypes[]{
        {FishType::Small, "SUI000152"},
        {FishType::Medium, "SUI000153"},
        {FishType::Large, "SUI000154"},
        {FishType::Special, "SUI000155"},
    };
    EXPECT_EQ(GameModeTool::ToFishTypeString(FishType::None), "");
    for (const auto& [type, term] : fishTypes) {
        // If the term had no text, an empty answer from the helper would match it and the
        // comparison below would prove nothing.
        ASSERT_NE(LocalizeHelper::FromUI(term), "") << term;
        EXPECT_EQ(GameModeTool::ToFishTypeString(type), LocalizeHelper::FromUI(term)) << term;
    }
    // The longest fish is challenged in the same words as the total length.
    const struct {
        GoldBadgeRequire require;
        const char* condition;
        const char* challenge;
    } requirements[]{
        {GoldBadgeRequire::GoalFishLength, "SUI000237", "SDE_GOAL_FISH_SUMLENGTH"},
        {GoldBadgeRequire::GoalFishCounts, "SUI000238", "SDE_GOAL_FISH_COUNTS"},
        {GoldBadgeRequire::GoalFishSumweight, "SUI000429", "SDE_GOAL_FISH_SUMWEIGHT"},
        {GoldBadgeRequire::GoalFishSumlength, "SUI000500", "SDE_GOAL_FISH_SUMLENGTH"},
        {GoldBadgeRequire::GetStar3, nullptr, nullptr},
    };
    // A null term stands for a requirement without such a text, for which the helper must give an
    // empty string. The last two checks keep a lost term from passing as empty on both sides.
    for (const auto& [require, condition, challenge] : requirements) {
        const std::string name = EnumName(require);
        EXPECT_EQ(GameModeTool::ToConditionString(require), condition ? LocalizeHelper::FromUI(condition) : "") << name;
        EXPECT_EQ(GameModeTool::ToChallengeString(require), challenge ? LocalizeHelper::FromDescription(challenge) : "")
            << name;
        if (condition) EXPECT_NE(GameModeTool::ToConditionString(require), "") << name;
        if (challenge) EXPECT_NE(GameModeTool::ToChallengeString(require), "") << name;
    }
}

TEST_F(Helpers, AGearsNameInTheTickerTakesTheColourOfItsGrade) {
    const std::pair<int, std::string_view> grades[]{
        {4, "#F78EFF"}, {5, "#FF5757"}, {6, "#FFCC00"}, {3, "#F78EFF"}, {7, "#F78EFF"}, {0, "#F78EFF"},
    };
    // Of the grades tried, 5 and 6 have colours of their own; 0, 3 and 7 get the same one as 4, so
    // a grade outside the expected range still has a colour.
    for (const auto& [grade, colour] : grades)
        EXPECT_EQ(std::string_view(ColorHelper::GetSlideNoticeEquipGradeColor(grade)), colour) << grade;
}

}  // namespace
}  // namespace Lurewick
