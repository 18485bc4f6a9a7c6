/*
 * Shows one portal page in a web view and shrinks the panel to it: OnPrepareAsync stores the page
 * type and address, empties the event list, and starts LoadPage with what Address builds from
 * them. Closing takes another path: a notice page turns into the Event type, ShowEventWeb fetches
 * the post keys, and each further close drops the front key until ShowNextEvent finds the list
 * empty and closes the popup. _webType and _eventList carry this state, so both must be up to date
 * before Address is called.
 */
#include "screens/web/QethWebPopupController.h"

#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "engine/http/Http.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/RectTransform.h"
#include "kit/AppHelper.h"
#include "platform/WebView.h"
#include "state/PlayerViewModel.h"

namespace Lurewick {
namespace {

constexpr int GameKey = 244;
constexpr int MarketNumber = 29;
constexpr int UserType = 3;
/// A fitted panel keeps room for the loading mark and the failure notice.
constexpr float LeastHeight = 320;

std::string BoardAddress(const std::string& path) {
    return Format("{0}?gameKey={1}&marketNum={2}&userType={3}", AppHelper::Portal(path), GameKey, MarketNumber,
                  UserType);
}

}  // namespace

DESCRIBE(QethWebPopupController, PopupController) { BIND(webViewScript, popupPanel, landscapeWidth, portraitWidth); }

Task<> QethWebPopupController::OnPrepareAsync(Parameters parameters) {
    co_await PopupController::OnPrepareAsync(parameters);
    _webType = parameters.GetValueOrDefault("qeth_web_type", QethWebType::CutomerCenter);
    _url = parameters.GetValue<std::string>("url");
    _eventList.clear();
    // A desktop window does not turn, so an outside page gets an upright panel instead.
    popupPanel->SetWidth(_webType == QethWebType::OnlyUrl ? portraitWidth : landscapeWidth);
    LoadPage(Address());
}

Task<> QethWebPopupController::LoadPage(std::string address) {
    const CancellationToken shown = Token();
    // The last page's fit is undone, unless the frame has been given its height again meanwhile.
    if (_fit && popupPanel->Height() == _fit->After) popupPanel->SetHeight(_fit->Before);
    _fit.reset();
    co_await webViewScript->Load(std::move(address));
    co_await EndOfFrame(shown);
    const float before = popupPanel->Height();
    // The panel gives up the web view's unused height, but keeps LeastHeight: at height 900 with
    // 700 spare the limit is 580, which leaves 320. The inner max keeps the upper bound from
    // falling below the lower one when the panel is already under 320, since std::clamp requires
    // that order.
    const float spare = std::clamp(webViewScript->SpareHeight(), 0.0f, std::max(0.0f, before - LeastHeight));
    if (spare <= 0) co_return;
    _fit = Fit{before, before - spare};
    popupPanel->SetHeight(_fit->After);
}

void QethWebPopupController::OnPop() {
    webViewScript->Clear();
    PopupController::OnPop();
}

std::string QethWebPopupController::Address() const {
    using AppHelper::Portal;
    const PlayerViewModel& player = Resolve<PlayerViewModel>();
    switch (_webType) {
        case QethWebType::CutomerCenter:
            return Format("{0}?gameKey={1}&userID={2}&userType={3}&os={4}&authToken={5}", Portal("/App/Default.aspx"),
                          GameKey, Http::Escape(player.UserPlatformNumber), UserType, MarketNumber,
                          Http::Escape(player.UserAuthToken));
        case QethWebType::Notice: return BoardAddress("/App/AppMainNotice.aspx");
        case QethWebType::Event:
            // With no keys fetched, as when the popup is opened directly on this type, the key
            // sent is 0.
            return Format("{0}?gameKey={1}&eventPostKey={2}", Portal("/App/AppMainEvent.aspx"), GameKey,
                          _eventList.empty() ? 0 : _eventList.front());
        case QethWebType::Agreement:
            return Format("{0}?gameKey={1}", Portal("/App/AppAgreement/AppAgreement.aspx"), GameKey);
        case QethWebType::HotIssue: return Format("{0}?gameKey={1}", Portal("/App/AppHotIssue.aspx"), GameKey);
        case QethWebType::OnlyUrl: break;
    }
    return _url.starts_with('/') ? Portal(_url) : _url;
}

void QethWebPopupController::OnClickClose() {
    webViewScript->Clear();
    if (_webType == QethWebType::Notice) {
        // The type changes before the list is requested: a second close during the wait then finds
        // an empty list and takes the closing path.
        _webType = QethWebType::Event;
        ShowEventWeb();
        return;
    }
    if (!_eventList.empty()) _eventList.erase(_eventList.begin());
    ShowNextEvent();
}

Task<> QethWebPopupController::ShowEventWeb() {
    const CancellationToken open = Token();
    const HttpResponse list = co_await Http::Send({.url = BoardAddress("/App/AppMainEventGetPar.aspx")}, open);
    open.ThrowIfCancellationRequested();
    // The player has not waited for the list, and the popup is on its way out.
    if (_webType != QethWebType::Event) co_return;
    // Keys are separated by bars: "12| 15 |x" gives 12 and 15, and an entry that is no integer is
    // skipped.
    for (const auto& entry : Split(list.IsSuccess() ? list.body : "", '|')) {
        if (const auto key = TryParseInt(Trim(entry))) _eventList.push_back(*key);
    }
    ShowNextEvent();
}

void QethWebPopupController::ShowNextEvent() {
    if (_eventList.empty()) {
        // Leaving the Event type is what tells a ShowEventWeb still waiting for its answer to add
        // no keys and load no page.
        _webType = QethWebType::OnlyUrl;
        PopupController::OnClickClose();
    } else {
        LoadPage(Address());
    }
}

}  // namespace Lurewick
