/*
 * Checks the text, clock, colour, layout and screen helpers of the game against tables of inputs
 * and wanted results. Most loops stream the input into the failure message, so a failing row names
 * itself. The tests share process-wide state: gameRoot::inst, globalData::lang, the log, the clock
 * override and the screen size. A test that points gameRoot::inst at its own local root sets the
 * pointer back to nullptr as its last step, because that root dies with the test body.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DateTime.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/shell/gameRoot.h"
#include "game/data/Languages.h"
#include "game/data/globalData.h"

TEST(LanguageFormat, CompositeFormatting) {
    struct Case {
        std::string pattern;
        std::vector<LangArg> args;
        std::string want;
    };
    // The zeros of a format are a minimum width, so 123 under {0:00} stays 123. 0.02f must print
    // as 0.02, not with the digits of its widened double, 0.01999999955. 2.25 is exact in binary,
    // so F1 meets a true tie, and the wanted 2.2 keeps the even digit where rounding half up would
    // give 2.3.
    const std::vector<Case> cases = {
        {"{0}a", {7}, "7a"},
        {"{{literal}} {0}", {1}, "{literal} 1"},
        {"{0:00}:{1:00}", {5, 7}, "05:07"},
        {"{0:00}", {123}, "123"},
        {"{1}-{0}", {"x", "y"}, "y-x"},
        {"{0}", {2.5f}, "2.5"},
        {"{0}", {0.02f}, "0.02"},
        {"{0}", {3.0}, "3"},
        {"{0:D3}", {7}, "007"},
        {"{0:F1}", {2.25}, "2.2"},
        {"{0:D70}", {-7}, "-" + std::string(69, '0') + "7"},  // wider than any fixed buffer
        {"{0:F1}", {1e70}, "10000000000000000725314363815292351261583744096465219555182101554790400.0"},
        {"{0,3}|", {5}, "  5|"},
        {"no placeholders", {}, "no placeholders"},
        {"中文{0}个", {3}, "中文3个"},
    };
    for (const auto& c : cases) EXPECT_EQ(Language::Format(c.pattern, c.args), c.want) << c.pattern;
}

// Patterns come from the shipped text table: a hostile width or format must neither crash nor
// build a huge string; it is logged and clamped.
TEST(LanguageFormat, HostilePatternsStayBounded) {
    // maxSize is an upper bound, not the exact length, while logged is exact: a row with false
    // also demands that nothing was logged as an error.
    struct Case {
        std::string pattern;
        std::vector<LangArg> args;
        size_t maxSize;
        bool logged;
    };
    const size_t w = static_cast<size_t>(Language::kMaxAlignment);
    // Width 256 is accepted in both directions without a log entry; the second row allows one more
    // character for its literal bar. The lowest int is spelled -2147483647 - 1 because 2147483648
    // does not fit an int, and D99 turns it into 99 digits plus a sign, 100 characters under a
    // limit of 101. An index too large to parse is treated as a missing argument: empty text and a
    // log entry.
    const std::vector<Case> cases = {
        {"{0,-2147483648}", {7}, w, true},
        {"{0,2147483647}", {7}, w, true},
        {"{0,1000000000}", {7}, w, true},
        {"{0,-99999999999999999999}", {7}, w, true},
        {"{0,256}", {7}, w, false},
        {"{0,-256}|", {7}, w + 1, false},
        {"{0:D99}", {-2147483647 - 1}, 101, false},
        {"{0:X99}", {1e300}, 100, false},
        {"{0:D5}", {-1e300}, 64, false},
        {"{0:" + std::string(5000, '0') + "}", {1}, 5001, false},
        {"{0:0." + std::string(500, '#') + "}", {1.0 / 3}, 600, false},
        {"{99999999999999999999}", {1}, 0, true},
    };
    for (const auto& c : cases) {
        // The log outlives a row, so without this an error from an earlier row would be read as
        // this row's.
        eng::Log::clear();
        const std::string out = Language::Format(c.pattern, c.args);
        EXPECT_LE(out.size(), c.maxSize) << c.pattern.substr(0, 40);
        EXPECT_EQ(!eng::Log::firstError().empty(), c.logged) << c.pattern.substr(0, 40);
    }
}

TEST(LanguageFormat, MissingArgumentRendersEmptyAndLogs) {
    eng::Log::clear();
    EXPECT_EQ(Language::Format("a{1}b{0}", {9}), "ab9");
    EXPECT_TRUE(eng::Log::contains("has no argument"));
    // A placeholder that is never closed comes back as literal text.
    EXPECT_EQ(Language::Format("open {0", {1}), "open {0");
}

TEST(LanguageTable, LookupAndTableErrors) {
    gameRoot root;
    gameRoot::inst = &root;
    // The language code ends up in the load error, which is why the bad tables below are expected
    // to name Lang/en.xml.
    globalData::lang = "en";
    // The tag name plays no part in loading, as both t and x entries are found by id, and the XML
    // comment between them is skipped.
    ASSERT_TRUE(root.readLangXml(R"(<root><t id="1" name="Level {0}"/><!-- c --><x id="2" name="{{0}}"/></root>)"));
    EXPECT_EQ(Language::GetLang(1, {12}), "Level 12");
    // Doubled braces are reduced even when no arguments are passed, so the stored {{0}} reads {0}.
    EXPECT_EQ(Language::GetLang(2), "{0}");
    EXPECT_EQ(Language::GetLang(99), "");
    EXPECT_EQ(Language::GetLang(99, {1, 2}), "");

    const std::vector<std::pair<std::string, std::string>> bad = {
        {"<root><t id=\"1\" name=\"a\"/><t id=\"1\" name=\"b\"/></root>", "duplicate id 1"},
        {"<root><t id=\"x1\" name=\"a\"/></root>", "non-numeric id"},
        {"<root><t id=\"1\" name=\"a\"/>text</root>", "not an element"},
        {"<root><t id=\"1\"", "malformed XML"},
        {"<other/>", "no root element"},
    };
    for (const auto& [xml, msg] : bad) {
        // A fresh root for each row keeps loadFailed and loadError from carrying over.
        gameRoot r;
        EXPECT_FALSE(r.readLangXml(xml)) << xml;
        EXPECT_TRUE(r.loadFailed);
        EXPECT_NE(r.loadError.find(msg), std::string::npos) << r.loadError;
        EXPECT_NE(r.loadError.find("Lang/en.xml"), std::string::npos);
    }
    gameRoot::inst = nullptr;
}

TEST(SystemLanguage, SystemCodesPickTheGamesLanguage) {
    // Case, the separator (- or _) and suffixes such as .UTF-8 or @euro do not matter. Regions TW,
    // HK and MO select zh-Hant, but an explicit Hans wins over the region, so zh-Hans-HK gives zh.
    // Whatever is not recognised falls back to en, including zu, which shares only its first
    // letter with zh.
    const std::pair<const char*, const char*> cases[] = {
        {"zh", "zh"}, {"zh-CN", "zh"}, {"zh-Hans", "zh"}, {"zh_SG.UTF-8", "zh"}, {"zh-Hans-HK", "zh"},
        {"zh-Hant", "zh-Hant"}, {"zh_TW.UTF-8", "zh-Hant"}, {"ZH-hk", "zh-Hant"}, {"zh-MO", "zh-Hant"},
        {"ja", "ja"}, {"ja_JP.UTF-8", "ja"}, {"ko-KR", "ko"}, {"es-MX", "es"}, {"pt", "pt-BR"}, {"pt_PT", "pt-BR"},
        {"pt-BR", "pt-BR"}, {"fr-CA", "fr"}, {"de_DE@euro", "de"}, {"ru-RU", "ru"}, {"en-GB", "en"},
        {"it", "en"}, {"", "en"}, {"z", "en"}, {"zu", "en"}, {"C", "en"}, {"-", "en"}};
    for (const auto& [system, lang] : cases) EXPECT_EQ(globalData::langForSystem(system), lang) << system;
    // Every code of ours is accepted as --lang gives it.
    for (const GameLanguage& l : gameLanguages()) EXPECT_EQ(globalData::langForSystem(l.code), l.code);
    EXPECT_EQ(gameLanguages().size(), 10u);
}

TEST(FunClock, TimeCycleCountsLocalDaysFromYearOne) {
    const DateTime late = DateTime::FromCivil(2026, 12, 23, 23, 59, 59);
    const DateTime midnight = DateTime::FromCivil(2026, 12, 24, 0, 0, 0);
    const DateTime morning = DateTime::FromCivil(2026, 12, 23, 0, 0, 1);
    // With a cycle of 86400 seconds both ends of 23 December share one number, and the next second
    // starts a new one.
    EXPECT_EQ(Fun::TimeCycle(late, 86400), Fun::TimeCycle(morning, 86400));
    EXPECT_EQ(Fun::TimeCycle(midnight, 86400), Fun::TimeCycle(late, 86400) + 1);
    // A zero cycle length yields 0 instead of reaching a division.
    EXPECT_EQ(Fun::TimeCycle(late, 0), 0);
    EXPECT_EQ(Fun::TimeCycle(DateTime::FromCivil(1, 1, 2), 86400), 1);
    // 1970-01-01 is day 719162 of the calendar.
    EXPECT_EQ(Fun::TimeCycle(DateTime::FromCivil(1970, 1, 1, 12), 86400), 719162);
    int y, m, d, h, mi, s;
    int64_t f;
    // A leap day must survive the round trip, with the fraction handed back unchanged.
    DateTime::FromCivil(2024, 2, 29, 13, 14, 15, 1234567).ToCivil(y, m, d, h, mi, s, f);
    EXPECT_EQ((std::vector<int>{y, m, d, h, mi, s}), (std::vector<int>{2024, 2, 29, 13, 14, 15}));
    EXPECT_EQ(f, 1234567);
    EXPECT_EQ(DateTime::FromCivil(2026, 1, 2, 3, 4, 5).Format(), "2026-01-02 03:04:05");

    Fun::SetClockOverride(midnight);
    EXPECT_EQ(Fun::Now(), midnight);
    // The override is global, so it is lifted here to keep later tests off the fixed time.
    Fun::SetClockOverride(std::nullopt);
}

TEST(FunDurations, ShowMsHmsAndFullText) {
    EXPECT_EQ(Fun::showMS(61), "01:01");
    // Minutes do not roll over into hours: 6000 / 60 = 100.
    EXPECT_EQ(Fun::showMS(6000), "100:00");
    EXPECT_EQ(Fun::showMS(0), "00:00");
    EXPECT_EQ(Fun::showHMS(3725), "01:02:05");

    gameRoot root;
    gameRoot::inst = &root;
    root.langXML = {{2635, "{0}h"}, {2636, "{0}m"}, {2637, "{0}s"}, {2638, "{0}d"}};
    // Units start at the largest one that is not zero, and the smaller ones are then kept even at
    // zero, so 3600 gives 1h0m0s. 90061 is 86400 + 3600 + 60 + 1. Zero and negative durations give
    // empty text.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""}, {-5, ""}, {59, "59s"}, {60, "1m0s"}, {3600, "1h0m0s"}, {86399, "23h59m59s"}, {90061, "1d1h1m1s"},
    };
    for (const auto& [sec, want] : cases) EXPECT_EQ(Fun::SecToFullTimeString(sec), want) << sec;
    gameRoot::inst = nullptr;
}

TEST(FunColour, HexTextToColour) {
    const glm::vec4 c = Fun::StrToColor("FF8000", 255);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 0.50196f, 1e-5f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    // Alpha is passed through as given, while the colour channels are divided by 255: 0x80 becomes
    // 128 / 255 = 0.50196.
    EXPECT_FLOAT_EQ(c.a, 255.0f);
    const glm::vec4 d = Fun::StrToColor("7f112233", 1);  // byte 3 is ignored
    EXPECT_NEAR(d.r, 0x11 / 255.0f, 1e-6f);
    glm::vec4 out;
    // Common number parsers would take a 0x prefix, a minus sign or just the valid start of a
    // text, so such inputs must be refused explicitly.
    for (const char* bad : {"", "0xFF", "-12", "GG0000", "12 34"}) EXPECT_FALSE(Fun::TryStrToColor(bad, 1, out)) << bad;
}

TEST(FunLayout, ScaleAndAnchoredPosition) {
    EXPECT_FLOAT_EQ(Fun::UIScaleFor(1080, 1920), 1.0f);
    EXPECT_FLOAT_EQ(Fun::UIScaleFor(1536, 2048), 0.85f);
    EXPECT_FLOAT_EQ(Fun::UIScaleFor(700, 1000), 0.85f);
    eng::GameObject go("part");
    auto* rt = go.addComponent<eng::ui::RectTransform>();
    rt->setAnchoredPosition({10, 100});
    // Only y is stretched, by canvas height over 1920: 100 * 2400 / 1920 = 125.
    Fun::OnCheckAnchoredPosition(*rt, 2400);  // a canvas taller than the reference
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 10);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 125);
    eng::Screen::width = 1536;
    eng::Screen::height = 2048;
    Fun::OnCheckUIScale(go.transform);
    EXPECT_FLOAT_EQ(go.transform.localScale.y, 0.85f);
    // Going back to 1080x1920 shows that the scale is set afresh, not multiplied onto the earlier
    // 0.85.
    eng::Screen::width = 1080;
    eng::Screen::height = 1920;
    Fun::OnCheckUIScale(go.transform);
    EXPECT_FLOAT_EQ(go.transform.localScale.x, 1.0f);
    const std::vector<int> v{3, 1, 2};
    auto copy = Fun::DeepCopy(v);
    copy[0] = 9;
    EXPECT_EQ(v[0], 3);
}

TEST(GameRoot, CameraFieldFromScreenShape) {
    struct Case {
        int w, h;
        float fov;
    };
    // A field of 0 marks a shape between the two limits: 1000 / 1950 is about 0.513, between 0.462
    // (375x812, field 70) and 0.5625 (1080x1920, field 60), so the result must lie strictly
    // between 60 and 70.
    const std::vector<Case> cases = {{1080, 1920, 60}, {375, 812, 70}, {1536, 2048, 60}, {400, 1000, 70}, {1000, 1950, 0}};
    for (const auto& c : cases) {
        const float f = gameRoot::cameraFieldFor(c.w, c.h);
        if (c.fov > 0)
            EXPECT_NEAR(f, c.fov, 1e-3f) << c.w << "x" << c.h;
        else
            EXPECT_TRUE(f > 60 && f < 70) << f;
    }
}

TEST(GameRoot, DailyScoreByProgress) {
    // The rows sit on both sides of each step: 14 and 15, 30 and 31.
    const std::vector<std::pair<int, int>> cases = {{1, 5}, {14, 5}, {15, 20}, {30, 20}, {31, 35}, {99, 35}};
    for (const auto& [lv, score] : cases) EXPECT_EQ(gameRoot::passDayScore(lv), score) << lv;
}
