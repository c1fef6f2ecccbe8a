// The validated fields: the rules of each class as one table (character sets, ranges,
// dates, lookups through the record buffers, with their exact messages and titles), the
// actors field's lines, typing rules and accents typed as CP1252 bytes, the drag-query
// letters and F1.
#include "controls/tvalidat.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QWidget>
#include <cstring>
#include <string>
#include <vector>

#include "data/bobxdat.h"
#include "data/tfilm.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/dlghooks.h"
#include "platform/win/user/qtbridge.h"
#include "shell/tsysman.h"
#include "tests/controls/field_fixture.h"
#include "tests/support/temp_collection.h"

namespace {

using platform::user::MessageBoxAnswerer;

// Captions compared exactly with the message box: duration and year refusals carry kNumericTitle,
// an impossible date has an empty caption, and the other refusals in the table carry kPlainTitle.
constexpr const char* kPlainTitle = "Valeur de zone invalide";
constexpr const char* kNumericTitle = "Valeur de zone numérique invalide";

// The field classes on the film and cassette forms' ids, with their capacities.
TEdit* Duree(TWindowsObject* f) {
    return new TDureeEdit(f, 403, 4);
}
TEdit* Annee(TWindowsObject* f) {
    return new TAnneeEdit(f, 410, 5);
}
TEdit* Titre(TWindowsObject* f) {
    return new TTitreEdit(f, 401, 36);
}
TEdit* PretA(TWindowsObject* f) {
    return new TPretAEdit(f, 604, 11);
}
TEdit* RefNbr(TWindowsObject* f) {
    return new TRefNbrEdit(f, 100, 7);
}
TEdit* Date(TWindowsObject* f) {
    return new TDateEdit(f, 412, "##########", 11);
}
TEdit* Nom(TWindowsObject* f) {
    return new TNomEdit(f, 402, 20);
}
TEdit* RefK7(TWindowsObject* f) {
    return new TRefNbrExEdit(f, 411, 7);
}
TEdit* Acteurs(TWindowsObject* f) {
    return new TActeursEdit(f, 413, 133);
}

// Only the first size bytes of the record buffer are zeroed, and strncpy writes at most size - 1,
// so the name ends in a zero as long as field sits at the start of recbuf. A failed ASSERT leaves
// this function only: the test is marked failed, but the caller goes on to its next record.
void Store(DbRecord& record, char* field, std::size_t size, const char* name) {
    std::memset(record.recbuf, 0, size);
    std::strncpy(field, name, size - 1);
    ASSERT_EQ(record.Add(), 0) << name;
}

// A collection with two directors, a cassette and nine actors.
class ValidatedFixture : public FieldFixture {
  protected:
    void SetUp() override {
        Store(RcdRealisateur, UnRealisateur.Nom, sizeof UnRealisateur.Nom, "Renoir, Jean");
        Store(RcdRealisateur, UnRealisateur.Nom, sizeof UnRealisateur.Nom, "De Sica, Vittorio");
        // UneReferenceK7 is a global and strcpy fills just its reference, so the rest is cleared
        // first to keep values from an earlier record out of this one.
        std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
        std::strcpy(UneReferenceK7.RefNbr, "K001");
        ASSERT_EQ(RcdReferenceK7.Add(), 0);
        // Names are stored last name first ("Gabin, Jean"), whereas the tests type them as "Jean
        // Gabin"; the lookups have to bridge the two orders.
        for (const char* name : kCast) {
            Store(RcdActeur, UnActeur.Nom, sizeof UnActeur.Nom, name);
        }
    }
    // The field's close check after the text was changed by typing.
    BOOL Check(HWND field, const std::string& text) {
        SetText(field, text);
        // Setting the text does not count as a change, and an unchanged field passes CanClose
        // without its rule being run. The flag must therefore be raised after SetText, not before
        // it.
        SendMessage(field, EM_SETMODIFY, TRUE, 0);
        return TWindowsObject::FromHandle(field)->CanClose();
    }

    // Nine names, to go past the six slots that an empty screen record shows. They include a name
    // of a single word, an accent and a hyphenated first name.
    static constexpr const char* kCast[] = {"Gabin, Jean",      "Morgan, Michèle", "Simon, Michel",
                                            "Arletty",          "Brasseur, Pierre", "Barrault, Jean-Louis",
                                            "Signoret, Simone", "Fresnay, Pierre",  "Jouvet, Louis"};
    TempCollection collection;
    // Calls add up over a whole test, so a test with several checks can look once at the end to
    // see that no box appeared in between.
    MessageBoxAnswerer boxes;
};

// One row of the rule table. The title is read only when message is set, so a valid row leaves
// both null.
struct RuleCase {
    const char* what;
    FieldFixture::Maker make;
    const char* text;
    const char* message;  // nullptr: valid
    const char* title;
};

// Ranges are tested on both sides of each limit given here: 240 passes and 241 fails, 1880 and
// 2079 pass, 1879 and 2080 fail. A refused character or number puts the field's own text in the
// box, while a failed lookup builds a sentence around the name in stored order, cut to what fits:
// 6 characters of the long reference, 20 of the long director name.
const RuleCase kRules[] = {
    {"duration 240", Duree, "240", nullptr, nullptr},
    {"duration 0", Duree, "0", nullptr, nullptr},
    {"duration 241", Duree, "241", "241", kNumericTitle},
    {"duration 1.5 fails on its point", Duree, "1.5", "1.5", kNumericTitle},
    {"year 1880", Annee, "1880", nullptr, nullptr},
    {"year 2079", Annee, "2079", nullptr, nullptr},
    {"year 1879", Annee, "1879", "1879", kNumericTitle},
    {"year 2080", Annee, "2080", "2080", kNumericTitle},
    {"title", Titre, "L'AVVENTURA (1960), VOL. 2!", nullptr, nullptr},
    {"title with an accent", Titre, "ÉTÉ MEURTRIER", "ÉTÉ MEURTRIER", kPlainTitle},
    {"lent to", PretA, "Dupont-Durand J.", nullptr, nullptr},
    {"lent to with a digit", PretA, "Dupont2", "Dupont2", kPlainTitle},
    {"reference", RefNbr, "K 001", nullptr, nullptr},
    {"reference with a hyphen", RefNbr, "K-01", "K-01", kPlainTitle},
    {"date", Date, "05 03 1995", nullptr, nullptr},
    {"date of no day", Date, "31 02 1990", "Date invalide", ""},
    {"director known", Nom, "Jean Renoir", nullptr, nullptr},
    {"director of a last name of two words", Nom, "Vittorio De Sica", nullptr, nullptr},
    {"director unknown", Nom, "Jean Inconnu", "Réalisateur Inconnu, Jean inconnu ...", kPlainTitle},
    {"director over a name", Nom, "Jean-Christophe Grangevalle", "Réalisateur Gran, Jean-Christoph inconnu ...",
     kPlainTitle},
    {"cassette known", RefK7, "K001", nullptr, nullptr},
    {"cassette unknown", RefK7, "ZZ9", "K7 Référence N° ZZ9 inconnue ...", kPlainTitle},
    {"cassette over a reference", RefK7, "ABCDEFGHIJKLMNOP", "K7 Référence N° ABCDEF inconnue ...", kPlainTitle},
};

// Each row runs as its own test with a new fixture, so the count of boxes starts from zero for
// every rule.
class RuleTest : public ValidatedFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTest, AChangedFieldChecksItsRule) {
    const RuleCase& c = GetParam();
    const HWND field = OpenField(c.make);
    ASSERT_TRUE(field);
    // The long rows need this: 27 characters go into the director field made with 20, and 16 into
    // the cassette field made with 7. It has to come before Check, which puts the text in.
    SendMessage(field, EM_LIMITTEXT, 100, 0);  // what the program could insert past the typed limit
    EXPECT_EQ(Check(field, c.text), c.message == nullptr);
    if (c.message) {
        // An ASSERT, not an EXPECT, because the lines below index the first call and must not run
        // on an empty list.
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, c.message);
        EXPECT_EQ(boxes.Calls()[0].caption, c.title);
        EXPECT_EQ(boxes.Calls()[0].type, MB_ICONEXCLAMATION | MB_OK);
        EXPECT_EQ(boxes.Calls()[0].owner, 0);
    } else {
        EXPECT_TRUE(boxes.Calls().empty());
    }
    EXPECT_EQ(Text(field), c.text) << "a refusal leaves the text as it is";
}

INSTANTIATE_TEST_SUITE_P(Fields, RuleTest, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                             // The test framework wants a distinct name for each case, so two rows
                             // must not share the same description.
                             return CaseName(info.param.what);
                         });

TEST_F(ValidatedFixture, AnUnchangedOrEmptyFieldIsNeverChecked) {
    for (const FieldFixture::Maker& make : {Maker(Duree), Maker(Annee), Maker(Date), Maker(Nom), Maker(Acteurs)}) {
        const HWND field = OpenField(make);
        ASSERT_TRUE(field);
        // This text is no valid duration or year, so CanClose can accept it there only because the
        // modify flag is down. The empty text below is the opposite case: flagged as changed, yet
        // accepted.
        SetText(field, "9999 x");
        EXPECT_TRUE(TWindowsObject::FromHandle(field)->CanClose()) << "set, not typed";
        EXPECT_TRUE(Check(field, ""));
    }
    EXPECT_TRUE(boxes.Calls().empty());
}

// ---------------------------------------------------------------------------------------
// The actors field

class ActorsTest : public ValidatedFixture {
  protected:
    void SetUp() override {
        ValidatedFixture::SetUp();
        actors = OpenField(Acteurs);
        ASSERT_TRUE(actors);
        // The screen record is a global that outlives each test; without this, names kept by an
        // earlier test could satisfy or spoil the comparisons.
        dsFilmEcran.NouveauxActeurs.Clear();
    }
    // Copies the slots into strings so that a whole list can be compared at once, its length
    // included. An unused slot comes back as an empty string.
    static std::vector<std::string> Slots(const FilmEcran& ecran) {
        std::vector<std::string> out;
        for (int i = 0; i < ecran.NouveauxActeurs.Size(); ++i) {
            out.emplace_back(ecran.NouveauxActeurs[i]);
        }
        return out;
    }
    HWND actors = 0;
};

TEST_F(ActorsTest, EveryCompleteLineIsLookedUpAndKeptInOrder) {
    std::string text;
    std::vector<std::string> shown;
    for (const char* stored : kCast) {
        char name[kTailleNom];
        // decomposeNom rewrites the name in place, so it gets a copy in a buffer of its own; kCast
        // is constant.
        std::strcpy(name, stored);
        decomposeNom(name);
        shown.emplace_back(name);
        // The last name gets its line break too, since a line without one is not looked up.
        text += std::string(name) + "\r\n";
    }
    EXPECT_TRUE(Check(actors, text));
    EXPECT_EQ(Slots(dsFilmEcran), shown) << "nine actors, not six";
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(ActorsTest, TheLastLineCountsOnlyWithItsLineBreak) {
    // The name is in no record, yet the check passes without a box: with no line break the line is
    // still unfinished. The same field then takes "Jean Gabin" once the break is there.
    EXPECT_TRUE(Check(actors, "Nobody Known"));
    EXPECT_EQ(Slots(dsFilmEcran), std::vector<std::string>(6, "")) << "no lookup, no slot";
    EXPECT_TRUE(Check(actors, "Jean Gabin\r\n"));
    EXPECT_EQ(Slots(dsFilmEcran)[0], "Jean Gabin");
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(ActorsTest, AnActorWithALastNameOfSeveralWordsIsFound) {
    // Only the first word is the first name here: "Louis De Funès" has to be looked up as "De
    // Funès, Louis". Splitting at the last space would search for "Funès, Louis De" and refuse a
    // known actor.
    Store(RcdActeur, UnActeur.Nom, sizeof UnActeur.Nom, "De Funès, Louis");
    EXPECT_TRUE(Check(actors, "Louis De Funès\r\nJean Gabin\r\n"));
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(Slots(dsFilmEcran)[0], "Louis De Funès");
}

TEST_F(ActorsTest, AnUnknownActorStopsTheCheckWithItsName) {
    // Lines are handled in order and the third is refused. The two names before it stay in their
    // slots although the check fails, and "Arletty", which is known, is never reached.
    EXPECT_FALSE(Check(actors, "Jean Gabin\r\nMichel Simon\r\nPaul Inconnu\r\nArletty\r\n"));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Acteur Inconnu, Paul inconnu ...");
    EXPECT_EQ(boxes.Calls()[0].caption, kPlainTitle);
    const auto names = Slots(dsFilmEcran);
    EXPECT_EQ(names[0], "Jean Gabin");
    EXPECT_EQ(names[1], "Michel Simon");
    EXPECT_EQ(names[3], "") << "nothing after the refused line";
}

// A blank line (two Enter) must not empty the first slot: the film would lose its cast.
TEST_F(ActorsTest, BlankLinesArePassedOverAndNamesTrimmed) {
    // Four lines give two names. Slots are filled one after the other, so "Arletty" from the
    // fourth line lands in slot 1, not slot 3.
    EXPECT_TRUE(Check(actors, "\r\n  Jean Gabin \r\n\r\nArletty\r\n"));
    const auto names = Slots(dsFilmEcran);
    EXPECT_EQ(names[0], "Jean Gabin");
    EXPECT_EQ(names[1], "Arletty");
    EXPECT_EQ(names[2], "");
}

TEST_F(ActorsTest, AFormsOwnScreenRecordGetsTheNames) {
    FilmEcran own;
    // Ecran chooses the record the check writes to. The cast holds because SetUp opened this field
    // with the Acteurs maker.
    static_cast<TActeursEdit*>(TWindowsObject::FromHandle(actors))->Ecran = &own;
    EXPECT_TRUE(Check(actors, "Arletty\r\n"));
    EXPECT_EQ(Slots(own)[0], "Arletty");
    EXPECT_EQ(Slots(dsFilmEcran)[0], "") << "the shared record is left alone";
}

TEST_F(ActorsTest, TypingTakesLettersUpToNineteenOnALine) {
    // 4 letters, 2 for the line break and 19 more make 25, which puts the caret at the end of the
    // second line. The limit applies to that line, not to the whole text.
    Prepare(actors, "Jean\r\n" + std::string(19, 'a'), 25, 25);
    Type(actors, "b");
    EXPECT_EQ(Text(actors), "Jean\r\n" + std::string(19, 'a')) << "a letter on a full line";
    Type(actors, ",'-");
    EXPECT_EQ(Text(actors), "Jean\r\n" + std::string(19, 'a') + ",'-") << "punctuation always goes in";
    Prepare(actors, "Jean", 4, 4);
    // The hex escape stops at E9 because "x" is not a hex digit; a letter from a to f in its place
    // would be read as part of the escape.
    Type(actors, "7\xE9x");
    EXPECT_EQ(Text(actors), "Jeanx") << "neither a digit nor an accented letter";
}

// Accented letters reach the rules as CP1252 bytes, from the keyboard and from an input
// method: a rule that refuses them refuses them, one that takes them keeps them.
TEST_F(ValidatedFixture, TypedAccentsAreCp1252Bytes) {
    HWND title = 0;
    HWND actors = 0;
    HWND picture = 0;
    OpenFields([](TWindowsObject* f) {
        new TTitreEdit(f, 401, 36);
        new TActeursEdit(f, 413, 133);
        new PictInput(f, 100, "xxxx", 5);
    });
    ASSERT_TRUE(form);
    title = GetDlgItem(form->HWindow, 401);
    actors = GetDlgItem(form->HWindow, 413);
    picture = GetDlgItem(form->HWindow, 100);
    auto typeAccent = [this](HWND field, char16_t letter, Qt::Key key) {
        SetFocus(field);
        Key(field, key, QString(QChar(letter)));
    };
    // An input method delivers finished text without any key event, so it reaches the control by
    // another path than typeAccent and has to be tested separately.
    auto composeAccent = [this](HWND field, char16_t letter) {
        QInputMethodEvent event;
        event.setCommitString(QString(QChar(letter)));
        QCoreApplication::sendEvent(platform::user::ClientWidget(field), &event);
        Pump();
    };
    typeAccent(title, 0xE9, Qt::Key_Eacute);
    composeAccent(title, 0xE8);
    // One byte per letter: é is E9 and becomes C9, è is E8 and becomes C8. As UTF-8 the same text
    // would take four bytes.
    EXPECT_EQ(Text(title), "\xC9\xC8") << "é and è, upper-cased by the title's style";
    // No EM_SETMODIFY is sent here: real input marks the field as changed by itself, so the
    // title's rule runs and refuses the accents.
    EXPECT_FALSE(TWindowsObject::FromHandle(title)->CanClose());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "\xC9\xC8");

    typeAccent(actors, 0xE7, Qt::Key_Ccedilla);
    composeAccent(actors, 0xE0);
    // The actors field drops the letters as they arrive, by either path, whereas the title lets
    // them in and refuses them at the close check.
    EXPECT_EQ(Text(actors), "");

    typeAccent(picture, 0xF4, Qt::Key_Ocircumflex);
    composeAccent(picture, 0xE0);
    EXPECT_EQ(Text(picture), "\xF4\xE0");
}

// ---------------------------------------------------------------------------------------
// Drag query and F1

TEST_F(ValidatedFixture, LookupFieldsAnswerTheDragQueryWithTheirKind) {
    OpenFields([](TWindowsObject* f) {
        RefK7(f);
        Nom(f);
        Acteurs(f);
        Titre(f);
    });
    ASSERT_TRUE(form);
    // A message number of 0 is WM_NULL, and sending that would make the checks below meaningless.
    ASSERT_NE(TSystemManager::DMQueryReceive, 0u);
    // The title is the counterexample: it is not a lookup field, so the byte must keep the 0 it
    // starts with.
    for (const auto& [id, letter] : std::vector<std::pair<int, char>>{{411, 'K'}, {402, 'R'}, {413, 'A'}, {401, 0}}) {
        char answer = 0;
        // The answer comes back through the byte whose address travels in the LPARAM, not through
        // the return value.
        SendMessage(GetDlgItem(form->HWindow, id), TSystemManager::DMQueryReceive, 0,
                    reinterpret_cast<LPARAM>(&answer));
        EXPECT_EQ(answer, letter) << id;
        EXPECT_EQ(SendMessage(GetDlgItem(form->HWindow, id), TSystemManager::DMQueryReceive, 0, 0), 0)
            << id << ": a query without its byte goes on to the edit control";
    }
}

struct Command {
    int id;
    HWND control;
    WORD code;
};

// A form that keeps the commands its children send.
class CommandForm : public TBMDIDialog {
  public:
    explicit CommandForm(TWindowsObject* parent) : TBMDIDialog(parent, "T_FIELDS") {}
    void WMCommand(TMessage& msg) override {
        // The high word is the notification code. Edit controls send nonzero codes for events such
        // as gaining focus or a change of text, and keeping those would upset the count of one
        // command per key.
        if (msg.LP.Hi == 0) {
            got.push_back({LOWORD(msg.WParam), msg.LP.Lo, msg.LP.Hi});
        }
        // Recording only listens in; the base class still handles the command as it would in any
        // other form.
        TBMDIDialog::WMCommand(msg);
    }
    std::vector<Command> got;
};

TEST_F(ValidatedFixture, F1ReleasedAsksTheFormForAPickList) {
    auto* made = new CommandForm(frame());
    // The fields join the form before Open, so that their windows exist when GetDlgItem asks for
    // them.
    RefK7(made);
    Nom(made);
    Acteurs(made);
    CommandForm* f = Open(made);
    ASSERT_TRUE(f);
    struct Case {
        int field;
        int command;  // 0: none
    };
    // The cassette field is a lookup field as well, but F1 must send no command from it.
    for (const Case& c : {Case{402, CM_RECHERCHER_REALISATEUR}, Case{413, CM_RECHERCHER_ACTEUR}, Case{411, 0}}) {
        // Emptied on each round, so that a command from the previous field cannot be counted for
        // this one.
        f->got.clear();
        const HWND field = GetDlgItem(f->HWindow, c.field);
        SetFocus(field);
        Key(field, Qt::Key_F1);
        if (c.command == 0) {
            EXPECT_TRUE(f->got.empty()) << c.field;
            continue;
        }
        ASSERT_EQ(f->got.size(), 1u) << c.field;
        EXPECT_EQ(f->got[0].id, c.command);
        // The command names the field it came from, which tells the form where the request was
        // made.
        EXPECT_EQ(f->got[0].control, field);
        EXPECT_TRUE(Alive(f->HWindow));
    }
}

}  // namespace
