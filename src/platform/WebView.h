#pragma once

#include <string>
#include <vector>

#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Button;
class ScrollView;
class Text;
}  // namespace Engine

namespace Platform {

/// What the stand-in makes of a page: its headings, paragraphs and links, in order.
struct WebBlock {
    enum class Kind { Heading, Paragraph, Link };

    Kind kind = Kind::Paragraph;
    std::string text;
    std::string target;

    static std::vector<WebBlock> Parse(std::string_view html);
};

/// Stands in for an embedded browser: a panel with a page's text and links. It runs no scripts; a link to
/// "app:MESSAGE" delivers the message that a script would send.
class WebView : public Engine::Component {
    COMPONENT(WebView);

public:
    /// Only http and https load; anything else shows the failure notice.
    Engine::Task<> Load(std::string url);
    /// Also abandons a load.
    void Clear();
    /// How much of its height the page shown leaves empty, once laid out; 0 for a page that scrolls.
    float SpareHeight();
    /// The title of the page shown, for the window round it; empty when it has none or nothing is shown.

    Engine::Subject<std::string> MessageReceived;

private:
    void Add(const WebBlock& block);
    void Follow(const std::string& target);

    Engine::Ref<Engine::ScrollView> pageScroll;
    Engine::Ref<Engine::Text> headingSample, paragraphSample;
    Engine::Ref<Engine::Button> linkSample;
    Engine::Ref<Engine::GameObject> loadingMark, failureNotice;

    std::vector<Engine::Ref<Engine::GameObject>> _shown;
    std::string _url;
    Engine::CancellationSource _loading;
};

}  // namespace Platform
