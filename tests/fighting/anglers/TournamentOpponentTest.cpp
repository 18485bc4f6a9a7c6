/*
 * An opponent's controller is seated beside the player's fight, and the tests read what it says
 * and how its cell shows gauge and rank. The state machine drives it: Say changes the state and
 * reads the cell's comment label. State machine, hub, cell and label are shared by all the
 * opponents of a test, so each opponent is ended with Deinit once it is done with.
 */
#include <gmock/gmock.h>

#include <set>

#include "BaseFrame/UI/Images.h"
#include "engine/assets/Template.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/inject/Container.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "fighting/anglers/AnglerControllers.h"
#include "fighting/anglers/AnglerFishingCellController.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/states/FightingFsm.h"
#include "kit/LocalizeHelper.h"
#include "state/fight/FightingViewModel.h"
#include "tests/support/Driver.h"

namespace Lurewick::Fighting {
namespace {

/// An opponent of a tournament beside the player's fight, with nothing of the round but its cell.
class TournamentOpponent : public testing::Test {
protected:
    // Builds a control from markup on the canvas and binds it in the scene's container, where
    // controls made later can find it. The root of the markup must carry the component T.
    template <class T>
    Ref<T> Make(std::string_view xml) {
        const Ref<T> made = Template::FromXml(xml)->Instantiate(canvas->GetTransform())->GetComponent<T>();
        Container::ForScene().BindObject(made.Get());
        return made;
    }

    /// What the opponent says when the player's fight comes to that state; empty when it keeps silent.
    std::string Say(FightingState state) {
        label->SetText("");
        // Going through Null makes a second Ready in a row a change of state again. The label is
        // emptied before that, so a line left from the last state is not taken for a new one.
        fsm->CurrentState.Set(FightingState::Null);
        fsm->CurrentState.Set(state);
        return label->GetText();
    }

    Ref<AnglerTournamentAiController> Seat() {
        const auto opponent = GameObject::Create("opponent")->AddComponent<AnglerTournamentAiController>();
        const auto model = std::make_shared<AnglerModel>(2, "Rival");
        opponent->Init(model, hub.Get(), cell.Get());
        return opponent;
    }

    // Members are built from top to bottom, and the order matters: Make needs the canvas, and the
    // label is looked up inside the cell.
    Testing::Driver player;
    FightingViewModel& vm = Container::ForProject().BindNow<FightingViewModel>();
    Ref<Canvas> canvas = AddElement<Canvas>(nullptr, "Canvas");
    Ref<FightingFsm> fsm = Make<FightingFsm>(R"(<node controller="FightingFsm"/>)");
    Ref<AnglerFishingController> hub =
        Make<AnglerFishingController>(R"(<anglerPanel controller="AnglerFishingController"/>)");
    Ref<AnglerFishingCellController> cell = Make<AnglerFishingCellController>("<anglerCell/>");
    Ref<Text> label = cell->GetTransform()->FindDescendant("commentLabel")->GetComponent<Text>();
};

TEST_F(TournamentOpponent, ItGreetsOnlyAtTheFirstReadyAndSpeaksOnAboutThreeOccasionsInTen) {
    std::set<std::string> greetings;
    // The ten greetings are collected by their text, so that a spoken line can be told to be a
    // greeting or something else.
    for (int n = 1; n <= 10; n++) greetings.insert(LocalizeHelper::FromDescription(Format("SDE_T_START_{0}", n)));
    hub->AnglerFishingSystem.PlayerAngler = std::make_shared<AnglerModel>(1, "Me");
    Random::Seed(14);

    constexpr int Rounds = 200;
    int greeted = 0, spoke = 0;
    for (int round = 0; round < Rounds; round++) {
        const auto opponent = Seat();
        const std::string first = Say(FightingState::Ready);
        if (!first.empty()) {
            greeted++;
            EXPECT_TRUE(greetings.contains(first)) << first;
        }
        for (const FightingState later : {FightingState::Ready, FightingState::Casting}) {
            const std::string line = Say(later);
            // Adds one for each line that is not empty. An empty line is never among the
            // greetings, so silence passes the check below.
            spoke += !line.empty();
            EXPECT_FALSE(greetings.contains(line)) << line;
        }
        // The next round's opponent uses the same state machine and label, so this one must stop
        // answering first.
        opponent->Deinit();
    }
    // Three in ten, give or take three standard deviations.
    EXPECT_THAT(greeted, testing::AllOf(testing::Ge(40), testing::Le(80)));
    // Two later states a round make 400 chances, of which 120 are expected, so the bounds of the
    // 200 greetings are simply doubled to 80 and 160.
    EXPECT_THAT(spoke, testing::AllOf(testing::Ge(2 * 40), testing::Le(2 * 80)));
}

TEST_F(TournamentOpponent, ItsCellLightsAPointForEachWholeTwentyOfTheGaugeAndCrownsOnlyTheFirst) {
    vm.Mode = FightingMode::Tournament;
    hub->AnglerFishingSystem.PlayerAngler = std::make_shared<AnglerModel>(1, "Me");
    const auto opponent = Seat();
    cell->SetupByRival(opponent->Model, Color::White(), hub.Get(), nullptr, 4);
    const auto lit = [&] {
        std::size_t count = 0;
        for (const GameObject* object : cell->GetGameObject()->Subtree())
            count += object->Name() == "gaugePoints" && object->IsActiveSelf();
        return count;
    };
    // 19.9 is short of the first twenty and lights none. 199 holds nine whole twenties, 200 holds
    // ten, and 260 lights no more than the ten.
    for (const auto [gauge, points] : {std::pair(0.f, 0u), {19.9f, 0u}, {20, 1u}, {199, 9u}, {200, 10u}, {260, 10u}}) {
        opponent->Model->SkillGauge.Set(gauge);
        EXPECT_EQ(lit(), points) << gauge;
    }
    const auto* crown = cell->GetTransform()->FindDescendant("firstPlaceIcon")->GetGameObject();
    const auto* badge = cell->GetTransform()->FindDescendant("rankImage")->GetComponent<AtlasImage>();
    // Rank 2 follows rank 1, so the crown must also go out again, while the badge changes its
    // picture with every rank.
    for (const int rank : {1, 2, 4}) {
        cell->SetRank(rank);
        EXPECT_EQ(crown->IsActiveSelf(), rank == 1) << rank;
        EXPECT_EQ(badge->SpriteName(), Format("Icon_Info_R{0}", rank));
    }
    opponent->Deinit();
}

}  // namespace
}  // namespace Lurewick::Fighting
