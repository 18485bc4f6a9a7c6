/*
 * Builds the modal sheets and offers them as plain functions. Each function opens a template by
 * name, fills in its texts and, where an answer is wanted, sets Done. Buttons and the back key all
 * end in Close, which hides the sheet, asks for its destruction and then runs Done. The functions
 * return at once, so an answer reaches the caller through the callback alone.
 */
#include "platform/Sheets.h"

#include "engine/assets/Localization.h"
#include "engine/assets/Template.h"
#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Platform {

using namespace Engine;

/// What all sheets share: two ways to end, of which the back key takes the second.
class PlatformSheet : public Component {
    COMPONENT(PlatformSheet);

public:
    std::function<void(bool confirmed)> Done;

    // The template's root must carry a component of type Sheet, as the result is dereferenced
    // directly. The sheet has no parent and is made persistent, so it does not hang on the screen
    // that opened it.
    template <class Sheet>
    static Sheet& Open(const std::string& templateName) {
        GameObject* root = Template::Get("View/" + templateName)->Instantiate(nullptr);
        root->MakePersistent();
        return *root->GetComponent<Sheet>();
    }

protected:
    void OnCreate() override {
        // The confirm button is optional in the binding, hence the test. SignInSheet and
        // AdvertisementSheet use it without one, so their templates must have it.
        if (sheetConfirmButton) sheetConfirmButton->OnClick.Subscribe(this, [this] { Close(true); });
        sheetCancelButton->OnClick.Subscribe(this, [this] { Close(false); });
        // In the input phase, so that the game's navigation never sees the key.
        Runtime::OnPhase(FramePhase::Input, this, [this] {
            if (!Input::BackPressed()) return;
            Input::ConsumeKey(Key::Escape);
            Close(false);
        });
    }

    // Done is moved out before it runs, so a second Close finds it empty and the callback cannot
    // run twice. Some callbacks still read the sheet at this point, so Destroy has to leave the
    // object alive until they return. An empty Done, as with the list sheets, is skipped.
    void Close(bool confirmed) {
        SetActive(false);
        Destroy(GetGameObject());
        if (const auto done = std::exchange(Done, {})) done(confirmed);
    }

    Ref<Button> sheetConfirmButton, sheetCancelButton;
};

class SignInSheet : public PlatformSheet {
    COMPONENT(SignInSheet);

public:
    std::string Name() const { return Trim(accountNameInput->GetText()); }

    void Suggest(const std::string& name) {
        accountNameInput->SetText(name);
        accountNameInput->Focus();
    }

protected:
    void OnCreate() override {
        PlatformSheet::OnCreate();
        // Confirming starts out disabled and is enabled only while the trimmed name has content: a
        // field of blanks trims to nothing and keeps it off.
        sheetConfirmButton->SetInteractable(false);
        accountNameInput->OnValueChanged.Subscribe(this,
                                                   [this] { sheetConfirmButton->SetInteractable(!IsBlank(Name())); });
        // Submitting the field goes through the button instead of calling Close, so it takes the
        // same route as the button's own submit.
        accountNameInput->OnSubmit.Subscribe(this, [this] { sheetConfirmButton->OnSubmit(); });
    }

private:
    Ref<InputField> accountNameInput;
};

class PurchaseSheet : public PlatformSheet {
    COMPONENT(PurchaseSheet);

public:
    Ref<Text> productText, priceText;
};

/// It can be skipped until it has run to its end; from then on closing it in any way earns the reward.
class AdvertisementSheet : public PlatformSheet {
    COMPONENT(AdvertisementSheet);

public:
    bool IsFinished() const { return watched >= Seconds; }

    Ref<GameObject> testBadge;

protected:
    // Sets the first state before time is counted: bar at 0, countdown at 5, and the cancel button
    // shown in place of the confirm button.
    void OnEnable() override { ShowProgress(); }

    void OnUpdate() override {
        if (IsFinished() || Runtime::IsPaused()) return;
        // Unscaled time keeps the countdown independent of the game's time scale; the test above
        // still holds it during a pause. Counting stops once the end is reached.
        watched += Time::UnscaledDelta();
        ShowProgress();
    }

private:
    static constexpr float Seconds = 5;

    // Rounding up keeps the countdown from showing 0 while time remains: at 4.2 seconds watched
    // the bar stands at 0.84 and the text says 1. Exactly one of the two buttons is active at a
    // time.
    void ShowProgress() {
        progressBar->SetNormalizedValue(watched / Seconds);
        countdownText->SetText(
            IsFinished() ? Localization::Translate("PLATFORM/AD_FINISHED")
                         : Format(Localization::Translate("PLATFORM/AD_COUNTDOWN"), CeilToInt(Seconds - watched)));
        sheetConfirmButton->SetActive(IsFinished());
        sheetCancelButton->SetActive(!IsFinished());
    }

    Ref<Slider> progressBar;
    Ref<Text> countdownText;
    float watched = 0;
};

class ListSheet : public PlatformSheet {
    COMPONENT(ListSheet);

public:
    /// The terms are `topic` with "_TITLE" and "_EMPTY" behind it.
    void Show(const std::string& topic, const std::vector<std::string>& rows) {
        // The topic "PLATFORM/LEADERBOARD", for example, reads the term
        // "PLATFORM/LEADERBOARD_TITLE".
        titleText->SetText(Localization::Translate(topic + "_TITLE"));
        emptyText->SetText(Localization::Translate(topic + "_EMPTY"));
        emptyNote->SetActive(rows.empty());
        for (const std::string& text : rows)
            Clone(&*row, row->GetTransform()->Parent())->GetComponentInChildren<Text>()->SetText(text);
        // The copies are not activated one by one, so the sample is hidden only after the last of
        // them is made. Rows are added and not removed, which makes this a call for once per
        // sheet.
        row->SetActive(false);
    }

private:
    Ref<Text> titleText, emptyText;
    Ref<GameObject> emptyNote, row;
};

DESCRIBE(PlatformSheet, Component) {
    BIND(sheetCancelButton);
    BIND_OPTIONAL(sheetConfirmButton);
}
DESCRIBE(SignInSheet, PlatformSheet) { BIND(accountNameInput); }
DESCRIBE(PurchaseSheet, PlatformSheet) { BIND(productText, priceText); }
DESCRIBE(AdvertisementSheet, PlatformSheet) { BIND(progressBar, countdownText, testBadge); }
DESCRIBE(ListSheet, PlatformSheet) { BIND(titleText, emptyText, emptyNote, row); }

namespace Sheets {

void AskAccountName(const std::string& suggestion, std::function<void(const std::optional<std::string>&)> done) {
    auto& sheet = PlatformSheet::Open<SignInSheet>("sign_in_sheet");
    sheet.Suggest(suggestion);
    // The name is read when the sheet closes, so it is the player's final text and not the
    // suggestion. The lambda may hold the sheet by reference because the sheet itself owns the
    // lambda.
    sheet.Done = [&sheet, done](bool confirmed) { done(confirmed ? std::optional(sheet.Name()) : std::nullopt); };
}

void ConfirmPurchase(const std::string& title, const std::string& price, std::function<void(bool)> done) {
    auto& sheet = PlatformSheet::Open<PurchaseSheet>("purchase_sheet");
    sheet.productText->SetText(title);
    sheet.priceText->SetText(price);
    sheet.Done = std::move(done);
}

void PlayAdvertisement(bool isTest, std::function<void(bool)> done) {
    auto& sheet = PlatformSheet::Open<AdvertisementSheet>("advertisement_sheet");
    sheet.testBadge->SetActive(isTest);
    // The button's answer is ignored: the back key also reports true after the full 5 seconds, and
    // closing earlier reports false.
    sheet.Done = [&sheet, done](bool) { done(sheet.IsFinished()); };
}

void ShowAchievements(const std::vector<std::string>& unlockedIds) {
    std::vector<std::string> names;
    for (const std::string& id : unlockedIds) {
        // An id is a kind and a number, as in "LevelUp_5".
        const auto parts = Split(id, '_');
        // "LevelUp_5" looks up "PLATFORM/ACHIEVEMENT_LevelUp" and fills in 5. With more
        // underscores only the first and last parts count. An id whose term is missing is listed
        // as it stands.
        const std::string term = "PLATFORM/ACHIEVEMENT_" + parts.front();
        names.push_back(Localization::HasTerm(term) ? Format(Localization::Translate(term), parts.back()) : id);
    }
    PlatformSheet::Open<ListSheet>("list_sheet").Show("PLATFORM/ACHIEVEMENTS", names);
}

void ShowLeaderboard(const std::vector<std::string>& rows) {
    PlatformSheet::Open<ListSheet>("list_sheet").Show("PLATFORM/LEADERBOARD", rows);
}

}  // namespace Sheets
}  // namespace Platform
