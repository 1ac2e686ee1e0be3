// The form in its user's language and in its author's words: the choice of language, the
// built-in files, plural forms and number signs, the live switch and the author's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "destination/Functions.h"
#include "form/FormTexts.h"
#include "form/Texts.h"
#include "platform/native/Utf8.h"
#include "tests/ScriptedHost.h"
#include "texts/LanguageChoice.h"
#include "texts/LanguageFile.h"
#include "texts/LanguageFiles.h"
#include "texts/PluralRules.h"
#include "texts/TextCatalogue.h"
#include "toolkit/ScrollBox.h"

namespace dw {
namespace {

// Converts a form's UTF-16 text to UTF-8, so that a failure message can show it.
std::string Printable(const std::u16string& text) {
  return native::Utf16ToUtf8(text);
}

// Collects each built-in language's code in the order of the built-in table, so the file tests can
// run over the codes alone.
std::vector<std::string_view> LanguageCodes() {
  std::vector<std::string_view> codes;
  for (auto* language = BuiltInLanguagesBegin(); language != BuiltInLanguagesEnd(); ++language)
    codes.push_back(language->code);
  return codes;
}

// Parses the built-in file of one code into its key-to-text table; the tests hold each language's
// table against FileOf("en").
TextTable FileOf(std::string_view code) {
  return ParseLanguageFile(BuiltInLanguageFile(code));
}

// Detects the app-name placeholder by replacing it with a control character and checking whether
// the text changed. A text without the placeholder comes back equal and gives false.
bool HasAppName(const std::u16string& text) {
  return ReplaceAppName(text, u"\x01") != text;
}

// ---- the choice of language ----

struct Choice {
  // The id handed to ChooseLanguage and the langId expected back. 1033 stands wherever no built-in
  // language should match.
  std::int32_t asked;
  std::int32_t answered;
};

// The table traces the order of choice. An exact built-in id answers itself (0x0419 gives 0x0419).
// An id sharing a built-in one's low byte falls to it (0x0C07 gives 0x0407, 0x080C gives 0x040C).
// Chinese goes by script rather than by low byte. Anything else gives 1033, including negatives
// and 0x10407, which would have matched 0x0407 if only its low 16 bits were read.
TEST(LanguageChoiceTest, ExactThenPrimaryThenEnglish) {
  const Choice kChoices[] = {
      {0x0409, 1033},
      {0x0407, 0x0407},
      {0x0C07, 0x0407},
      {0x0807, 0x0407},  // de-AT, de-CH
      {0x0419, 0x0419},
      {0x0422, 0x0422},
      {0x0415, 0x0415},
      {0x041F, 0x041F},
      {0x040C, 0x040C},
      {0x080C, 0x040C},
      {0x0C0A, 0x0C0A},
      {0x040A, 0x0C0A},
      {0x080A, 0x0C0A},
      {0x0416, 0x0416},
      {0x0816, 0x0416},
      {0x0410, 0x0410},
      {0x0411, 0x0411},
      {0x0412, 0x0412},
      {0x0401, 0x0401},
      {0x3801, 0x0401},
      {0x040D, 0x040D},
      {0x0809, 1033},
      {0x0C09, 1033},
      // Chinese by script.
      {0x0404, 0x0404},
      {0x0C04, 0x0404},
      {0x1404, 0x0404},
      {0x0804, 0x0804},
      {0x1004, 0x0804},
      // Unknown, invariant, out of range.
      {0x0413, 1033},
      {0x041D, 1033},
      {0x007F, 1033},
      {0xFFFF, 1033},
      {-1, 1033},
      {-0x0407, 1033},
      {0x10407, 1033},
  };
  // Printing the asked id in hex makes a failure read the same as the table's entries.
  for (const Choice& choice : kChoices) {
    EXPECT_EQ(ChooseLanguage(choice.asked).langId, choice.answered) << std::hex << choice.asked;
  }
}

// ---- the built-in files ----

TEST(LanguageFilesTest, EveryLanguageIsBuiltInAndNamesOnlyEnglishKeys) {
  const TextTable english = FileOf("en");
  // More than 60 English keys rules out an empty or failed parse that would let the loops below
  // pass with nothing checked.
  ASSERT_GT(english.size(), 60u);
  for (std::string_view code : LanguageCodes()) {
    const TextTable table = FileOf(code);
    EXPECT_FALSE(table.empty()) << code;
    for (const auto& [key, text] : table) {
      // A key the catalogue does not know would never be looked up, so a file may name only keys
      // that English and the catalogue share.
      EXPECT_TRUE(TextCatalogue::IsKnown(key)) << code << ": unknown key " << key;
      EXPECT_FALSE(text.empty()) << code << ": empty " << key;
    }
  }
}

TEST(LanguageFilesTest, EveryKeyHasATextInEveryLanguage) {
  const TextTable english = FileOf("en");
  for (std::string_view code : LanguageCodes()) {
    // Starts from the choice for id 0, then switches to the built-in language whose code is this
    // one. The assert confirms that the switch really took before any text is compared.
    TextCatalogue texts;
    texts.Choose(ChooseLanguage(0).langId);
    for (auto* language = BuiltInLanguagesBegin(); language != BuiltInLanguagesEnd(); ++language) {
      if (language->code == code) texts.Choose(language->langId);
    }
    ASSERT_EQ(texts.LanguageCode(), code);
    const TextTable own = FileOf(code);
    for (const auto& [key, englishText] : english) {
      const std::u16string text = texts.Text(key);
      EXPECT_FALSE(text.empty()) << code << " " << key;
      // A key the file lacks falls back to English.
      if (own.count(key) == 0) {
        EXPECT_EQ(text, englishText) << code << " " << key;
      }
    }
  }
}

TEST(LanguageFilesTest, TranslationsKeepTheNameAndTheFigures) {
  const TextTable english = FileOf("en");
  for (std::string_view code : LanguageCodes()) {
    for (const auto& [key, text] : FileOf(code)) {
      // A plural form English lacks is held against English's general form.
      const std::string base = key.substr(0, key.rfind('.'));
      const std::u16string& original =
          english.count(key) != 0 ? english.at(key) : english.at(base + ".other");
      EXPECT_EQ(HasAppName(text), HasAppName(original)) << code << " " << key;
      // Plural forms may leave the count out ("دقيقة واحدة"); nothing else may.
      const bool pluralForm = key.rfind("duration.", 0) == 0;
      for (std::u16string_view figure :
           {std::u16string_view(u"{0}"), std::u16string_view(u"{1}")}) {
        // A figure the English text uses must survive translation, except in plural forms, where a
        // word can stand for the count.
        if (original.find(figure) != std::u16string::npos && !pluralForm) {
          EXPECT_NE(text.find(figure), std::u16string::npos) << code << " " << key;
        }
      }
    }
  }
}

// Every category the language's rule gives a count has its own form, so no count borrows
// another category's word.
TEST(LanguageFilesTest, EveryPluralCategoryInUseHasItsForm) {
  for (std::string_view code : LanguageCodes()) {
    const TextTable table = FileOf(code);
    for (const char* unit : {"duration.second", "duration.minute", "duration.hour"}) {
      // Counts 0 to 1000 cover every category the shown rules give to common counts, such as
      // Russian's one, few and many. Each category found must have its key in the file.
      for (std::int64_t count = 0; count <= 1000; ++count) {
        const PluralCategory category = PluralCategoryOf(code, count);
        const std::string key = std::string(unit) + "." + std::string(PluralCategoryName(category));
        EXPECT_TRUE(table.count(key) != 0) << code << " " << key << " for " << count;
        // Stops at the first missing form, so one gap gives one failure instead of up to a
        // thousand.
        if (table.count(key) == 0) break;
      }
    }
  }
}

// A language file gives the forms its language has and no others, and only counted texts
// have forms besides the plain keys.
TEST(LanguageFilesTest, PluralFormsAreTheLanguagesOwn) {
  for (std::string_view code : LanguageCodes()) {
    // "other" always: it is also the form of fractions.
    std::set<std::string> used{"other"};
    for (std::int64_t count = 0; count <= 1000; ++count) {
      used.insert(std::string(PluralCategoryName(PluralCategoryOf(code, count))));
    }
    for (const auto& [key, text] : FileOf(code)) {
      // "duration.join" is a duration text with no category of its own, so it is skipped along
      // with all non-duration keys.
      if (key.rfind("duration.", 0) != 0 || key == "duration.join") continue;
      const std::string category = key.substr(key.rfind('.') + 1);
      EXPECT_TRUE(used.count(category) != 0) << code << ": " << key;
    }
  }
  // The catalogue knows plural keys of counted texts, even categories English never uses.
  // "destination.other" is itself a plain key, so "destination.one" and "destination.many" are
  // unknown.
  EXPECT_TRUE(TextCatalogue::IsKnown("duration.second.few"));
  EXPECT_TRUE(TextCatalogue::IsKnown("duration.hour.zero"));
  EXPECT_TRUE(TextCatalogue::IsKnown("destination.other"));
  EXPECT_FALSE(TextCatalogue::IsKnown("destination.one"));
  EXPECT_FALSE(TextCatalogue::IsKnown("destination.many"));
}

// ---- plural rules and numbers ----

struct PluralCase {
  std::string_view code;
  // The categories of 0, 1, 2, 3, 5, 11, 21, 22, 25, 101.
  std::string_view categories[10];
};

TEST(PluralRulesTest, CategoriesOfTheCommonCounts) {
  // kCounts lines up with each case's categories by index. For example, Russian gives 21 "one" and
  // 22 "few", while Polish gives 21 "many".
  const std::int64_t kCounts[] = {0, 1, 2, 3, 5, 11, 21, 22, 25, 101};
  const PluralCase kCases[] = {
      {"en",
       {"other", "one", "other", "other", "other", "other", "other", "other", "other", "other"}},
      {"de",
       {"other", "one", "other", "other", "other", "other", "other", "other", "other", "other"}},
      {"fr",
       {"one", "one", "other", "other", "other", "other", "other", "other", "other", "other"}},
      {"pt-BR",
       {"one", "one", "other", "other", "other", "other", "other", "other", "other", "other"}},
      {"ru", {"many", "one", "few", "few", "many", "many", "one", "few", "many", "one"}},
      {"uk", {"many", "one", "few", "few", "many", "many", "one", "few", "many", "one"}},
      {"pl", {"many", "one", "few", "few", "many", "many", "many", "few", "many", "many"}},
      {"ar", {"zero", "one", "two", "few", "few", "many", "many", "many", "many", "other"}},
      {"he",
       {"other", "one", "two", "other", "other", "other", "other", "other", "other", "other"}},
      {"ja",
       {"other", "other", "other", "other", "other", "other", "other", "other", "other", "other"}},
      {"zh-Hans",
       {"other", "other", "other", "other", "other", "other", "other", "other", "other", "other"}},
      {"ko",
       {"other", "other", "other", "other", "other", "other", "other", "other", "other", "other"}},
  };
  for (const PluralCase& c : kCases) {
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(PluralCategoryName(PluralCategoryOf(c.code, kCounts[i])), c.categories[i])
          << c.code << " " << kCounts[i];
    }
  }
}

// Returns a fresh catalogue by value, with the given language already chosen, for one expectation.
TextCatalogue CatalogueFor(std::int32_t langId) {
  TextCatalogue texts;
  texts.Choose(langId);
  return texts;
}

TEST(LocalFiguresTest, RussianMinutesFollowTheirCount) {
  const TextCatalogue russian = CatalogueFor(0x0419);
  EXPECT_EQ(russian.Plural("duration.minute", 1), u"1 минута");
  EXPECT_EQ(russian.Plural("duration.minute", 2), u"2 минуты");
  EXPECT_EQ(russian.Plural("duration.minute", 5), u"5 минут");
  // 21 takes the same word as 1 ("минута"), because Russian's rule puts 21 in the "one" category.
  EXPECT_EQ(russian.Plural("duration.minute", 21), u"21 минута");
  // In a whole duration, each unit by its own count.
  EXPECT_EQ(FormatDuration(21 * 60 + 2, russian), u"21 минута 2 секунды");
  EXPECT_EQ(FormatDuration(5 * 3600 + 60, russian), u"5 часов 1 минута");
}

TEST(LocalFiguresTest, EnglishKeepsTheInvariantTexts) {
  const TextCatalogue english = CatalogueFor(1033);
  // The English catalogue must reproduce the invariant one-argument formatting exactly, including
  // zero, the edges of minutes, hours and days, and a negative count.
  for (std::int32_t seconds : {0, 1, 2, 59, 60, 61, 3599, 3600, 3661, 7322, 86399, -5}) {
    EXPECT_EQ(FormatDuration(seconds, english), FormatDuration(seconds)) << seconds;
  }
  for (std::int64_t kb : {0LL, 1023LL, 4'907'213LL, 18'664'551LL, 999'999LL, 2'000'000'000LL}) {
    EXPECT_EQ(FormatSize(kb, english), FormatSize(kb)) << kb;
  }
}

struct SizeCase {
  std::int32_t langId;
  std::int64_t kilobytes;
  const char16_t* text;
};

TEST(LocalFiguresTest, SizesTakeTheLanguagesDecimalSignAndUnits) {
  const SizeCase kCases[] = {
      {1033, 1'572'864, u"1.50 GB"},   {0x0407, 1'572'864, u"1,50 GB"},
      {0x040C, 1'572'864, u"1,50 Go"}, {0x0407, 18'664'551, u"17,8 GB"},
      {0x0419, 1'572'864, u"1,50 ГБ"}, {0x0411, 1'572'864, u"1.50 GB"},
  };
  for (const SizeCase& c : kCases) {
    // Spaces inside a figure may be no-break ones; they read as spaces.
    std::u16string text = FormatSize(c.kilobytes, CatalogueFor(c.langId));
    // Replaces no-break and narrow no-break spaces with plain spaces, so an expectation can be
    // written with ordinary spaces.
    for (char16_t& unit : text) {
      if (unit == u'\u00A0' || unit == u'\u202F') unit = u' ';
    }
    EXPECT_EQ(text, c.text) << std::hex << c.langId;
  }
}

TEST(LocalFiguresTest, PercentFollowsTheLanguage) {
  auto percent = [](std::int32_t langId) {
    std::u16string text = CatalogueFor(langId).Format("number.percent", u"45");
    for (char16_t& unit : text) {
      if (unit == u'\u00A0' || unit == u'\u202F') unit = u' ';
    }
    return text;
  };
  EXPECT_EQ(percent(1033), u"45%");
  EXPECT_EQ(percent(0x0407), u"45 %");
  EXPECT_EQ(percent(0x040C), u"45 %");
  // 0x041F writes the sign before the figure, so the order, not just the spacing, comes from the
  // language's text.
  EXPECT_EQ(percent(0x041F), u"%45");
}

TEST(LocalFiguresTest, EveryLanguageWritesEveryCountOfEveryUnit) {
  const std::int32_t kCounts[] = {0, 1, 2, 3, 5, 11, 21, 22, 25, 101};
  for (auto* language = BuiltInLanguagesBegin(); language != BuiltInLanguagesEnd(); ++language) {
    const TextCatalogue texts = CatalogueFor(language->langId);
    for (const char* unit : {"duration.second", "duration.minute", "duration.hour"}) {
      for (std::int32_t count : kCounts) {
        const std::u16string text = texts.Plural(unit, count);
        EXPECT_FALSE(text.empty()) << language->code << " " << unit << " " << count;
        // No "{0}" left unfilled.
        EXPECT_EQ(text.find(u'{'), std::u16string::npos) << language->code << " " << unit;
      }
    }
  }
}

// ---- the exports and the form ----

class LanguagesFormTest : public testing::ScriptedHostTest {
 protected:
  // Every text the form's own controls show, by control name.
  std::map<std::string, std::u16string> AllTexts() {
    // Maps each label's and button's name to its current text. Comparing two snapshots shows
    // whether any visible text changed.
    std::map<std::string, std::u16string> texts;
    for (int i = 0; i < Form().ComponentCount(); ++i) {
      Component* component = Form().ComponentAt(i);
      if (auto* label = dynamic_cast<TLabel*>(component)) texts[component->Name()] = label->Text();
      if (auto* button = dynamic_cast<TButton*>(component))
        texts[component->Name()] = button->Text();
    }
    return texts;
  }
  // Looks for a label first and falls back to a button of the same name, so one helper reads both
  // kinds.
  std::u16string Text(const char* name) {
    if (auto* label = Form().Find<TLabel>(name)) return label->Text();
    return Get<TButton>(name).Text();
  }
  std::u16string Localised(std::int32_t langId, const char* key) {
    // The catalogue's text with its app-name placeholder filled with "Nightfall", the name the
    // form shows in Label2.
    return ReplaceAppName(CatalogueFor(langId).Text(key), u"Nightfall");
  }
  std::u16string AccessibleName(const char* control) {
    // Reads the name the form gives a control for screen readers, so translated names can be
    // checked without any drawing.
    AccessibleHint hint;
    Form().DescribeAccessible(Get<Control>(control), hint);
    return hint.name;
  }
};

TEST_F(LanguagesFormTest, UserLanguageAndUnknownOnesThroughTheExport) {
  // With id 0, the export takes the user's UI language from the host. 0x0C04 resolves by script to
  // 0x0404, and the unknown 0x0413 falls to 1033.
  sim.userUILanguage = 0x0C04;
  EXPECT_EQ(dwSetLanguage(0), 0x0404);
  sim.userUILanguage = 0x0413;
  EXPECT_EQ(dwSetLanguage(0), 1033);
  EXPECT_EQ(dwSetLanguage(0x0419), 0x0419);
  // The extremes of the 32-bit range must fall to English, just like the small unknown ids.
  for (std::int32_t bad : {0xFFFF, -1, 0x7F, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(dwSetLanguage(bad), 1033) << bad;
  }
}

TEST_F(LanguagesFormTest, LanguageChosenBeforeTheFormShowsFromTheStart) {
  EXPECT_EQ(dwSetLanguage(0x0407), 0x0407);
  StartWizard();
  EXPECT_EQ(Text("Label53"), Localised(0x0407, "welcome.title"));
  EXPECT_EQ(Text("Label2"), u"Nightfall");
  EXPECT_EQ(Text("Label40"), Localised(0x0407, "installation.title"));
  EXPECT_EQ(Text("Button3"), Localised(0x0407, "button.next"));
  EXPECT_EQ(Text("Button2"), Localised(0x0407, "button.back"));
  // The header's margin must already match the first stage's name in German, without a slide.
  EXPECT_EQ(HeaderMargin(), ExpectedHeaderMargin(0));
}

TEST_F(LanguagesFormTest, SwitchWhileShownRewritesEveryTextAndBackToEnglishRestoresThem) {
  StartWizard();
  GoToStage(2, 1);
  // Fills the progress figures first, so that the percent and size labels hold values that each
  // language must then reformat.
  func06("Copying", "file.dat", 45, 100);
  const auto english = AllTexts();
  ASSERT_EQ(Text("Button3"), u"Install");

  for (auto* language = BuiltInLanguagesBegin(); language != BuiltInLanguagesEnd(); ++language) {
    const std::int32_t id = language->langId;
    EXPECT_EQ(dwSetLanguage(id), id);
    // Every control that shows a keyed text must take that key's text in the new language at once.
    for (auto* keyed = KeyedTextsBegin(); keyed != KeyedTextsEnd(); ++keyed) {
      EXPECT_EQ(Text(keyed->control), Localised(id, std::string(keyed->key).c_str()))
          << language->code << " " << keyed->control;
    }
    EXPECT_EQ(Text("Button3"), Localised(id, "button.install")) << language->code;
    const TextCatalogue texts = CatalogueFor(id);
    // The 45 matches the 45 of 100 given to func06 above.
    EXPECT_EQ(Text("Label32"), texts.Format("number.percent", u"45")) << language->code;
    EXPECT_EQ(Text("Label30"), texts.Format("destination.needed", FormatSize(1024 * 1024, texts)));
    EXPECT_EQ(Text("Label28"), FormatSize(500 * 1024 * 1024, texts)) << language->code;
    EXPECT_EQ(AccessibleName("Rectangle3"), texts.Text("title.close")) << language->code;
    EXPECT_EQ(AccessibleName("Arc1"), texts.Text("installation.progress")) << language->code;
    // The header stands where the stage's name now starts.
    EXPECT_EQ(HeaderMargin(), ExpectedHeaderMargin(2)) << language->code;
  }
  // Switching back to English must restore every label and button exactly as in the first
  // snapshot.
  EXPECT_EQ(dwSetLanguage(1033), 1033);
  EXPECT_EQ(AllTexts(), english);
}

TEST_F(LanguagesFormTest, ASwitchWhileTheHeaderSlidesEndsWhereTheStageNowStarts) {
  StartWizard();
  // The switch arrives 100 ms into the header's slide. The slide must still end at stage 1's
  // margin as measured in German. The non-zero check confirms that a slide took place at all.
  AtTime(100, [] { dwSetLanguage(0x0407); });
  Press("Button3");
  sim.Advance(500);
  ASSERT_EQ(Stages().TabIndex(), 1);
  EXPECT_EQ(Text("Label10"), Localised(0x0407, "stage.information"));
  EXPECT_EQ(HeaderMargin(), ExpectedHeaderMargin(1));
  EXPECT_NE(HeaderMargin(), 0);
}

TEST_F(LanguagesFormTest, TimesFollowTheLanguageAtTheNextTickAndAtOnce) {
  onNextClick = [](int) { func05(); };
  StartWizard();
  GoToStage(2, 1);
  Press("Button3");
  sim.Advance(2500);
  ASSERT_EQ(Stages().TabIndex(), 3);
  // The switch rewrites the elapsed time at once, and then the label is checked again after a
  // minute of ticks.
  dwSetLanguage(0x0419);
  const TextCatalogue russian = CatalogueFor(0x0419);
  EXPECT_EQ(Text("Label37"), russian.Format("installation.elapsed",
                                            FormatDuration(State().ElapsedSeconds, russian)));
  sim.Advance(60'000);
  EXPECT_EQ(Text("Label37"), russian.Format("installation.elapsed",
                                            FormatDuration(State().ElapsedSeconds, russian)));
  // "минут" is a substring of every Russian form of the word, so this matches whichever form the
  // count takes.
  EXPECT_NE(Text("Label37").find(u"минут"), std::u16string::npos) << Printable(Text("Label37"));
}

TEST_F(LanguagesFormTest, AuthorsTextForEveryKeyWinsInEveryLanguageAndNullGivesItBack) {
  StartWizard();
  const auto before = AllTexts();
  for (auto* keyed = KeyedTextsBegin(); keyed != KeyedTextsEnd(); ++keyed) {
    const std::wstring key(keyed->key.begin(), keyed->key.end());
    // The author's text wins over the language. It keeps its place after a switch away from
    // English, and a null text hands the key back to the built-in text, restoring every label.
    EXPECT_EQ(dwSetText(key.c_str(), L"Mine: <AppName>"), 1) << keyed->key;
    EXPECT_EQ(Text(keyed->control), u"Mine: Nightfall") << keyed->key;
    dwSetLanguage(0x0401);
    EXPECT_EQ(Text(keyed->control), u"Mine: Nightfall") << keyed->key;
    dwSetLanguage(1033);
    EXPECT_EQ(dwSetText(key.c_str(), nullptr), 1) << keyed->key;
    EXPECT_EQ(AllTexts(), before) << keyed->key;
  }
  // Plural forms English has no use for are the author's to set too.
  EXPECT_EQ(dwSetText(L"duration.minute.few", L"{0} minutek"), 1);
  EXPECT_EQ(dwSetText(L"duration.minute.few", nullptr), 1);
  // "several" is no plural category, and a plain key such as "welcome.title" has no plural forms,
  // so both are refused with 0.
  EXPECT_EQ(dwSetText(L"duration.minute.several", L"x"), 0);
  EXPECT_EQ(dwSetText(L"welcome.title.few", L"x"), 0);
  // Every key of the English file is known, also those of figures and names.
  for (const auto& [key, text] : FileOf("en")) {
    // Resetting with null succeeds for every English key, including figure and name keys that show
    // in no keyed control.
    const std::wstring wide(key.begin(), key.end());
    EXPECT_EQ(dwSetText(wide.c_str(), nullptr), 1) << key;
  }
}

TEST_F(LanguagesFormTest, ButtonsAndFiguresTakeTheAuthorsWords) {
  StartWizard();
  EXPECT_EQ(dwSetText(L"button.next", L"Onward"), 1);
  EXPECT_EQ(Text("Button3"), u"Onward");
  EXPECT_EQ(dwSetText(L"button.install", L"Go"), 1);
  GoToStage(2, 1);
  EXPECT_EQ(Text("Button3"), u"Go");
  EXPECT_EQ(dwSetText(L"destination.needed", L"Needs {0}"), 1);
  // The author's {0} takes the same formatted size that the built-in text would show.
  EXPECT_EQ(Text("Label30"), u"Needs 1.00 GB");
  EXPECT_EQ(dwSetText(L"destination.freespace", L"Room"), 1);
  EXPECT_EQ(AccessibleName("Arc6"), u"Room");
}

TEST_F(LanguagesFormTest, BadKeysAreRefusedAndChangeNothing) {
  StartWizard();
  const auto before = AllTexts();
  // A 10,000-character key is refused, like the other malformed keys below. None of these refusals
  // may change a text.
  const std::wstring huge(10'000, L'k');
  EXPECT_EQ(dwSetText(nullptr, L"x"), 0);
  EXPECT_EQ(dwSetText(L"", L"x"), 0);
  EXPECT_EQ(dwSetText(huge.c_str(), L"x"), 0);
  // Matching is exact: a different case, a truncated key, a trailing space and a non-ASCII letter
  // are each refused.
  EXPECT_EQ(dwSetText(L"Button.Next", L"x"), 0);
  EXPECT_EQ(dwSetText(L"button.nex", L"x"), 0);
  EXPECT_EQ(dwSetText(L"button.next ", L"x"), 0);
  EXPECT_EQ(dwSetText(L"b\u00FCtton.next", L"x"), 0);
  // A plain key that ends in a category's name has no other forms.
  EXPECT_EQ(dwSetText(L"destination.one", L"x"), 0);
  EXPECT_EQ(dwSetText(L"destination.few", L"x"), 0);
  EXPECT_EQ(AllTexts(), before);
  // A key ends at its first zero: what follows is never read.
  const wchar_t withZero[] = L"welcome.title\0junk";
  EXPECT_EQ(dwSetText(withZero, L"Hello"), 1);
  EXPECT_EQ(Text("Label53"), u"Hello");
}

TEST_F(LanguagesFormTest, AMegabyteTextIsTaken) {
  StartWizard();
  // 1,048,576 characters, with a line break at every 80th (indices 79, 159, and so on).
  std::wstring big(1 << 20, L'a');
  for (std::size_t i = 79; i < big.size(); i += 80) big[i] = L'\n';
  EXPECT_EQ(dwSetText(L"terms.text", big.c_str()), 1);
  // The label keeps the whole text, one character per wchar_t, with nothing cut off.
  EXPECT_EQ(Text("Label45").size(), big.size());
  GoToStage(2);
  sim.Advance(1000);
  EXPECT_EQ(Text("Label53"), u"Welcome");
}

TEST_F(LanguagesFormTest, ALongLicenceScrollsInItsPageAndIsReadWhole) {
  std::wstring licence;
  // Appends numbered sections until the text reaches 30,000 characters, far taller than the terms
  // box.
  for (int paragraph = 0; licence.size() < 30'000; ++paragraph) {
    licence += L"Section " + std::to_wstring(paragraph) +
               L". The licensee may use the software as the terms below allow, and no other "
               L"way; every copy keeps this notice.\n";
  }
  onNextClick = [](int) { func05(); };
  StartWizard();
  EXPECT_EQ(dwSetText(L"terms.text", licence.c_str()), 1);
  GoToStage(2);
  TLabel& terms = Get<TLabel>("Label45");
  EXPECT_EQ(terms.Text().size(), licence.size());
  TVertScrollBox* scroller = terms.Scroller();
  ASSERT_NE(scroller, nullptr);
  ASSERT_TRUE(scroller->ScrollBarVisible());
  // Content more than fifty boxes tall proves the text is scrolled, not shrunk or cut.
  EXPECT_GT(scroller->ContentHeight(), 50 * terms.Height());

  // The wheel over the text scrolls it; End goes to the end, Home back to the start.
  const RectF box = terms.AbsoluteRect();
  // The pointer is moved over the text first, because the wheel scrolls what lies under it.
  Form().MouseMove(box.Left + 100, box.Top + 50);
  Form().MouseWheel(-120, box.Left + 100, box.Top + 50);
  EXPECT_GT(scroller->ScrollOffset(), 0);
  Form().KeyDown(Key::End, {});
  // The furthest offset is the content height minus the visible height.
  EXPECT_EQ(scroller->ScrollOffset(), scroller->ContentHeight() - scroller->Height());
  Form().KeyDown(Key::Home, {});
  EXPECT_EQ(scroller->ScrollOffset(), 0);
  // Dragging the scroll bar's thumb to the bottom.
  const RectF thumb =
      scroller->ThumbRect().Offset(scroller->AbsoluteRect().Left, scroller->AbsoluteRect().Top);
  const float x = (thumb.Left + thumb.Right) / 2;
  Form().MouseMove(x, thumb.Top + 2);
  Form().MouseDown(MouseButton::Left, x, thumb.Top + 2);
  // Dragging 400 past the box's bottom must clamp the offset at the end, not overshoot it.
  Form().MouseMove(x, box.Bottom + 400);
  Form().MouseUp(MouseButton::Left, x, box.Bottom + 400);
  EXPECT_EQ(scroller->ScrollOffset(), scroller->ContentHeight() - scroller->Height());

  // A screen reader reads the licence once, whole, with its line breaks.
  sim::SimNativeWindow& window = *sim.LastFormWindow();
  AccessibleSource* reader = window.RequestAccessible();
  ASSERT_NE(reader, nullptr);
  int found = 0;
  for (const AccessibleElement& element : reader->Elements()) {
    // "Section 1." with its full stop does not match "Section 10." and later sections. Exactly one
    // element must hold it, and its name must be the entire licence.
    if (element.name.find(u"Section 1.") != std::u16string::npos) {
      ++found;
      EXPECT_EQ(element.name, Text("Label45"));
    }
  }
  EXPECT_EQ(found, 1);

  // Right to left the bar stands at the text's left edge and still scrolls it.
  const float rightBar = thumb.Left;
  dwSetLanguage(0x040D);
  ASSERT_TRUE(scroller->ScrollBarVisible());
  const RectF mirrored = scroller->AbsoluteRect();
  const RectF bar = scroller->TrackRect().Offset(mirrored.Left, mirrored.Top);
  EXPECT_NEAR(bar.Left, mirrored.Left, 0.5f);
  EXPECT_LT(bar.Right, rightBar);
  // The text starts after the bar's width, so the bar on the left does not cover it.
  EXPECT_GE(scroller->ContentRect().Left, bar.Width());
  Form().KeyDown(Key::Home, {});
  // From the top, a click near the bottom of the track must move the offset.
  Form().MouseMove(bar.Left + 3, bar.Bottom - 3);
  Form().MouseDown(MouseButton::Left, bar.Left + 3, bar.Bottom - 3);
  Form().MouseUp(MouseButton::Left, bar.Left + 3, bar.Bottom - 3);
  EXPECT_GT(scroller->ScrollOffset(), 0);
  dwSetLanguage(0x0409);

  // The short built-in text again: no scrolling.
  EXPECT_EQ(dwSetText(L"terms.text", nullptr), 1);
  // Restoring the short built-in text removes the scroller altogether.
  EXPECT_EQ(terms.Scroller(), nullptr);
}

// Right to left: the form mirrors as a right-to-left dialog.
TEST_F(LanguagesFormTest, ArabicAndHebrewMirrorTheForm) {
  StartWizard();
  GoToStage(1);
  const float backLeft = Back().AbsoluteRect().Left;
  const float nextLeft = NextButton().AbsoluteRect().Left;
  // Confirms the left-to-right order first, so the swap below is meaningful.
  ASSERT_LT(backLeft, nextLeft);
  const RectF close = Get<Control>("Rectangle3").AbsoluteRect();
  const RectF ring = Get<Control>("Arc6").AbsoluteRect();
  // Every control's box, to compare after the way back. Empty ones show nothing: the two
  // labels of no height on the Information page take whatever place a new layout gives
  // them among their equals.
  auto boxes = [this] {
    std::vector<std::string> all;
    for (int i = 0; i < Form().ComponentCount(); ++i) {
      if (auto* control = dynamic_cast<Control*>(Form().ComponentAt(i))) {
        const RectF r = control->AbsoluteRect();
        if (r.IsEmpty()) continue;
        all.push_back(control->Name() + " " + std::to_string(r.Left) + " " + std::to_string(r.Top) +
                      " " + std::to_string(r.Right) + " " + std::to_string(r.Bottom));
      }
    }
    return all;
  };
  const auto leftToRight = boxes();
  for (std::int32_t id : {0x0401, 0x040D}) {
    dwSetLanguage(id);
    EXPECT_TRUE(Form().RightToLeft()) << id;
    // Back and Next change sides; the title bar's buttons go to the left.
    EXPECT_GT(Back().AbsoluteRect().Left, NextButton().AbsoluteRect().Left) << id;
    // Mirrored across the form: the close button's new left equals 854 minus its former right.
    EXPECT_NEAR(Get<Control>("Rectangle3").AbsoluteRect().Left, 854 - close.Right, 0.5f) << id;
    // The stages read from the right: Welcome at the right of Information.
    EXPECT_GT(StageLabel(0).AbsoluteRect().Left, StageLabel(1).AbsoluteRect().Left) << id;
    // The directory box's search button at its left end.
    const RectF edit = Get<Control>("Edit1").AbsoluteRect();
    EXPECT_LT(Get<Control>("SearchEditButton1").AbsoluteRect().Right, edit.Left + 40) << id;
    // The gauge keeps its geometry.
    EXPECT_EQ(Get<Control>("Arc6").AbsoluteRect().Width(), ring.Width()) << id;
    dwSetLanguage(1033);
    EXPECT_FALSE(Form().RightToLeft());
    EXPECT_EQ(Back().AbsoluteRect().Left, backLeft);
    EXPECT_EQ(NextButton().AbsoluteRect().Left, nextLeft);
    EXPECT_EQ(Get<Control>("Rectangle3").AbsoluteRect().Left, close.Left);
    const auto back = boxes();
    ASSERT_EQ(back.size(), leftToRight.size());
    // After switching back to English, every box must return exactly, so mirroring leaves no
    // trace.
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], leftToRight[i]) << id;
  }
}

TEST_F(LanguagesFormTest, RightToLeftPagesComeFromTheLeftAndTheHeaderSlidesRight) {
  dwSetLanguage(0x0401);
  StartWizard();
  const float welcomeLeft = StageLabel(0).AbsoluteRect().Left;
  TTabControl& stages = Stages();
  const float areaLeft = stages.AbsoluteRect().Left;
  // Mid-slide the new page enters from the left: its left edge is left of the page area's.
  float midSlideLeft = areaLeft;
  // Samples page 1's left edge 100 ms into the slide, while it is still entering.
  AtTime(100, [&] { midSlideLeft = stages.Tab(1)->AbsoluteRect().Left; });
  Press("Button3");
  // More than 100 left of the area means the page comes in from the left side.
  EXPECT_LT(midSlideLeft, areaLeft - 100);
  sim.Advance(400);
  EXPECT_EQ(stages.Tab(1)->AbsoluteRect().Left, areaLeft);
  // The header slid to the right: the current stage's name stands at the strip's right edge.
  EXPECT_GT(StageLabel(0).AbsoluteRect().Left, welcomeLeft);
  const RectF strip = Get<Control>("TabControl2").AbsoluteRect();
  EXPECT_NEAR(StageLabel(1).AbsoluteRect().Right, strip.Right, 0.5f);
}

TEST_F(LanguagesFormTest, RightToLeftTabReadsEachRowFromTheRight) {
  StartWizard();
  GoToStage(1);
  dwSetLanguage(0x040D);
  // Back and Next share a row: Tab reaches the right one (Back, right to left) first.
  Form().KeyDown(Key::Tab, {});
  const Control* first = Form().Focused();
  ASSERT_NE(first, nullptr);
  Form().KeyDown(Key::Tab, {});
  const Control* second = Form().Focused();
  ASSERT_NE(second, nullptr);
  // In right-to-left order, the first control Tab reaches stands to the right of the second.
  EXPECT_GT(first->AbsoluteRect().Left, second->AbsoluteRect().Left);
}

TEST_F(LanguagesFormTest, RightToLeftTheScreenReaderReadsEachRowFromTheRight) {
  StartWizard();
  GoToStage(1);
  auto readOrder = [this] {
    std::vector<std::u16string> names;
    AccessibleSource* reader = sim.LastFormWindow()->RequestAccessible();
    if (reader == nullptr) return names;
    for (const AccessibleElement& element : reader->Elements()) {
      names.push_back(element.name);
      // Where the screen reader says it is: where it is drawn.
      if (element.name == Back().Text()) {
        // The element's reported left must match where Back is drawn, not its left-to-right place.
        EXPECT_NEAR(element.left, Back().AbsoluteRect().Left, 0.5f);
      }
    }
    return names;
  };
  auto before = [](const std::vector<std::u16string>& names, const std::u16string& a,
                   const std::u16string& b) {
    // Returns the index of a name, or the list's size if the name is absent. The second comparison
    // in before therefore also requires b to be present.
    auto at = [&names](const std::u16string& name) {
      return std::find(names.begin(), names.end(), name) - names.begin();
    };
    return at(a) < at(b) && at(b) < static_cast<long>(names.size());
  };
  const auto english = readOrder();
  // A switch has the page read again: its title shows anew, in the new language.
  auto& events = sim.LastFormWindow()->accessibleEvents;
  events.clear();
  dwSetLanguage(0x0407);
  long titleId = -1;
  for (const AccessibleElement& element : sim.LastFormWindow()->RequestAccessible()->Elements()) {
    if (element.name == Localised(0x0407, "information.title")) titleId = element.id;
  }
  // Exactly one Show event for the German information title, so the page is announced once after
  // the switch.
  EXPECT_EQ(
      std::count(events.begin(), events.end(), std::make_pair(AccessibleEvent::Show, titleId)), 1);
  dwSetLanguage(1033);
  EXPECT_TRUE(before(english, u"Minimise", u"Close"));
  EXPECT_TRUE(before(english, u"Back", u"Next"));
  dwSetLanguage(0x0401);
  const TextCatalogue arabic = CatalogueFor(0x0401);
  const auto mirrored = readOrder();
  // The same order of reading, now from the right: Minimise, at the right of Close, first;
  // Back, at the right of Next, first.
  EXPECT_TRUE(before(mirrored, arabic.Text("title.minimise"), arabic.Text("title.close")));
  EXPECT_TRUE(before(mirrored, arabic.Text("button.back"), arabic.Text("button.next")));
}

TEST_F(LanguagesFormTest, AHostThatNeverChoosesKeepsTheDesignTexts) {
  // The catalogue's English equals the layout's: an explicit English choice changes nothing.
  StartWizard();
  const auto designed = AllTexts();
  EXPECT_EQ(dwSetLanguage(1033), 1033);
  EXPECT_EQ(dwSetText(L"welcome.title", nullptr), 1);
  // An explicit English choice and a null author text leave every designed text unchanged.
  EXPECT_EQ(AllTexts(), designed);
}

}  // namespace
}  // namespace dw
