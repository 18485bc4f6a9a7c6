#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/reactive/ReactiveProperty.h"
#include "net/packet/records/AccountPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"

namespace Lurewick {

class AvatarViewModel;
class StatusViewModel;
class TutorialViewModel;

/// How one kind of energy recharges.
struct ChargeEnergyModel {
    bool IsOnMake = false;  ///< Its timer is running.
    float ChargeSeconds = 0;
    int MaxCount = 0;
    Engine::DateTime MakeDate;  ///< When the unit being made was begun.

    void SetMaxCount(int maxCount) { MaxCount = maxCount; }
};

struct CurrencyChange {
    MasterData::CurrencyType Type{};
    int Delta = 0;
};

/// A total experience as a level and the way through it.
struct LevelProgress {
    int Level = 0;
    int64_t Exp = 0;
    int64_t NextExp = 0;
    int Percent = 0;
};

/// The player's account: identity, level, currencies and the recharging energies.
class PlayerViewModel : public BaseViewModel {
public:
    using CurrencyType = MasterData::CurrencyType;
    using Amount = Engine::ReactiveProperty<int>;

    PlayerViewModel();
    void Initialize() override;

    int64_t UserSerialNumber = 0;
    std::string UserPlatformNumber;
    std::string UserAuthToken;
    std::string UserCountryCode = "kr";
    int NickNameChangeCount = 0;
    /// The game scene turns it into mission progress.
    Engine::Subject<CurrencyChange> onChangeCurrency;

    bool IsKorea() const;

    // Name and level.
    const Engine::ReactiveProperty<std::string>& NickName() const { return _nickName; }
    const Engine::ReactiveProperty<int>& Level() const { return _level; }
    const Engine::ReactiveProperty<int64_t>& Exp() const { return _exp; }  ///< Within the level.
    const Engine::ReactiveProperty<int>& MaxExp() const { return _maxExp; }
    bool IsMaxLevel() const;
    /// True on a level-up. One call gains at most one level and drops the rest of the value.
    bool IncreaseExp(int64_t value);
    void ForceLevelAndExp(int64_t totalExp);
    /// Pays the rewards and stat points of `amount` levels gained from `nowLevel`.
    void LevelUpProcess(int nowLevel, int amount);
    /// Gold, then energy.
    static std::vector<Packet::Common::RewardCurrencyData> GetLevelUpRewards(int nowLevel, int amount);
    static int GetTrainingPointByLevelUp(int nowLevel, int amount);
    static LevelProgress SplitExp(int64_t totalExp);

    // Currencies. Changes of a type that is not kept are ignored.
    const Amount& Pearl() const { return _currencies.at(CurrencyType::WhitePearl); }
    const Amount& BlackPearl() const { return _currencies.at(CurrencyType::BlackPearl); }
    const Amount& Gold() const { return _currencies.at(CurrencyType::Gold); }
    const Amount& Energy() const { return _currencies.at(CurrencyType::Energy); }
    const Amount& BattleEnergy() const { return _currencies.at(CurrencyType::BattleEnergy); }
    const Amount& BattleEnergyFree() const { return _currencies.at(CurrencyType::BattleEnergyFree); }
    const Amount& FriendshipPoint() const { return _currencies.at(CurrencyType::FriendshipPoint); }
    const Amount& FriendshipGiftBox() const { return _currencies.at(CurrencyType::FriendshipGiftBox); }
    const Amount& TournamentEnergy() const { return _currencies.at(CurrencyType::TournamentEnergy); }
    const Amount& TournamentEnergyFree() const { return _currencies.at(CurrencyType::TournamentEnergyFree); }
    const Amount& ChristmasPoint() const { return _currencies.at(CurrencyType::ChristmasPoint); }
    /// Takes a total from the server.
    void UpdateCurrency(CurrencyType type, int value);
    void IncreaseCurrencies(const std::vector<Packet::Common::RewardCurrencyData>& rewards);
    void IncreaseCurrency(CurrencyType type, int value, bool isMissionUpdate = true);
    void DecreaseCurrency(CurrencyType type, int value);
    bool HasEnoughCurrency(CurrencyType type, int value) const;
    /// Throws for a type that is not kept.
    int GetCurrencyAmount(CurrencyType type) const;
    /// Null for a type that is not kept.
    Amount* GetCurrencyReactiveProperty(CurrencyType type);
    /// Whether the amount is beyond what the top bar shows, and its text: "99,999+".
    static std::pair<bool, std::string> IsExeedCurrencyString(CurrencyType type, int amount);

    // Energy, match tickets and tournament tickets.
    /// The key of the kind's countdown to its next unit.
    static std::string EnergyTimeCheckKey(CurrencyType type);
    /// Starts the countdown of the unit begun at `makeDate`, unless one is running.
    /// With `isFirst`, the units made while the player was away are added before.
    void CheckMakeEnergy(CurrencyType type, bool isFirst, Engine::DateTime makeDate);
    bool IsFullEnergy(CurrencyType type) const;
    int FullEnergyAmount(CurrencyType type) const;
    bool IsOnMakeCurrency(CurrencyType type) const;
    void SetOnMakeState(CurrencyType type, bool value);
    int CalculateMaxEnergy() const;
    /// Takes the energy cap of the current level.
    void SetMaxEnergy();

    WaitForResponse<Packet::GetUserDataPacket::Res> RequestUserData();
    /// The player's own profile (not `isRival`) also refreshes the own avatar.
    WaitForResponse<Packet::GetUserInfoPacket::Res> RequestUserInfo(int64_t userSn, bool isRival);
    WaitForResponse<Packet::NickNameUpdatePacket::Res> RequestChangeNickName(std::string changedNickName);
    /// What the server calls the player; also what the texts fill in for the player's name.
    void SetNickName(const std::string& nickName);

private:
    void ApplyUserData(const Packet::Common::UserData& user);
    void SetTotalExp(int64_t totalExp);
    Engine::DateTime CatchUpEnergy(CurrencyType type, Engine::DateTime makeDate);
    void StartMakeEnergy(CurrencyType type, Engine::DateTime makeDate);
    void CompleteMakeEnergy(CurrencyType type);
    void StopMakeEnergy(CurrencyType type);

    Engine::Inject<AvatarViewModel> _avatarVm;
    Engine::Inject<StatusViewModel> _statusVm;
    Engine::Inject<TutorialViewModel> _tutorialVm;

    Engine::ReactiveProperty<std::string> _nickName;
    Engine::ReactiveProperty<int> _level{1};
    Engine::ReactiveProperty<int64_t> _exp;
    Engine::ReactiveProperty<int> _maxExp;
    std::map<CurrencyType, Amount> _currencies;
    std::map<CurrencyType, ChargeEnergyModel> _chargeModels;
};

}  // namespace Lurewick
