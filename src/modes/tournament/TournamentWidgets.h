#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/inject/Inject.h"
#include "engine/ui/RecyclingList.h"
#include "state/tournament/TournamentViewModel.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

// What several of the tournament's screens share.
namespace Lurewick {

/// Empty for a state that is no round.
std::string TournamentRoundIcon(MasterData::TournamentState round);
/// 0 to 2 for a round and its calculation; -1 when none is running.
int RunningRoundIndex(MasterData::TournamentState state);
inline constexpr std::array TournamentRounds{MasterData::TournamentState::QualiFying,
                                             MasterData::TournamentState::SemiFinal,
                                             MasterData::TournamentState::Final};
/// Tells the player that the round's window has closed, and ends when that has been read.
Task<> AnnounceRoundOverAsync();
/// The same from a page, which is then left for the home page.
Task<> LeaveFinishedRoundAsync();

/// One line of a ranking. In a list it takes a TournamentRankUserModelPtr.
class TournamentRankingCellController : public ListCell {
    COMPONENT(TournamentRankingCellController);

public:
    void SetupCell(int index, const std::any& content) override;
    void SetUser(TournamentRankUserModelPtr model);
    /// For the player's own line: the percentile in place of the rank.
    void SetMyRank();
    /// That, and whether it is enough to go on.
    void SetMyState();

protected:
    void OnCreate() override;

private:
    bool IsMine() const;
    /// Rank 0 shows no badge.
    void ShowRank(int badgeRank, const std::string& text);
    void OnClickDetailButton();

    Ref<Text> rankLabel, clubNameLabel, nameLabel, mainConditionLabel, subConditionLabel;
    /// The last stands for every further rank.
    std::vector<Ref<GameObject>> rankObjs;
    Ref<Button> detailButton;
    Ref<GameObject> safeObj, dangerObj;
    Inject<TournamentViewModel> _tournamentVm;
    TournamentRankUserModelPtr _tournamentRankUserModel;
};

}  // namespace Lurewick
