/*
 * Holds the player's name, level, experience and currencies, and runs the timed recharge of the
 * energies. User data from the server enter through ApplyUserData, which fills the amounts, the
 * level and the energy maximum before it lets a recharge begin. From then on CheckMakeEnergy,
 * StartMakeEnergy and CompleteMakeEnergy form a loop that adds one unit per period until the
 * amount is full, when StopMakeEnergy ends it. The loop's state lies in the charge models, so
 * Initialize must have built them before the level changes or user data arrive.
 */
#include "state/PlayerViewModel.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Math.h"
#include "engine/core/Text.h"
#include "kit/GameTexts.h"
#include "kit/LocalizeHelper.h"
#include "kit/TimeCheckHelper.h"
#include "online/FirebaseService.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/LocalPushServiceController.h"
#include "state/StatusViewModel.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

constexpr TimeSpan UserDataTimeout = TimeSpan::FromSeconds(20);

// Only these types get an entry in _currencies. For another type the changes are ignored and
// HasEnoughCurrency answers false, but GetCurrencyAmount must not be asked.
constexpr CurrencyType KeptCurrencies[] = {CurrencyType::WhitePearl,
                                           CurrencyType::BlackPearl,
                                           CurrencyType::Gold,
                                           CurrencyType::Exp,
                                           CurrencyType::Energy,
                                           CurrencyType::BattleEnergy,
                                           CurrencyType::BattleEnergyFree,
                                           CurrencyType::FriendshipPoint,
                                           CurrencyType::FriendshipGiftBox,
                                           CurrencyType::TournamentEnergy,
                                           CurrencyType::TournamentEnergyFree,
                                           CurrencyType::ChristmasPoint};

/// It shapes only the text; the amount itself is never limited.
std::optional<int> DisplayMaximum(CurrencyType type) {
    switch (type) {
        case CurrencyType::WhitePearl:
        case CurrencyType::BlackPearl: return 999'999;
        case CurrencyType::Gold: return 99'999'999;
        case CurrencyType::Energy:
        case CurrencyType::FriendshipPoint: return 99'999;
        case CurrencyType::BattleEnergy: return Constants::BATTLE_ENERGY_COUNT_MAX;
        case CurrencyType::TournamentEnergy: return Constants::TOURNAMENT_ENERGY_COUNT_MAX;
        default: return std::nullopt;
    }
}

const Account* RowOfLevel(int level) { return TableExtension::GetItemByLevel(Account::Manager, level); }

// When no row matches the experience, level 1 stands in, so that SplitExp has a row to read.
const Account* RowOfExp(int64_t totalExp) {
    const Account* row = TableExtension::GetItemByExp(Account::Manager, totalExp);
    return row ? row : RowOfLevel(1);
}

// The range leaves out its end: level 4 with a count of 2 adds rows 4 and 5. Levels beyond the
// table add nothing, and a count of 0 gives 0.
int SumOverLevels(int firstLevel, int count, int Account::* column) {
    int sum = 0;
    for (const Account* row : Account::Manager) {
        if (row->Level >= firstLevel && row->Level < firstLevel + count) sum += row->*column;
    }
    return sum;
}

/// Stops at the ends of the range where a plain sum would wrap.
int SaturatedSum(int amount, int64_t change) { return TruncateToInt(static_cast<double>(amount + change)); }

}  // namespace

// The entries are made once, here. Initialize sets their values back to 0 but does not replace
// them.
PlayerViewModel::PlayerViewModel() {
    for (const CurrencyType type : KeptCurrencies) _currencies.try_emplace(type);
}

void PlayerViewModel::Initialize() {
    UserCountryCode = "kr";
    NickNameChangeCount = 0;
    SetNickName("NoName");
    _level.Set(1);
    _exp.Set(0);
    _maxExp.Set(RowOfLevel(1)->NextExp + RowOfLevel(1)->AccrueExp);
    for (auto& [type, amount] : _currencies) amount.Set(0);

    // Built after the level is set, because the energy maximum is read from the row of the current
    // level. The other two maxima are constants.
    _chargeModels = {
        {CurrencyType::Energy, {false, Constants::BROADCAST_ENTRY_CURRENCY_CHARGE_TIME, CalculateMaxEnergy()}},
        {CurrencyType::BattleEnergy,
         {false, Constants::BATTLE_ENTRY_CURRENCY_CHARGE_TIME, Constants::BATTLE_ENERGY_COUNT_MAX}},
        {CurrencyType::TournamentEnergy,
         {false, Constants::TOURNAMENT_ENERGY_CHARGE_TIME, Constants::TOURNAMENT_ENERGY_COUNT_MAX}}};
    // A timer still registered under one of these keys could otherwise complete later and add a
    // unit to the amounts just reset.
    for (const auto& [type, model] : _chargeModels) TimeCheckHelper::Unregister(EnergyTimeCheckKey(type));
}

bool PlayerViewModel::IsKorea() const { return EqualsIgnoreCase(UserCountryCode, "kr"); }

// The text parameter gets the name with its tags made plain, while the property keeps the name as
// given. The parameter is set first, so it is already new when _nickName changes.
void PlayerViewModel::SetNickName(const std::string& nickName) {
    LocalizeParameterHelper::SetParam(LocalizeParameterHelper::ParamKeyPlayerName, BaseFrame::KeepTagsAsText(nickName));
    _nickName.Set(nickName);
}

// Level and experience

bool PlayerViewModel::IsMaxLevel() const { return _level.Value() >= Account::Manager.Count(); }

// True when this call raised the level, which it does by one at most. Reaching the maximum is
// enough: with 90 of 100, adding 10 raises the level and adding 9 does not. At the last level
// nothing is added.
bool PlayerViewModel::IncreaseExp(int64_t value) {
    if (IsMaxLevel()) return false;
    if (_exp.Value() + value < _maxExp.Value()) {
        _exp.Set(_exp.Value() + value);
        return false;
    }
    // The level must change first, since both the energy maximum and the next experience maximum
    // are read from its row.
    _level.Set(_level.Value() + 1);
    SetMaxEnergy();
    _maxExp.Set(RowOfLevel(_level.Value())->NextExp);
    _exp.Set(0);
    return true;
}

// Leaves the energy maximum and the recharge alone. ForceLevelAndExp adds that step, and
// ApplyUserData does it in its own way with the server's date.
void PlayerViewModel::SetTotalExp(int64_t totalExp) {
    const LevelProgress progress = SplitExp(totalExp);
    _level.Set(progress.Level);
    _maxExp.Set(static_cast<int>(progress.NextExp));
    _exp.Set(progress.Exp);
}

void PlayerViewModel::ForceLevelAndExp(int64_t totalExp) {
    SetTotalExp(totalExp);
    SetMaxEnergy();
}

// AccrueExp is the total at which the row's level begins. With AccrueExp 300 and NextExp 200, a
// total of 350 gives 50 within the level and 25 percent.
LevelProgress PlayerViewModel::SplitExp(int64_t totalExp) {
    const Account* row = RowOfExp(totalExp);
    const int64_t exp = totalExp - row->AccrueExp;
    // The last level may need nothing more.
    const float share = row->NextExp > 0 ? static_cast<float>(exp) / static_cast<float>(row->NextExp) : 1;
    return {row->Level, exp, row->NextExp, FloorToInt(share * 100)};
}

// The rows read begin with nowLevel itself: 4 with an amount of 2 sums rows 4 and 5.
std::vector<Common::RewardCurrencyData> PlayerViewModel::GetLevelUpRewards(int nowLevel, int amount) {
    return {{SumOverLevels(nowLevel, amount, &Account::GoldAmounts), CurrencyType::Gold},
            {SumOverLevels(nowLevel, amount, &Account::CiderAmounts), CurrencyType::Energy}};
}

// Begins one row later than GetLevelUpRewards: 4 with an amount of 2 sums rows 5 and 6.
int PlayerViewModel::GetTrainingPointByLevelUp(int nowLevel, int amount) {
    return SumOverLevels(nowLevel + 1, amount, &Account::TraniningPoint);
}

// Grants the currencies and one stat point per level, but does not change the level or hand out
// training points.
void PlayerViewModel::LevelUpProcess(int nowLevel, int amount) {
    IncreaseCurrencies(GetLevelUpRewards(nowLevel, amount));
    _statusVm->IncreaseStatPoint(amount);
}

// Currencies

PlayerViewModel::Amount* PlayerViewModel::GetCurrencyReactiveProperty(CurrencyType type) {
    const auto found = _currencies.find(type);
    return found == _currencies.end() ? nullptr : &found->second;
}

int PlayerViewModel::GetCurrencyAmount(CurrencyType type) const { return _currencies.at(type).Value(); }

bool PlayerViewModel::HasEnoughCurrency(CurrencyType type, int value) const {
    return _currencies.contains(type) && GetCurrencyAmount(type) >= value;
}

// Takes the new amount, not a change, and reports the difference: going from 50 to 80 emits 30.
// The old amount is read before Set replaces it, and in 64 bits so that the subtraction cannot
// wrap.
void PlayerViewModel::UpdateCurrency(CurrencyType type, int value) {
    Amount* amount = GetCurrencyReactiveProperty(type);
    if (!amount) return;
    const int64_t previous = amount->Value();
    amount->Set(std::max(value, 0));
    onChangeCurrency.Emit({type, SaturatedSum(value, -previous)});
}

// The flag decides only whether onChangeCurrency hears of the change; the amount changes either
// way. Recharged units pass false.
void PlayerViewModel::IncreaseCurrency(CurrencyType type, int value, bool isMissionUpdate) {
    Amount* amount = GetCurrencyReactiveProperty(type);
    if (!amount) return;
    amount->Set(SaturatedSum(amount->Value(), value));
    if (isMissionUpdate) onChangeCurrency.Emit({type, value});
}

void PlayerViewModel::IncreaseCurrencies(const std::vector<Common::RewardCurrencyData>& rewards) {
    for (const auto& reward : rewards) IncreaseCurrency(reward.currency_type, reward.currency_count, true);
}

void PlayerViewModel::DecreaseCurrency(CurrencyType type, int value) {
    // Negated in 64 bits, because the lowest int has no positive counterpart. Listeners receive
    // the spending as a negative change.
    IncreaseCurrency(type, SaturatedSum(0, -int64_t{value}), true);
}

// The flag tells whether the text was cut. Gold of 100,000,000 gives true and the text of
// 99,999,999 with a plus sign; exactly 99,999,999 is shown without one.
std::pair<bool, std::string> PlayerViewModel::IsExeedCurrencyString(CurrencyType type, int amount) {
    const auto maximum = DisplayMaximum(type);
    if (maximum && amount > *maximum) return {true, CurrencyTool::ToString(*maximum) + "+"};
    return {false, CurrencyTool::ToString(amount)};
}

// Recharging

std::string PlayerViewModel::EnergyTimeCheckKey(CurrencyType type) { return "EnergyTimeCheckKey" + EnumName(type); }

int PlayerViewModel::CalculateMaxEnergy() const { return RowOfLevel(_level.Value())->MaxCiderAmounts; }

int PlayerViewModel::FullEnergyAmount(CurrencyType type) const {
    return _chargeModels.contains(type) ? _chargeModels.at(type).MaxCount : 0;
}

// An amount above the maximum, as a reward can leave it, is full too. A kept currency that does
// not recharge has a maximum of 0, so it is full from 0 upwards.
bool PlayerViewModel::IsFullEnergy(CurrencyType type) const { return HasEnoughCurrency(type, FullEnergyAmount(type)); }

bool PlayerViewModel::IsOnMakeCurrency(CurrencyType type) const {
    return _chargeModels.contains(type) && _chargeModels.at(type).IsOnMake;
}

void PlayerViewModel::SetOnMakeState(CurrencyType type, bool value) {
    if (_chargeModels.contains(type)) _chargeModels.at(type).IsOnMake = value;
}

// A higher maximum can leave a full amount short again, so a recharge may have to start now. One
// already under way keeps its start date.
void PlayerViewModel::SetMaxEnergy() {
    _chargeModels.at(CurrencyType::Energy).SetMaxCount(CalculateMaxEnergy());
    CheckMakeEnergy(CurrencyType::Energy, false, NetworkService::Now());
}

// Decides whether a recharge starts, goes on or stops. With isFirst, makeDate may lie several
// periods back, and the units earned since are added before the test for full. Without it,
// makeDate is simply the start of the next period.
void PlayerViewModel::CheckMakeEnergy(CurrencyType type, bool isFirst, DateTime makeDate) {
    if (!_chargeModels.contains(type)) return;
    if (isFirst) makeDate = CatchUpEnergy(type, makeDate);
    if (IsOnMakeCurrency(type)) return;
    if (IsFullEnergy(type)) return StopMakeEnergy(type);
    StartMakeEnergy(type, makeDate);
}

/// Adds a unit for each period that has ended, and gives the start of the one that has not.
DateTime PlayerViewModel::CatchUpEnergy(CurrencyType type, DateTime makeDate) {
    const TimeSpan period = TimeSpan::FromSeconds(_chargeModels.at(type).ChargeSeconds);
    const DateTime now = NetworkService::Now();
    // With a period of 600 seconds and a start 1500 seconds ago, this adds 2 units and gives a
    // start 300 seconds ago. It stops early once the amount is full. A period ending exactly now
    // is left to the timer.
    for (; !IsFullEnergy(type) && makeDate + period < now; makeDate += period) IncreaseCurrency(type, 1, false);
    return makeDate;
}

void PlayerViewModel::StartMakeEnergy(CurrencyType type, DateTime makeDate) {
    ChargeEnergyModel& model = _chargeModels.at(type);
    model.IsOnMake = true;
    model.MakeDate = makeDate;
    const double remaining = (makeDate.AddSeconds(model.ChargeSeconds) - NetworkService::Now()).TotalSeconds();
    TimeCheckHelper::RegisterRemainingTimeEvent(
        EnergyTimeCheckKey(type), remaining, this,
        [this, type](double) {
            // A reward may have filled the amount in the middle of a period, and then the recharge
            // must end without its unit.
            if (IsFullEnergy(type)) return StopMakeEnergy(type);
            SetOnMakeState(type, true);
        },
        [this, type] { CompleteMakeEnergy(type); }, 1, false);

    if (type != CurrencyType::Energy) return;
    // The unit under way is already covered by `remaining`, hence the minus 1. With 27 of 30, 600
    // seconds a unit and 300 remaining, 2 later units put the reminder 1500 seconds ahead, when
    // the energy is full.
    const double laterUnits = model.MaxCount - GetCurrencyAmount(type) - 1;
    LocalPushServiceController::Instance()->RegisterPushMessage(
        LocalPushCallType::ChargeEnergy, static_cast<float>(model.ChargeSeconds * laterUnits + remaining));
}

void PlayerViewModel::CompleteMakeEnergy(CurrencyType type) {
    ChargeEnergyModel& model = _chargeModels.at(type);
    // Must be cleared before CheckMakeEnergy, which leaves a running recharge as it is and would
    // not start the next period. The next start is held to now at the latest, so a callback that
    // comes slightly early cannot begin a period in the future.
    model.IsOnMake = false;
    if (!IsFullEnergy(type)) IncreaseCurrency(type, 1, false);
    // Counting on from the period's end keeps pace with the server, also after a stay in the background.
    CheckMakeEnergy(type, true, std::min(model.MakeDate.AddSeconds(model.ChargeSeconds), NetworkService::Now()));
}

// Flag, timer and reminder go together; a reminder left behind would announce a recharge that no
// longer runs.
void PlayerViewModel::StopMakeEnergy(CurrencyType type) {
    SetOnMakeState(type, false);
    TimeCheckHelper::Unregister(EnergyTimeCheckKey(type));
    if (type == CurrencyType::Energy) {
        LocalPushServiceController::Instance()->CancelPushMessage(LocalPushCallType::ChargeEnergy);
    }
}

// Requests

WaitForResponse<GetUserDataPacket::Res> PlayerViewModel::RequestUserData() {
    // Sent through the pool and not through Send as the requests below, in order to give its own
    // timeout.
    return PacketPool::Spawn<GetUserDataPacket>()
        ->Send(true, UserDataTimeout)
        .OnSuccess(this, [this](const auto& response) { ApplyUserData(response.user_data.value()); });
}

// Sets the amounts directly, so onChangeCurrency does not report loaded values as gains or
// spending. Currencies that are not listed here keep what they had.
void PlayerViewModel::ApplyUserData(const Common::UserData& user) {
    _currencies.at(CurrencyType::Gold).Set(user.user_gold);
    _currencies.at(CurrencyType::WhitePearl).Set(user.user_pearl);
    _currencies.at(CurrencyType::BlackPearl).Set(user.user_blackpearl);
    _currencies.at(CurrencyType::Energy).Set(user.user_energy);
    _currencies.at(CurrencyType::FriendshipPoint).Set(user.user_friendship_point);
    _currencies.at(CurrencyType::FriendshipGiftBox).Set(user.user_friendship_gift_box);
    _statusVm->RequestUserDataStatus(user);
    _statusVm->RequestUserDataTraining(user);
    SetNickName(user.user_nickname);
    SetTotalExp(user.user_exp);
    // Needs the level from SetTotalExp. SetMaxEnergy would not do here: it could start a recharge
    // from the present moment, and the check below would then find it running and not take over
    // the server's date.
    _chargeModels.at(CurrencyType::Energy).SetMaxCount(CalculateMaxEnergy());
    NickNameChangeCount = user.nickname_change_count;
    CheckMakeEnergy(CurrencyType::Energy, true, user.energy_make_date);
    _tutorialVm->SetCompletePoint(user.tutorial_step);
    FirebaseService::SetCustomKey("UserName", user.user_nickname);
}

WaitForResponse<GetUserInfoPacket::Res> PlayerViewModel::RequestUserInfo(int64_t userSn, bool isRival) {
    return Send<GetUserInfoPacket>({.user_sn = userSn}).OnSuccess(this, [this, isRival](const auto& response) {
        // For a rival the player's own avatar must stay as it is; the caller can take the rival's
        // data from the response.
        if (!isRival) _avatarVm->MyAvatar = AvatarModel(response.avatar_parts_datas, response.avatar_script_datas);
    });
}

WaitForResponse<NickNameUpdatePacket::Res> PlayerViewModel::RequestChangeNickName(std::string changedNickName) {
    return Send<NickNameUpdatePacket>({.nickname = changedNickName})
        .OnSuccess(this, [this, changedNickName](const auto& response) {
            // Nothing changes until the server accepts the name. The name is captured by value
            // because the answer comes after this method has returned, and the price is the one
            // the server reports.
            SetNickName(changedNickName);
            ++NickNameChangeCount;
            DecreaseCurrency(CurrencyType::WhitePearl, response.use_price);
            FirebaseService::SetCustomKey("UserName", changedNickName);
        });
}

}  // namespace Lurewick
