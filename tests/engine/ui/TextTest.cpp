#include "engine/ui/Text.h"

#include "tests/engine/ui/CanvasTest.h"

namespace Engine {
namespace {

using Texts = CanvasTest;

TEST_F(Texts, EachLanguageBreaksItsLinesInItsOwnPlaces) {
    // At size 20 an ideograph is 20 wide, so five fit on a line.
    const std::tuple<FontFace, std::string, std::string> cases[] = {
        {FontFace::Korean, "land three big fish", "land three\nbig fish"},
        {FontFace::Korean, "one\n\ntwo", "one\n\ntwo"},
        {FontFace::Korean, "물고기 세 마리를 낚으세요", "물고기 세\n마리를\n낚으세요"},
        {FontFace::Korean, "5분마다 1씩 회복", "5분마다\n1씩 회복"},
        {FontFace::Korean, "물고기 볼 수 있다", "물고기\n볼 수 있다"},
        {FontFace::TraditionalChinese, "今天釣到了三條大魚", "今天釣到了\n三條大魚"},
        {FontFace::TraditionalChinese, "我們去釣魚吧", "我們去\n釣魚吧"},
        {FontFace::Japanese, "今日はいい天気ですね", "今日はいい\n天気ですね"},
        {FontFace::Japanese, "魚が釣れた。やった", "魚が\n釣れた。\nやった"},
        {FontFace::Japanese, "これは大「魚」", "これは\n大「魚」"},
        // Compounds and inflections that the phrase dictionary parts after their first kanji stay whole.
        {FontFace::Japanese, "夜は灯籠が光る", "夜は灯籠が\n光る"},
        {FontFace::Japanese, "竿が上がれば", "竿が\n上がれば"},
        {FontFace::Japanese, "素材に選ぼう", "素材に\n選ぼう"},
        // It also parts verb endings inside their kana and compounds after their katakana; a phrase starts with kana
        // only after a particle.
        {FontFace::Japanese, "今日は見ましょう", "今日は\n見ましょう"},
        {FontFace::Japanese, "魚をください", "魚を\nください"},
        {FontFace::Japanese, "魚のセット効果", "魚の\nセット効果"},
        {FontFace::Korean, "0000000000000", "000000000\n0000"},
        // A last line of one word or character takes a word from the line before.
        {FontFace::Korean, "reel it in now", "reel it\nin now"},
        {FontFace::TraditionalChinese, "一二三四五六", "一二三四\n五六"},
    };
    for (const auto& [face, text, lines] : cases)
        EXPECT_EQ(TextLayout(text, {.Face = face, .Size = 20}, {101, 500}).Shown(), lines) << text;
}

TEST_F(Texts, OnlyKnownTagsAreTakenOutAndNoneOfAPlayersText) {
    const std::pair<std::string, std::string> cases[] = {
        {"<color=#FF0000>a</color><COLOR=00ff0080>b</COLOR><Size=40><b>c</b></Size>", "abc"},
        {"1 < 2 <fish> <color=#12>x <size=>y <", "1 < 2 <fish> <color=#12>x <size=>y <"},
        {"</color></size>left <color=red>open", "left open"},
        {"bad \xFF byte", "bad \uFFFD byte"},
    };
    const Vector2 room(TextLayout::Unbounded);
    for (const auto& [text, shown] : cases) EXPECT_EQ(TextLayout(text, {}, room).Shown(), shown);
    EXPECT_EQ(TextLayout("<size=400>hi", {.Rich = false}, room).Shown(), "<size=400>hi");
    EXPECT_FLOAT_EQ(TextLayout("<size=40>hi", {.Size = 20}, room).Extent().x,
                    2 * TextLayout("hi", {.Size = 20}, room).Extent().x);
}

TEST_F(Texts, TextShrinksBeforeItSplitsAWordAndIsReportedWhenNothingHelps) {
    Show(R"(<node><text id="shrunk" size="110 80" fontSize="28" text="Tournament"/>
                  <text id="cut" size="110 24" ellipsis="true" text="A very long name of an angler"/>
                  <text id="spilled" size="110 24" text="A very long name of an angler"/>
                  <group alpha="0"><text size="10" text="Nobody sees this one"/></group></node>)");
    const TextLayout& shrunk = Get<Text>("shrunk")->Layout();
    EXPECT_EQ(shrunk.Shown(), "Tournament");
    EXPECT_THAT(shrunk.Size(), testing::AllOf(testing::Gt(16), testing::Lt(28)));
    EXPECT_THAT(Get<Text>("cut")->Layout().Shown(), testing::MatchesRegex(R"(A very long.*\.\.\.)"));
    EXPECT_THAT(Ui::OverflowingTexts(), testing::ElementsAre(Get<Text>("spilled")));
}

}  // namespace
}  // namespace Engine
