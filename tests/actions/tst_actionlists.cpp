// The lists of the action editor: the switch, motor and decentral function
// lists with their codes, the pair rule of old motor drives, and the
// entries, marks and filter of the module list.

#include "actions/functionlists.h"
#include "actions/targets.h"
#include "core/projectreset.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::actions;

namespace {

// Reduces a list to its texts in their order, so that one QCOMPARE covers size, order and content.
QStringList textsOf(const FunctionList &list)
{
    QStringList texts;
    for (const FunctionEntry &e : list)
        texts << e.text;
    return texts;
}

// The counterpart for the codes. Texts and codes are compared separately, so a right text with a
// wrong code still fails.
QList<int> codesOf(const FunctionList &list)
{
    QList<int> codes;
    for (const FunctionEntry &e : list)
        codes << e.code;
    return codes;
}

}  // namespace

// Checks the list builders of the action editor mostly by tables: a row gives the source word, the
// drive or the technology, and the expected texts and codes. The builders return plain values, so
// no window is needed. The tests of the pair rule and the module lists also write to a WorkingCopy
// of their own, because there the result depends on stored codes.
class TestActionLists : public QObject {
    Q_OBJECT
private slots:
    void init();
    void switchLists_data();
    void switchLists();
    void pairRule_data();
    void pairRule();
    void quickButtons_data();
    void quickButtons();
    void regBlindLists_data();
    void regBlindLists();
    void decentralTexts_data();
    void decentralTexts();
    void decentralLists_data();
    void decentralLists();
    void sliderPercent_data();
    void sliderPercent();
    void emptyNames_data();
    void emptyNames();
    void tabCaptions_data();
    void tabCaptions();
    void regListFilterAndMarks();
    void timerListTexts();
    void pushButtonActuators();

private:
    // Made anew by init() for each table row, so template types, locations and addresses set by
    // one test do not reach the next.
    std::unique_ptr<ProjectData> m_data;
};

void TestActionLists::init()
{
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
}

void TestActionLists::switchLists_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("templateType");
    QTest::addColumn<QStringList>("texts");
    // The position in this list is the stored code, so 0 is no function, 1 off, 2 on and 6 stop. A
    // text put in the middle would shift the codes behind it.
    const QStringList even{"-", "Aus", "Ein", "Impuls", "Um (Schrittschaltung)", "Auf/Stop", "Stop"};
    QStringList odd = even;
    // Code 5 depends on the row: it moves up on an even row and down on an odd one. The pair rule
    // and the blind buttons rest on this.
    odd[5] = "Ab/Stop";
    // Only push buttons get the eighth entry, code 7.
    QTest::newRow("key, even row") << "tasten" << 0 << 0 << "0" << (QStringList(even) << "Thermo (alte Thermostaten)");
    QTest::newRow("key, odd row") << "tasten" << 0 << 7 << "0" << (QStringList(odd) << "Thermo (alte Thermostaten)");
    QTest::newRow("clock") << "uhr" << 0 << 2 << "0" << even;
    QTest::newRow("camera, odd") << "webcam" << 0 << 3 << "0" << odd;
    QStringList unsupported = even;
    // The entry for code 4 is renamed and not removed, so codes 5 and 6 keep their places.
    unsupported[4] = "Um NICHT UNTERSTÜZT";
    // Seven source numbers belong to one function module, so 2 * 7 + 3 = 17 is still module 2,
    // whose type the test sets.
    QTest::newRow("function module type 5") << "template" << 2 * 7 + 3 << 0 << "5" << unsupported;
    QTest::newRow("function module type 3") << "template" << 2 * 7 << 0 << "3" << unsupported;
    QTest::newRow("function module type 8") << "template" << 2 * 7 << 0 << "8" << unsupported;
    QTest::newRow("function module type 2") << "template" << 2 * 7 << 0 << "2" << even;
    QTest::newRow("function module type 9") << "template" << 2 * 7 << 0 << "9" << even;
    // A type that cannot be read as a number gets the normal list, not the one with the
    // unsupported entry.
    QTest::newRow("function module type not a number") << "template" << 2 * 7 << 0 << "x5" << even;
    // Thermostat sources offer a single function whose name depends on the source number: 10 gives
    // the valve text and 11 the alarm text.
    QTest::newRow("thermo valve") << "thermo" << 10 << 3 << "0" << QStringList{"-", "Thermo"};
    QTest::newRow("thermo alarm") << "thermo" << 11 << 2 << "0" << QStringList{"-", "Alarm"};
}

void TestActionLists::switchLists()
{
    QFETCH(QString, word);
    QFETCH(int, source);
    QFETCH(int, row);
    QFETCH(QString, templateType);
    QFETCH(QStringList, texts);
    // Set for every row, but only sources of the kind "template" are expected to react to it.
    m_data->array_TemplateType[2] = templateType;
    const FunctionList list =
        switchFunctionList(sourceKindOf(word), source, row, templateTypeOfSource(*m_data, source));
    QCOMPARE(textsOf(list), texts);
    // Confirms that code and position agree, which the texts alone would not show.
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(list[i].code, i);
}

// The pair rule on rows 2k and 2k + 1 of module 3.
void TestActionLists::pairRule_data()
{
    // The first three columns are the chosen row, the chosen code and the code already on the
    // other output of the pair. The others are the state, tick and message expected after the
    // choice.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("partnerBefore");
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("partnerAfter");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("message");
    const QString both = "Bei Storen nicht möglich: es dürfen nie beide Ausgänge gleichzeitig eingeschaltet sein.";
    const QString other = "Desaktiviert den anderen Ausgang, damit nicht beide Ausgänge gleichzeitig eingeschaltet sind.";
    // Choosing on while the partner drives a motor is refused: the own code ends at 0, the partner
    // keeps 5, and the message explains why.
    QTest::newRow("on beside down") << 2 << 2 << 5 << 0 << 5 << false << both;
    // A motor code wins over the partner: its code 1 is cleared to 0 and the user is told. In the
    // next row the partner is already 0, so there is no message.
    QTest::newRow("up beside off") << 0 << 5 << 1 << 5 << 0 << false << other;
    QTest::newRow("up beside nothing") << 0 << 5 << 0 << 5 << 0 << false << QString();
    // Stop applies to the whole drive, so the partner gets code 6 too and its tick box has to
    // follow.
    QTest::newRow("stop sets the other stop") << 5 << 6 << 0 << 6 << 6 << true << QString();
    // Off beside a moving output is allowed, as is on beside stop in the next row, so neither
    // changes the partner.
    QTest::newRow("off beside down") << 0 << 1 << 5 << 1 << 5 << false << QString();
    QTest::newRow("on beside stop") << 6 << 2 << 6 << 2 << 6 << false << QString();
    // Code 5 on both rows would mean up and down together, so the output chosen last keeps it and
    // the other is cleared.
    QTest::newRow("down beside down") << 7 << 5 << 5 << 5 << 0 << false << other;
}

void TestActionLists::pairRule()
{
    QFETCH(int, row);
    QFETCH(int, code);
    QFETCH(int, partnerBefore);
    QFETCH(int, own);
    QFETCH(int, partnerAfter);
    QFETCH(bool, tick);
    QFETCH(QString, message);
    WorkingCopy copy;
    const int output = 3 * 8 + row;
    // Flipping the lowest bit finds the other output of the pair in both directions: row 2 gives
    // 3, row 5 gives 4 and row 7 gives 6.
    const int partner = 3 * 8 + (row ^ 1);
    copy.reg(partner, 0).value = std::int16_t(partnerBefore);
    // A position in plane 1 of the partner, set to show that the rule changes the code in plane 0
    // and leaves the rest alone.
    copy.reg(partner, 1).value = 400;
    const SwitchChoice choice = chooseSwitchFunction(copy, 3, row, code);
    QCOMPARE(int(copy.reg(output, 0).value), own);
    QCOMPARE(int(copy.reg(partner, 0).value), partnerAfter);
    QCOMPARE(int(copy.reg(partner, 1).value), 400);
    QCOMPARE(choice.tickPartner, tick);
    QCOMPARE(choice.message, message);
}

void TestActionLists::quickButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<bool>("clearFirst");
    // The eight codes belong to the eight outputs of one module, in row order. The clearFirst flag
    // is expected for the buttons that set code 2 or 5, the codes that the pair rule restricts.
    QTest::newRow("neutral") << int(QuickButton::AllNeutral) << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << false;
    QTest::newRow("off") << int(QuickButton::AllOff) << QList<int>{1, 1, 1, 1, 1, 1, 1, 1} << false;
    QTest::newRow("on") << int(QuickButton::AllOn) << QList<int>{2, 2, 2, 2, 2, 2, 2, 2} << true;
    // Code 5 means up on even rows only, so the odd rows get 0. Blinds down is the mirror image,
    // and no pair ever has 5 on both outputs.
    QTest::newRow("blinds up") << int(QuickButton::BlindsUp) << QList<int>{5, 0, 5, 0, 5, 0, 5, 0} << true;
    QTest::newRow("blinds down") << int(QuickButton::BlindsDown) << QList<int>{0, 5, 0, 5, 0, 5, 0, 5} << true;
    QTest::newRow("blinds stop") << int(QuickButton::BlindsStop) << QList<int>{6, 6, 6, 6, 6, 6, 6, 6} << false;
}

void TestActionLists::quickButtons()
{
    QFETCH(int, button);
    QFETCH(QList<int>, codes);
    QFETCH(bool, clearFirst);
    const QuickResult result = quickButtonCodes(QuickButton(button));
    // The codes are copied into a QList so that they can be compared with the column type of the
    // table.
    QCOMPARE(QList<int>(result.codes.begin(), result.codes.end()), codes);
    QCOMPARE(result.clearFirst, clearFirst);
}

void TestActionLists::regBlindLists_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("drive");
    QTest::addColumn<int>("keyFunction");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("codes");
    // These two entries, codes 15 and 16, are expected only for drives 0 and 1, which have slats.
    const QStringList slats{"Lamellen anfahren", "Position + Lamellen anfahren"};
    // For push buttons the key function sets the texts of codes 12 and 13: 2 gives press texts, 1
    // plain stop texts and 0 texts with tilting on a slat drive.
    QTest::newRow("key, slat drive, function 2")
        << "tasten" << 0 << 2
        << (QStringList{"-", "Stop", "Drücken = auf", "Drücken = ab", "Position anfahren"} + slats)
        << QList<int>{0, 11, 12, 13, 14, 15, 16};
    QTest::newRow("key, shutter, function 1")
        << "tasten" << 10 << 1 << QStringList{"-", "Stop", "Schliessen/Stop", "Öffnen/Stop", "Position anfahren"}
        << QList<int>{0, 11, 12, 13, 14};
    QTest::newRow("key, slat 45, function 0")
        << "tasten" << 1 << 0
        << (QStringList{"-", "Stop", "Auf/Stop + Wippen", "Ab/Stop + Wippen", "Position anfahren"} + slats)
        << QList<int>{0, 11, 12, 13, 14, 15, 16};
    // Key function 3 leaves out codes 12 and 13. The remaining entries keep their codes, so a code
    // cannot be derived from its position here.
    QTest::newRow("key, function 3") << "tasten" << 0 << 3 << (QStringList{"-", "Stop", "Position anfahren"} + slats)
                                     << QList<int>{0, 11, 14, 15, 16};
    QTest::newRow("key, roller, function 3") << "tasten" << 2 << 3 << QStringList{"-", "Stop", "Position anfahren"}
                                             << QList<int>{0, 11, 14};
    QTest::newRow("clock, window")
        << "uhr" << 6 << 0 << QStringList{"-", "Stop", "Schliessen bis Endlage", "Öffnen bis Endlage", "Position anfahren"}
        << QList<int>{0, 11, 12, 13, 14};
    // Logic and function modules offer both kinds of movement: 17 and 18 stop on a second command,
    // 12 and 13 run to the end. The order is that of display, not of the numbers.
    QTest::newRow("logic, roller")
        << "logic" << 2 << 0
        << QStringList{"-", "Stop", "Auf/Stop", "Ab/Stop", "Auf bis Endlage", "Ab bis Endlage", "Position anfahren"}
        << QList<int>{0, 11, 17, 18, 12, 13, 14};
    QTest::newRow("function module, pool cover")
        << "template" << 11 << 0
        << QStringList{"-",       "Stop", "Schliessen/Stop", "Öffnen/Stop", "Schliessen bis Endlage",
                       "Öffnen bis Endlage", "Position anfahren"}
        << QList<int>{0, 11, 17, 18, 12, 13, 14};
    // Key function 2 is passed as well, but the texts stay those of a run to the end position: it
    // counts for push buttons only.
    QTest::newRow("weather, slat drive")
        << "wetter" << 0 << 2
        << (QStringList{"-", "Stop", "Auf bis Endlage", "Ab bis Endlage", "Position anfahren"} + slats)
        << QList<int>{0, 11, 12, 13, 14, 15, 16};
    // An empty list, without even the "-" entry, is the answer for a thermostat and for a drive
    // type outside the known ones.
    QTest::newRow("thermostat: no list") << "thermo" << 0 << 0 << QStringList{} << QList<int>{};
    QTest::newRow("drive type 12: no list") << "uhr" << 12 << 0 << QStringList{} << QList<int>{};
    QTest::newRow("drive type unreadable: no list") << "uhr" << -1 << 0 << QStringList{} << QList<int>{};
}

void TestActionLists::regBlindLists()
{
    QFETCH(QString, word);
    QFETCH(int, drive);
    QFETCH(int, keyFunction);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, codes);
    const FunctionList list = regBlindFunctionList(sourceKindOf(word), drive, keyFunction);
    QCOMPARE(textsOf(list), texts);
    QCOMPARE(codesOf(list), codes);
}

void TestActionLists::decentralTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("drive");
    QTest::addColumn<int>("keyFunction");
    QTest::addColumn<QString>("text");
    QTest::newRow("12 shutter press") << 12 << 11 << 2 << "Drücken = Schliessen";
    QTest::newRow("13 awning") << 13 << 3 << 0 << "Ab/Stop";
    // An unknown key function gives the plain text that function 0 gives for the awning above.
    QTest::newRow("13 key function 7") << 13 << 4 << 7 << "Ab/Stop";
    // A drive outside the known types falls back to the tilting text, whatever the key function.
    // The list builder differs: it returns no entries for such a drive.
    QTest::newRow("12 drive 12") << 12 << 12 << 0 << "Auf/Stop + Wippen";
    QTest::newRow("12 drive -1") << 12 << -1 << 2 << "Auf/Stop + Wippen";
    // An id without a text gives "-", the same as no function.
    QTest::newRow("unknown id") << 5 << 0 << 0 << "-";
    QTest::newRow("19 any drive") << 19 << 9 << 2 << "Auf bis Endlage";
    QTest::newRow("13 window") << 13 << 6 << 1 << "Öffnen/Stop";
}

void TestActionLists::decentralTexts()
{
    QFETCH(int, id);
    QFETCH(int, drive);
    QFETCH(int, keyFunction);
    QFETCH(QString, text);
    QCOMPARE(GetDecentralFunctionText(id, drive, keyFunction), text);
}

void TestActionLists::decentralLists_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("technology");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("drive");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("firstText");
    // Decentral lists have no entry for code 0, because an unticked row stands for it. They start
    // at 1 for a switch and at 11 for a motor.
    QTest::newRow("S/M channel 0") << "uhr" << 42 << 0 << 0 << QList<int>{1, 2, 3, 4} << "Aus";
    // The same S/M actuator gives a motor list on channel 1. Drive 2 has no slats, so codes 15 and
    // 16 are missing.
    QTest::newRow("S/M channel 1") << "uhr" << 42 << 1 << 2 << QList<int>{11, 17, 18, 12, 13, 14} << "Stop";
    QTest::newRow("S/S channel 1") << "tasten" << 40 << 1 << 0 << QList<int>{1, 2, 3, 4} << "Aus";
    QTest::newRow("M/M channel 0, key, slats") << "tasten" << 41 << 0 << 1 << QList<int>{11, 12, 13, 14, 15, 16}
                                               << "Stop";
    // An unknown technology has no channel kind and so an empty list; the empty text is what the
    // test puts in for a missing first entry.
    QTest::newRow("other technology") << "tasten" << 39 << 0 << 0 << QList<int>{} << "";
    QTest::newRow("thermo switch") << "thermo" << 40 << 0 << 0 << QList<int>{1} << "Thermo";
    // Unlike the REG lists, which are empty for a thermostat, a decentral motor offers the full
    // list here.
    QTest::newRow("thermo motor, slats") << "thermo" << 41 << 1 << 0 << QList<int>{11, 17, 18, 12, 13, 14, 15, 16}
                                         << "Stop";
}

void TestActionLists::decentralLists()
{
    QFETCH(QString, word);
    QFETCH(int, technology);
    QFETCH(int, channel);
    QFETCH(int, drive);
    QFETCH(QList<int>, codes);
    QFETCH(QString, firstText);
    const FunctionList list =
        decentralFunctionList(sourceKindOf(word), GetDecentralChannelKind(technology, channel), drive, 0);
    QCOMPARE(codesOf(list), codes);
    // Calling first() on an empty QList is not allowed, so the empty case is replaced before the
    // comparison.
    QCOMPARE(list.isEmpty() ? QString() : list.first().text, firstText);
}

void TestActionLists::sliderPercent_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("percent");
    // Stored values are tenths of a percent and a half goes to the even number: 44.5 gives 44,
    // 45.5 gives 46 and 0.5 gives 0. Rounding halves up would give 45, 46 and 1.
    QTest::newRow("445 to even 44") << 445 << 44;
    QTest::newRow("455 to even 46") << 455 << 46;
    QTest::newRow("446") << 446 << 45;
    QTest::newRow("1000") << 1000 << 100;
    QTest::newRow("5 to 0") << 5 << 0;
}

void TestActionLists::sliderPercent()
{
    QFETCH(int, stored);
    QFETCH(int, percent);
    QCOMPARE(sliderFromStored(stored), percent);
}

void TestActionLists::emptyNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("empty");
    QTest::newRow("empty") << "" << true;
    // Exactly three blanks count as no name, while four are a name, so trimming the text before
    // the test would change the result.
    QTest::newRow("three blanks") << "   " << true;
    QTest::newRow("four blanks") << "    " << false;
    // The input prompt itself, left unchanged in the field, also counts as empty.
    QTest::newRow("prompt") << "Bitte Text eingeben" << true;
    QTest::newRow("name") << "Küche" << false;
}

void TestActionLists::emptyNames()
{
    QFETCH(QString, name);
    QFETCH(bool, empty);
    QCOMPARE(isEmptyName(name), empty);
}

void TestActionLists::tabCaptions_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("captions");
    // The order must match tabOrder, because the indexes given to bracket() below are positions in
    // this list.
    const QStringList plain{"Schaltaktoren REG O", "Schaltaktoren DEZ O", "Dimmaktoren REG D", "Timer T",
                            "Funktionsmodule F",   "Audiogeräte A",       "Schaltuhrauswahl U"};
    // Works on a copy of the plain captions, so brackets from one row do not pile up in the next.
    auto bracket = [&](QList<int> tabs) {
        QStringList c = plain;
        for (int t : tabs)
            c[t] = "[" + c[t] + "]";
        return c;
    };
    QTest::newRow("tasten") << "tasten" << plain;
    QTest::newRow("uhr") << "uhr" << bracket({6});
    QTest::newRow("webcam") << "webcam" << bracket({6});
    QTest::newRow("timer") << "timer" << bracket({3});
    QTest::newRow("template") << "template" << bracket({4});
    // A thermostat keeps only the two switch actuator tabs without brackets.
    QTest::newRow("thermo") << "thermo" << bracket({2, 3, 4, 5, 6});
    QTest::newRow("unknown") << "TASTEN" << plain;
}

void TestActionLists::tabCaptions()
{
    QFETCH(QString, word);
    QFETCH(QStringList, captions);
    QStringList got;
    for (Family f : tabOrder)
        got << tabCaption(f, sourceKindOf(word));
    QCOMPARE(got, captions);
}

void TestActionLists::regListFilterAndMarks()
{
    m_data->MsaFeedbackModule = 5;
    m_data->array_SwitchModuleLocation[12] = "Keller";
    m_data->array_SwitchModuleTechnology[12] = "05Antrieb 4 x 230 VAC Mk2";
    WorkingCopy copy;
    // The filter is on but no module is linked. Instead of an empty list, the builder returns all
    // 64 modules and asks the caller to untick the filter.
    TargetList list = buildTargetList(*m_data, copy, Family::RegSwitch, true);
    QVERIFY(list.untickFilter);
    QCOMPARE(list.entries.size(), 64);
    QCOMPARE(list.entries[12].key, QStringLiteral("Z 12"));
    QCOMPARE(list.entries[12].sub1, QStringLiteral("Keller"));
    QCOMPARE(list.entries[12].sub2, QStringLiteral("Antrieb 4 x 230 VAC Mk2"));
    QCOMPARE(int(list.entries[5].mark), int(EntryMark::MsaFeedback));

    copy.reg(5 * 8, 0).value = 1;
    // Register 12 * 8 + 7 = 103 is the last output of module 12, so the search for a code has to
    // cover all eight outputs.
    copy.reg(12 * 8 + 7, 0).value = 2;
    copy.reg(64 * 8, 0).value = 2;  // a bus coupler is never in this list
    list = buildTargetList(*m_data, copy, Family::RegSwitch, true);
    QVERIFY(!list.untickFilter);
    QCOMPARE(list.entries.size(), 2);
    QCOMPARE(list.entries[0].text, QStringLiteral("05"));
    // Module 5 now has a code of its own, but the feedback mark takes precedence over Linked.
    QCOMPARE(int(list.entries[0].mark), int(EntryMark::MsaFeedback));
    QCOMPARE(int(list.entries[1].mark), int(EntryMark::Linked));
    list = buildTargetList(*m_data, copy, Family::RegSwitch, false);
    QCOMPARE(list.entries.size(), 64);
    QCOMPARE(int(list.entries[0].mark), int(EntryMark::Unlinked));

    // With -1 no module is reserved, so no entry may carry the mark.
    m_data->MsaFeedbackModule = -1;
    list = buildTargetList(*m_data, copy, Family::RegSwitch, false);
    for (const TargetEntry &e : list.entries)
        QVERIFY(e.mark != EntryMark::MsaFeedback);
    QCOMPARE(msaLockText(5), QStringLiteral("Der TERAVIN Switch mit der Adresse 5 ist für Rückmeldung MSA besetzt"));
}

void TestActionLists::timerListTexts()
{
    WorkingCopy copy;
    // Code 3 gives both the function text and the Linked mark; timer 4 is left alone and shows
    // "-".
    copy.TimerRowEdit[3] = 3;
    copy.TimerTextEdit[3] = "Treppe";
    const TargetList list = buildTargetList(*m_data, copy, Family::Timer, false);
    QCOMPARE(list.entries.size(), 64);
    QCOMPARE(list.entries[3].sub1, QStringLiteral("Treppe"));
    QCOMPARE(list.entries[3].sub2, QStringLiteral("Start <-> Reset (Ökoswitch)"));
    QCOMPARE(int(list.entries[3].mark), int(EntryMark::Linked));
    QCOMPARE(list.entries[4].sub2, QStringLiteral("-"));
    QCOMPARE(int(list.entries[4].mark), int(EntryMark::Unlinked));
}

void TestActionLists::pushButtonActuators()
{
    // Fills one push-button slot. The slot index and the address are independent: the lists below
    // go by address.
    auto slot = [&](int index, int generation, const QString &address) {
        m_data->array_KeyGeneration[index] = std::int16_t(generation);
        m_data->array_TasterAdresse[index] = address;
    };
    slot(0, 3, "7");
    slot(17, 3, "7");      // the same address in a second slot: listed once
    slot(18, 3, "");       // no address
    slot(19, 3, "abc");    // not a number
    slot(20, 3, "300");    // outside the addresses
    slot(21, 2, "9");      // not an actuator
    // A high slot index, to show that the search does not stop early.
    slot(4095, 3, "200");
    // The technology is indexed by address 7, not by slot 0 or 17, where that address is stored.
    m_data->array_DezModuleTechnology[7] = "42Schaltaktor DEZ S/M";
    // The parentheses around the list keep the macro from taking its comma as an argument
    // separator.
    QCOMPARE(pushButtonActuatorAddresses(*m_data), (QList<int>{7, 200}));
    WorkingCopy copy;
    TargetList list = buildTargetList(*m_data, copy, Family::Dez, false);
    QCOMPARE(list.entries.size(), 2);
    QCOMPARE(list.entries[0].key, QStringLiteral("i007"));
    QCOMPARE(list.entries[0].text, QStringLiteral("007"));
    QCOMPARE(list.entries[0].sub2, QStringLiteral("Schaltaktor DEZ S/M"));
    // Output 200 * 2 + 1 = 401 is the second row of address 200, so a code there is enough to pass
    // the filter below.
    copy.dez(200 * 2 + 1, 0).value = 11;
    list = buildTargetList(*m_data, copy, Family::Dez, true);
    QCOMPARE(list.entries.size(), 1);
    QCOMPARE(list.entries[0].key, QStringLiteral("i200"));
    QVERIFY(!list.untickFilter);
}

// A main function of its own: each of these test files builds a separate program.
QTEST_GUILESS_MAIN(TestActionLists)
#include "tst_actionlists.moc"
