/*
 * Covers reading XML dictionaries, refusing broken ones and formatting strings with arguments.
 * ReadData only starts a read; the load queue completes it on a later Tick, and the outcome
 * arrives through the success or failure callback. ParseData does the same parsing directly,
 * without the queue. Files are served from a map in memory, so nothing here touches the disk.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/localization/Localization.h"

using namespace framework;

namespace {

// The languages differ on purpose: English and simplified Chinese have two strings, traditional
// Chinese has one, so the count reveals which dictionary was read. The English "Level" uses {0}
// twice to show that an argument can be repeated.
const char* kDefault = R"(<?xml version="1.0" encoding="utf-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="Game.Name" Value="Marova" />
    <String Key="Level" Value="Level {0} of {1}, {0}!" />
    <!-- comments and other elements are skipped -->
    <Note Key="Ignored" Value="x" />
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="Game.Name" Value="海之旅" />
    <String Key="Level" Value="第{0}级" />
  </Dictionary>
  <Dictionary Language="ChineseTraditional">
    <String Key="Game.Name" Value="海之旅（繁）" />
  </Dictionary>
</Dictionaries>)";

// Bundles a localization with its queue, its files and the results of its reads. The queue is
// declared before loc because loc is constructed with it. The lambdas capture this, so a Reader
// must stay where it was built.
struct Reader {
    LoadQueue queue;
    std::map<std::string, std::string> files;
    Localization loc{queue, [this](const std::string& p, std::string& out, std::string& err) {
                         auto it = files.find(p);
                         if (it == files.end()) {
                             err = "missing";
                             return false;
                         }
                         out = it->second;
                         return true;
                     }};
    std::vector<std::string> ok, failed;
    Reader() {
        loc.SetReadDataSuccessCallback([this](const std::string& p, float, void*) { ok.push_back(p); });
        loc.SetReadDataFailureCallback(
            [this](const std::string&, const std::string& e, void*) { failed.push_back(e); });
    }
};

}  // namespace

TEST(Localization, ReadsOnlyTheCurrentLanguageInALaterFrame) {
    for (auto [lang, name, count] :
         {std::tuple{Language::English, "Marova", 2u}, std::tuple{Language::ChineseSimplified, "海之旅", 2u},
          std::tuple{Language::ChineseTraditional, "海之旅（繁）", 1u}}) {
        SCOPED_TRACE(LanguageName(lang));
        Reader r;
        r.files["Default.xml"] = kDefault;
        r.loc.SetLanguage(lang);
        r.loc.ReadData("Default.xml");
        EXPECT_TRUE(r.loc.IsReading("Default.xml"));
        // Nothing is added during the call itself; the strings appear when the queue is ticked.
        EXPECT_EQ(r.loc.DictionaryCount(), 0u);
        r.queue.Tick();
        ASSERT_EQ(r.ok, std::vector<std::string>{"Default.xml"});
        EXPECT_EQ(r.loc.DictionaryCount(), count);
        EXPECT_EQ(r.loc.GetString("Game.Name"), name);
        EXPECT_FALSE(r.loc.HasRawString("Ignored"));
    }
}

TEST(Localization, BadFilesFailTheReadAndAddNothing) {
    // An XML text that must be refused, with a fragment of the message it should cause.
    struct Case {
        const char* what;
        std::string xml;
        const char* expect;
    };
    std::vector<Case> cases = {
        {"does not parse", "<Dictionaries><Dictionary Language=\"English\">\n<String Key=\"a\" Value=\"1\">",
         "does not parse at line 2"},
        {"key twice",
         "<Dictionaries><Dictionary Language=\"English\"><String Key=\"a\" Value=\"1\"/>\n"
         "<String Key=\"a\" Value=\"2\"/></Dictionary></Dictionaries>",
         "key 'a' is added twice (line 2)"},
        {"key of an earlier file",
         "<Dictionaries><Dictionary Language=\"English\"><String Key=\"b\" Value=\"1\"/>"
         "<String Key=\"Game.Name\" Value=\"2\"/></Dictionary></Dictionaries>",
         "key 'Game.Name' is added twice"},
        {"wrong root", "<Strings/>", "no root element 'Dictionaries'"},
        {"no key", "<Dictionaries><Dictionary Language=\"English\"><String Value=\"1\"/></Dictionary></Dictionaries>",
         "without a Key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reader r;
        r.files["Default.xml"] = kDefault;
        r.files["Bad.xml"] = c.xml;
        r.loc.ReadData("Default.xml");
        // Both reads finish in the same Tick, and Default.xml has to come first: its "Game.Name"
        // is what the third case collides with.
        r.loc.ReadData("Bad.xml");
        r.queue.Tick();
        EXPECT_EQ(r.ok.size(), 1u);
        ASSERT_EQ(r.failed.size(), 1u);
        EXPECT_NE(r.failed[0].find("Bad.xml"), std::string::npos) << r.failed[0];
        EXPECT_NE(r.failed[0].find(c.expect), std::string::npos) << r.failed[0];
        EXPECT_EQ(r.loc.DictionaryCount(), 2u);  // only Default's
        // Accepting "b" before noticing the clash would be a partial import.
        EXPECT_FALSE(r.loc.HasRawString("b"));
    }
}

TEST(Localization, FormatsArgumentsAndShowsMissingKeys) {
    Reader r;
    std::string error;
    // No language was chosen, so the English results below also show which dictionary a new
    // Localization reads.
    ASSERT_TRUE(r.loc.ParseData(kDefault, error)) << error;
    EXPECT_EQ(r.loc.GetString("Level", 3, "five"), "Level 3 of five, 3!");
    EXPECT_EQ(r.loc.GetString("Level", 2.5f, std::string("x")), "Level 2.5 of x, 2.5!");
    EXPECT_EQ(r.loc.GetString("Level", 7), "Level 7 of {1}, 7!");  // missing argument stays visible
    // A missing key is shown with a prefix instead of as empty text, and its arguments are
    // ignored.
    EXPECT_EQ(r.loc.GetString("Nope", 1), "<NoKey>Nope");
    EXPECT_EQ(r.loc.GetRawString("Level"), "Level {0} of {1}, {0}!");
    const std::string one[] = {"a"};
    // Doubled braces become literal ones, so "{{0}}" gives "{0}". The ":N0" suffix is accepted but
    // has no effect, so "{0:N0}" gives "a", and "{x}" is copied because it holds no index.
    EXPECT_EQ(Localization::Format("{{0}} {0:N0} {x}", one, 1), "{0} a {x}");
    EXPECT_TRUE(r.loc.RemoveRawString("Level"));
    EXPECT_FALSE(r.loc.RemoveRawString("Level"));
    // A key can be added again once removed, but adding never replaces an existing one.
    EXPECT_TRUE(r.loc.AddRawString("Level", "again"));
    EXPECT_FALSE(r.loc.AddRawString("Level", "twice"));
    Language l;
    EXPECT_TRUE(ParseLanguage("ChineseTraditional", l));
    EXPECT_EQ(l, Language::ChineseTraditional);
    EXPECT_FALSE(ParseLanguage("Klingon", l));
}
