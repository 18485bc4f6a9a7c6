/*
 * Turns a downloaded HTML page into a flat list of blocks and shows each as a copy of a sample
 * object. Load clears the old page, fetches the address with the game's language added, parses the
 * body and adds the blocks. A press on a link goes through Follow, which either emits a message or
 * starts the next Load. One cancellation source covers the loads, so a newer one displaces an
 * older one.
 */
#include "platform/WebView.h"

#include "engine/assets/Localization.h"
#include "engine/core/Text.h"
#include "engine/http/Http.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace Platform {
namespace {

using namespace Engine;

constexpr std::string_view MessageScheme = "app:";
constexpr std::size_t MostBlocks = 200;

std::string Decode(std::string text) {
    constexpr std::array<std::pair<const char*, const char*>, 6> Entities{
        {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}}};
    // The ampersand has to come last: "&amp;lt;" then becomes the text "&lt;", where an earlier
    // turn would decode it twice into "<".
    for (const auto& [entity, character] : Entities) text = ReplaceAll(text, entity, character);
    return std::string(Trim(text));
}

// Reads only a double-quoted value. A tag without one gives an empty target.
std::string Href(std::string_view tag) {
    constexpr std::string_view Start = "href=\"";
    const auto start = tag.find(Start);
    if (start == tag.npos) return {};
    tag.remove_prefix(start + Start.size());
    return Decode(std::string(tag.substr(0, tag.find('"'))));
}

std::string Absolute(const std::string& base, const std::string& target) {
    if (target.find(':') < target.find('/')) return target;
    const std::string page = base.substr(0, base.find('?'));
    const auto root = page.find('/', page.find("//") + 2);
    if (target.starts_with('/') || root == page.npos)
        return page.substr(0, root) + (target.starts_with('/') ? "" : "/") + target;
    return page.substr(0, page.rfind('/') + 1) + target;
}

/// Pages come in the game's language: the portal reads it from the address.
std::string InLanguage(const std::string& url) {
    // An address that already names a language keeps it.
    if (url.find("lang=") != std::string::npos) return url;
    return url + (url.find('?') == std::string::npos ? '?' : '&') + "lang=" + Http::Escape(Localization::Language());
}

}  // namespace

// Scans once, gathering text into an open block that the next block-level tag closes.
// "<h1>Hi</h1><p>See <a href="/x">more</a>.</p>" gives the heading "Hi", the paragraph "See", the
// link "more" to "/x" and the paragraph ".".
std::vector<WebBlock> WebBlock::Parse(std::string_view html) {
    std::vector<WebBlock> blocks;
    WebBlock open;
    bool hidden = false;
    const auto begin = [&](WebBlock next) {
        // Decoding waits until the block is complete, so a "<" written as an entity is not taken
        // for a tag. Blocks left empty, as between "</p>" and "<p>", are dropped.
        open.text = Decode(open.text);
        if (!open.text.empty()) blocks.push_back(open);
        open = std::move(next);
    };
    while (!html.empty() && blocks.size() < MostBlocks) {
        const auto tagStart = std::min(html.find('<'), html.size());
        for (const char character : hidden ? "" : html.substr(0, tagStart)) {
            const bool blank = std::isspace(static_cast<unsigned char>(character));
            // A run of white space shrinks to one space, even across an inline tag, because the
            // test looks at the text gathered so far.
            if (!blank || !open.text.ends_with(' ')) open.text += blank ? ' ' : character;
        }
        const auto tagEnd = html.find('>', tagStart);
        if (tagEnd == html.npos) break;
        const std::string_view tag = html.substr(tagStart + 1, tagEnd - tagStart - 1);
        html.remove_prefix(tagEnd + 1);

        const bool closing = tag.starts_with('/');
        // The search starts at index 1 to pass over a closing tag's slash: "/p" gives "p", and
        // "br/" gives "br".
        const std::string name = ToLower(tag.substr(closing, tag.find_first_of(" \t\n/", 1) - closing));
        if (name == "script" || name == "style" || name == "title") {
            hidden = !closing;
        } else if (name == "a" && !closing) {
            begin({Kind::Link, {}, Href(tag)});
        } else if (name.size() == 2 && name[0] == 'h' && name != "hr" && !closing) {
            begin({Kind::Heading});
        } else if (name != "b" && name != "i" && name != "em" && name != "strong" && name != "span") {
            begin({});
        }
    }
    // Flushes text after the last tag, or before a tag that is not closed.
    begin({});
    return blocks;
}

DESCRIBE(WebView, Component) {
    BIND(pageScroll, headingSample, paragraphSample, linkSample, loadingMark, failureNotice);
}

Task<> WebView::Load(std::string url) {
    Clear();
    const CancellationToken token = _loading.Renew(this);
    _url = url;
    loadingMark->SetActive(true);
    const HttpResponse response =
        Http::IsHttpUrl(url) ? co_await Http::Send({.url = InLanguage(url)}, token) : HttpResponse{};
    // A load that was replaced or cleared while waiting must stop here, before it touches marks
    // that now belong to its successor.
    token.ThrowIfCancellationRequested();
    loadingMark->SetActive(false);
    failureNotice->SetActive(!response.IsSuccess());
    if (!response.IsSuccess()) co_return;
    for (const WebBlock& block : WebBlock::Parse(response.body)) Add(block);
    pageScroll->ScrollTo(0);
}

void WebView::Clear() {
    _loading.Cancel();
    for (GameObject* object : std::exchange(_shown, {})) DestroyImmediate(object);
    loadingMark->SetActive(false);
    failureNotice->SetActive(false);
}

// A panel 600 high with a page of 450 leaves 150; a page of 800 would give -200, which is raised
// to 0.
float WebView::SpareHeight() {
    const Engine::RectTransform* page = pageScroll->Content();
    return page ? std::max(0.0f, pageScroll->GetRectTransform()->Height() - page->Height()) : 0;
}

void WebView::Add(const WebBlock& block) {
    const Component* sample = block.kind == WebBlock::Kind::Heading     ? headingSample.Get()
                              : block.kind == WebBlock::Kind::Paragraph ? paragraphSample.Get()
                                                                        : static_cast<Component*>(linkSample);
    GameObject* copy = Clone(sample->GetGameObject(), sample->GetTransform()->Parent());
    copy->SetActive(true);
    copy->GetComponentInChildren<Text>()->SetText(block.text);
    if (auto* link = copy->GetComponent<Button>()) {
        // The target is copied because the parsed blocks are gone once Load ends, while the link
        // stays.
        link->OnClick.Subscribe(this, [this, target = block.target] { Follow(target); });
    }
    _shown.emplace_back(copy);
}

void WebView::Follow(const std::string& target) {
    if (target.starts_with(MessageScheme)) {
        MessageReceived.Emit(target.substr(MessageScheme.size()));
    } else {
        // The new address is built first and Load takes it by value, so it outlasts the pressed
        // link, which Clear destroys.
        Load(Absolute(_url, target));
    }
}

}  // namespace Platform
