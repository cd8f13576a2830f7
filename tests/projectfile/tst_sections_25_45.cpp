// Project file sections 25 to 45: the lines of a reset project, the round
// trip of every table, the rows that exist only under a condition, and the
// reader on hand-written lines (camera lifetime, the short DEZ motor line,
// receiver flags, damaged lines).
//
// Sections 25 to 45 read after sections 1 to 24 and take the combinations
// and slot types from section 7, so every file text here starts with those
// sections as the project file's writer gives them for a chosen model.

#include "core/errors.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "projectfile/frame.h"
#include "projectfile/sections.h"

#include <QMap>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace qov;
using namespace qov::projectfile;

namespace {

// Both bounds are inclusive. The key kLast + 1 is used as well: written() files any lines beyond
// section 45 under it, so it must not become a real section number without changing that function.
constexpr int kFirst = 25;
constexpr int kLast = 45;

using Model = std::unique_ptr<ProjectData>;

// Each call gives a separate model in its reset state. Tests therefore never share tables, and a
// second call serves as the untouched reference to compare against.
Model resetModel()
{
    auto pd = std::make_unique<ProjectData>();
    ResetProjectData(*pd);
    return pd;
}

// ---- list lines by hand

QStringList repeat(int n, const QStringList &row)
{
    // The result has n times row.size() items, not n. For example repeat(16, {z, z, e}) gives 48
    // items, which is one receiver line of section 33. Item counts in the tests below are worked
    // out this way.
    QStringList out;
    for (int i = 0; i < n; ++i)
        out += row;
    return out;
}

// A list line: every item followed by CR.
QString items(const QStringList &list)
{
    // The CR ends an item and does not separate two, so an empty list and a list with one empty
    // item differ: the first gives an empty line, the second a single CR. 128 free thermostats are
    // thus 128 bare CRs.
    QString s;
    for (const QString &item : list) {
        s += item;
        s += u'\r';
    }
    return s;
}

QStringList itemsOf(const QString &line)
{
    // The inverse of items(): "a\rb\r" splits into "a", "b" and an empty rest, and the rest is
    // dropped. An empty line splits into just that rest and so gives an empty list. Text without a
    // closing CR would lose its last item here.
    QStringList list = line.split(u'\r');
    list.removeLast();  // the text after the last CR
    return list;
}

// Sections 25 to 45 as lines: per section its title line, then its value
// and list lines.
using Sections = QMap<int, QStringList>;

// Section 33 has a line for the slots and a line for the receivers. Section 34 has ten single
// texts, the title and nine spares, and then the line with the elements. written() cuts the text
// by these counts, so a wrong one shifts each section after it.
int linesAfterTitle(int section) { return section == 33 ? 2 : section == 34 ? 11 : 1; }

// QMap iterates in ascending key order, so the sections come out by number whatever the order they
// were inserted in. A section removed from the map is missing from the text altogether, title
// included, which damagedLines() uses to end the file early.
QString join(const Sections &sections)
{
    QString text;
    for (const QStringList &lines : sections)
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
    return text;
}

// Sections 1 to 24 for the model: the combinations and slot types that the
// conditional rows depend on.
QString sectionsBefore(const ProjectData &pd)
{
    // Only this model's state decides which conditional rows the reader will expect later, because
    // sections 25 to 45 take the combinations and slot types from the text produced here.
    ProjectFileWriter w(false);
    writeSections01to24(w, pd);
    return w.takeText();
}

// What the writer gives for sections 25 to 45, split into sections.
Sections written(const ProjectData &pd)
{
    ProjectFileWriter w(false);
    writeSections01to24(w, pd);
    // Both groups go into one writer, and the length after section 24 marks where the lines of
    // interest begin. Everything before that offset is cut away by mid().
    const qsizetype start = w.text().size();
    writeSections25to45(w, pd);
    // A list line ends in its last item's CR followed by the line's own CR LF. Splitting "a\r\r\n"
    // at CR LF leaves "a\r", so the item's CR survives and itemsOf() works on the result.
    QStringList lines = w.text().mid(start).split(QStringLiteral("\r\n"));
    // The text ends with a line end, which leaves one empty string after the split. Only that one
    // goes; an empty line in front of it is a real value and has to stay for the counts below.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    Sections out;
    // Each round takes the title and its lines from the front and keeps the remainder, so section
    // 34 uses up 12 lines. mid() returns fewer lines when the text runs out, and a short section
    // then shows up as a size difference in the test.
    for (int n = kFirst; n <= kLast; ++n) {
        const int count = 1 + linesAfterTitle(n);
        out[n] = lines.mid(0, count);
        lines = lines.mid(count);
    }
    out[kLast + 1] = lines;  // anything the writer put down beyond section 45
    return out;
}

// Reads sections 1 to 45 of a file text into the model.
void readText(ProjectData &pd, const QString &text)
{
    // One reader runs through both groups in file order, because the later sections depend on what
    // the earlier ones put into the model. A QovError from either call passes through to the
    // caller, with the model possibly filled in part.
    ProjectFileReader r(text, false);
    readSections01to24(r, pd);
    readSections25to45(r, pd);
}

// Sections 1 to 24 from `before`, then the given lines of sections 25 to 45.
void readLines(ProjectData &pd, const ProjectData &before, const Sections &sections)
{
    // The model that supplies sections 1 to 24 is separate from the one being read into. A test
    // can so declare a combination in use through `before` and still start the target from plain
    // reset values.
    readText(pd, sectionsBefore(before) + join(sections));
}

// Turns a thrown QovError into its number so that data rows can state it, with 0 for no error.
// Exceptions of other types are not caught and end the test as unexpected.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const QovError &e) {
        return e.number();
    }
    return 0;
}

// One motor row in the order of motorColumnsDez(): dezMotorShortForm() compares item k of this
// list with column k, so the order matters as much as the texts.
const QStringList kMotorDefaults = {
    QStringLiteral("00Lamellenstore 90°/0°"), QStringLiteral("02m00s.000"), QStringLiteral("00m02s.000"),
    QStringLiteral("6"), QStringLiteral("00m00s.300"), QStringLiteral("00m00s.300"), QStringLiteral("00m00s.300"),
    QStringLiteral("00m00s.500"), QStringLiteral("00m00s.100"), QStringLiteral("00m00s.100"),
    QStringLiteral("00m02s.000"), QStringLiteral("0"), QStringLiteral("1000"), QStringLiteral("00"),
    QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("0"),
    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
};

// The lines of a reset project, written down by hand.
Sections resetSections()
{
    const QString z = QStringLiteral("0");
    const QString e;
    Sections s;
    // Puts the title line in front, so index 0 of every section is its title and values start at
    // index 1. The tests rely on this when they replace lines[n][1], or lines[33][2] for the
    // receivers.
    auto add = [&](int n, const QStringList &lines) { s[n] = QStringList{sectionTitleLine(n)} + lines; };
    add(25, {items(repeat(256, {z}))});
    add(26, {items(repeat(1024, {QStringLiteral("1856")}))});
    add(27, {e});
    add(28, {e});
    // Six individual colours and six equal ones make up the 12 palette entries.
    add(29, {items(QStringList{QStringLiteral("204"), QStringLiteral("50176"), QStringLiteral("16711680"),
                               QStringLiteral("16777215"), QStringLiteral("56575"), QStringLiteral("16711858")}
                   + repeat(6, {QStringLiteral("16711680")}))});
    add(30, {e});
    add(31, {items(repeat(64, {e}))});
    add(32, {items(repeat(256, {e}))});
    // The first line is empty because a reset project has no combination in use and therefore no
    // slot rows. The 16 receivers are written regardless, each with two flags and a name.
    add(33, {e, items(repeat(16, {z, z, e}))});
    // Ten empty texts come first, then 1024 elements of 22 items each, 22528 in all. The damaged
    // case for section 34 leaves out exactly one of them.
    add(34, repeat(10, {e})
                + QStringList{items(repeat(1024, {z, z, z, z, z, z, z, e, z, z, e, QStringLiteral("1856"), z, e,
                                                  QStringLiteral("OK"), QStringLiteral("Abbrechen"), e,
                                                  QStringLiteral("OK"), QStringLiteral("Abbrechen"), z, e, e}))});
    add(35, {items(repeat(4, repeat(8, {e}) + repeat(6, {z})))});
    // Eight cameras of eight items. The lifetime is the last item of a row, and its reset value
    // 120 is also what the reader puts in place of a lifetime out of range.
    add(36, {items(repeat(8, {z, QStringLiteral("---"), z, QStringLiteral("192.168.000.000"), QStringLiteral("80"),
                              QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("120")}))});
    add(37, {items(repeat(32, {z, e, z, z, z, z, QStringLiteral("00000100"), QStringLiteral("nicht warten"),
                               QStringLiteral("nicht warten"), QStringLiteral("nicht wiederholen"),
                               QStringLiteral("nicht wiederholen")}))});
    add(38, {items(repeat(64, {z, e, z, z, z, z, z, z, QStringLiteral("3"), z, e, e}))});
    // A row has 35 items: name, volume step, 28 attributes and five reserves. The reserve texts
    // are fixed and not empty, even in a reset project.
    add(39, {items(repeat(32, QStringList{e, QStringLiteral("5")} + repeat(28, {e})
                                  + QStringList{QStringLiteral("Reserve_1"), QStringLiteral("Reserve_2"),
                                                QStringLiteral("Reserve_3"), QStringLiteral("Reserve_4"),
                                                QStringLiteral("Reserve_5")}))});
    add(40, {items(repeat(512, {e, QStringLiteral("-2147483643"), QStringLiteral("-"), z}))});
    add(41, {items(repeat(512, {z}))});
    add(42, {items(repeat(512, kMotorDefaults))});
    add(43, {items(repeat(256, {e, QStringLiteral("40Schaltaktor DEZ S/S")}))});
    add(44, {items(repeat(128, {e}))});
    add(45, {items(repeat(128, {e}))});
    return s;
}

// ---- comparing tables

template <class Table>
bool sameTable(const Table &a, const Table &b)
{
    // Only the end of the first table is checked. That is enough because both arguments have the
    // same type and FixedTable carries its size in the type.
    return std::equal(a.begin(), a.end(), b.begin());
}

// Names of the tables that differ between the two models.
template <class... Tables>
QStringList differingTables(const ProjectData &a, const ProjectData &b, Tables ProjectData::*...tables)
{
    // The fold visits the member pointers from left to right, so the names come out in the order
    // of the arguments. Tests that compare with a list of names depend on that order.
    QStringList out;
    ((sameTable(a.*tables, b.*tables) ? void() : out.append(QLatin1String((a.*tables).name()))), ...);
    return out;
}

// ---- a model with a value in every table of these sections

QString text(const char *column, int i) { return QStringLiteral(" %1 ä%2 ").arg(QLatin1String(column)).arg(i); }
// The remainder lies in 0 to 65535, and taking off 32768 moves it onto the full signed 16-bit
// range. Seed 1 with index 0 gives 7919 - 32768 = -24849. A different seed per table makes values
// that land in the wrong table show up.
std::int16_t word(int seed, int i) { return std::int16_t((seed * 7919 + i * 31) % 65536 - 32768); }
// The arithmetic is unsigned, so overflow wraps modulo 2^32 by definition. The values spread over
// all 32 bits and not just the lower 24 that hold an RGB colour.
Colour colour(int seed, int i) { return Colour(std::uint32_t(seed) * 2654435761u + std::uint32_t(i) * 40503u); }

// N is deduced from the table, so the same call fills 8 cameras or 512 outputs without a size to
// keep in step. The column name in each text makes mixed-up columns visible, the index mixed-up
// rows.
template <int N>
void fillTexts(FixedTable<QString, N> &t, const char *column)
{
    for (int i = 0; i < N; ++i)
        t[i] = text(column, i);
}

// Combinations in use: 0 (slots of every generation, slot 15 empty), 7
// (all of generation 2) and 255 (all slots empty).
const int kUsedCombinations[] = {0, 7, 255};

// Sets only values that the file can carry, so that a later comparison expects no differences. A
// value placed where no row is written, such as an RGB text of a slot with generation 0, would
// make the round trip fail although writer and reader agree.
void fillEveryTable(ProjectData &pd)
{
    for (int c : kUsedCombinations) {
        pd.array_EGOGText[c] = QStringLiteral("Bereich %1").arg(c);
        for (int s = 0; s < 16; ++s) {
            // The slot tables are flat with 16 slots per combination: combination 7, slot 3 is
            // index 115.
            const int n = 16 * c + s;
            const bool empty = c == 255 || (c == 0 && s == 15);
            // Type 80 marks a slot as empty. The others get types 1 to 16, so none of them reaches
            // 80 by accident.
            pd.array_TasterTyp[n] = empty ? 80 : std::int16_t(1 + s);
            // Empty slots must have generation 0, since the file carries no generation for them.
            // In combination 0 the slots cycle through 0 to 3, which mixes slots with and without
            // RGB rows in one line; slot 5 gets generation 1, slot 4 gets 0.
            pd.array_KeyGeneration[n] = empty ? 0 : c == 7 ? 2 : std::int16_t(s % 4);
            // These values are set for empty slots too. The LED and radio rows cover all 16 slots
            // of a combination in use, occupied or not, unlike the generation and RGB rows.
            pd.array_LedBlinkOnTime[n] = word(1, n);
            pd.array_LedBlinkOffTime[n] = word(2, n);
            pd.array_RadioSenderId[n] = text("id", n);
            pd.array_RadioSenderKey[n] = text("key", n);
            pd.array_RadioSenderExtra[n] = text("extra", n);
            pd.array_RadioReceiver[n] = word(3, n);
            pd.array_RadioKind[n] = word(4, n);
            pd.array_RadioLuxThreshold[n] = word(5, n);
            pd.array_RadioParam1[n] = word(6, n);
            pd.array_RadioParam2[n] = word(7, n);
            for (int k = 0; k < 8; ++k) {
                // The key tables are flat with eight keys per slot, so this equals 8 * n + k.
                // Combination 7, slot 3, key 2 is index 922.
                const int m = 128 * c + 8 * s + k;
                pd.array_LedInvert[m] = word(8, m);
                pd.array_LedBrightOn[m] = word(9, m);
                pd.array_LedBrightOff[m] = word(10, m);
                pd.array_LedBlinkOn[m] = word(11, m);
                pd.array_LedBlinkOff[m] = word(12, m);
                // The RGB rows exist only for a generation above 0. For the other slots the tables
                // keep their reset values, which is also what a freshly opened project holds
                // there.
                if (pd.array_KeyGeneration[n] > 0) {
                    pd.array_RgbOnColour[m] = colour(1, m);
                    pd.array_RgbOffColour[m] = colour(2, m);
                    pd.array_RgbOnText[m] = text("on", m);
                    pd.array_RgbOffText[m] = text("off", m);
                    pd.array_RgbOnIndex[m] = word(13, m);
                    pd.array_RgbOffIndex[m] = word(14, m);
                }
            }
        }
    }
    for (int a = 0; a < 256; ++a)
        pd.array_InputAddressKind[a] = word(15, a);
    for (int i = 0; i < 1024; ++i) {
        pd.array_InputLedFeedback[i] = word(16, i);
        // Multiplying by 100 keeps the texts apart: element 2, field 5 is numbered 205, and no
        // other element reaches that number while an element has at most 100 fields.
        for (int f = 0; f < WebAppElement::FieldCount; ++f)
            pd.array_WebAppElement[i].field(f) = text("w", i * 100 + f);
    }
    for (int p = 0; p < 12; ++p)
        pd.array_RgbPalette[p] = colour(3, p);
    // Replaces the computed entry with a system colour, so the palette also covers a value that is
    // not a plain RGB colour.
    pd.array_RgbPalette[0] = SystemColourWindowBackground;
    fillTexts(pd.array_TimerText, "timer");
    fillTexts(pd.array_TimerTimes, "time");
    for (int r = 0; r < 16; ++r) {
        // Steps of 17 reach from 0 to exactly 255 at receiver 15. The flags are bytes and not just
        // 0 or 1, and the round trip has to keep each value.
        pd.array_RadioReceiverEnabled[r] = std::uint8_t(r * 17);
        pd.array_RadioReceiverChanged[r] = std::uint8_t(255 - r);
    }
    fillTexts(pd.array_RadioReceiverName, "receiver");

    // The blanks at both ends and the umlaut are there to show that a text comes back untrimmed
    // and with its characters intact.
    pd.WebAppTitle = QStringLiteral(" Haus Müller ");
    for (int n = 1; n <= 9; ++n)
        pd.webAppSpare(n) = text("spare", n);

    // The name of each table goes into its texts, so two columns written or read in swapped order
    // differ after the round trip.
    for (auto *t : {&pd.array_OldCamTitle, &pd.array_OldCamSubtitle, &pd.array_OldCamIpAddress,
                    &pd.array_OldCamHttpPort, &pd.array_OldCamControlPort, &pd.array_OldCamStreamPool,
                    &pd.array_OldCamDeviceModel, &pd.array_OldCamReserve, &pd.array_OldCamActive,
                    &pd.array_OldCamUseCase, &pd.array_OldCamButton1Address, &pd.array_OldCamButton2Address,
                    &pd.array_OldCamButton1Title, &pd.array_OldCamButton2Title})
        fillTexts(*t, t->name());
    for (auto *t : {&pd.array_CamActive, &pd.array_CamName, &pd.array_CamType, &pd.array_CamIpAddress,
                    &pd.array_CamPort, &pd.array_CamUser, &pd.array_CamPassword})
        fillTexts(*t, t->name());
    // The results run from 120 to 120 + 497 * 7 = 3599 and stay within 120 to 3600. A lifetime
    // outside that range would be replaced by 120 on reading and would not survive the round trip.
    for (int q = 0; q < 8; ++q)
        pd.array_CamLifetime[q] = QString::number(120 + 497 * q);
    // In range, but with a leading zero: the text itself has to come back, not the number 300
    // written anew.
    pd.array_CamLifetime[3] = QStringLiteral("0300");

    for (auto *t : {&pd.array_LogicActive, &pd.array_LogicText, &pd.array_LogicInputCount, &pd.array_LogicInput0,
                    &pd.array_LogicInput1, &pd.array_LogicInput2, &pd.array_LogicTruthTable,
                    &pd.array_LogicRiseDelay, &pd.array_LogicFallDelay, &pd.array_LogicRepeat1,
                    &pd.array_LogicRepeat0})
        fillTexts(*t, t->name());
    for (auto *t : {&pd.array_TemplateActive, &pd.array_TemplateText, &pd.array_TemplateSelect0,
                    &pd.array_TemplateSelect1, &pd.array_TemplateEnable0, &pd.array_TemplateEnable1,
                    &pd.array_TemplateEnableMode, &pd.array_TemplateType, &pd.array_TemplateLongPressTime,
                    &pd.array_TemplateSpare1, &pd.array_TemplateSpare2, &pd.array_TemplateSpare3})
        fillTexts(*t, t->name());
    fillTexts(pd.array_UpnpName, "name");
    fillTexts(pd.array_UpnpVolumeStep, "step");
    for (auto *t : pd.upnpSlotAttributeColumns())
        fillTexts(*t, t->name());
    for (auto *t : {&pd.array_UpnpReserve1, &pd.array_UpnpReserve2, &pd.array_UpnpReserve3, &pd.array_UpnpReserve4,
                    &pd.array_UpnpReserve5})
        fillTexts(*t, t->name());

    fillTexts(pd.array_DezOutputName, "dezname");
    fillTexts(pd.array_DezOutputTag, "deztag");
    fillTexts(pd.array_DezOutputRelayEco, "eco");
    for (int i = 0; i < 512; ++i) {
        pd.array_DezOutputColour[i] = colour(4, i);
        pd.array_DezOutputRestart[i] = word(17, i);
    }
    for (auto *t : pd.motorColumnsDez())
        fillTexts(*t, t->name());
    fillTexts(pd.array_DezModuleLocation, "location");
    fillTexts(pd.array_DezModuleTechnology, "technology");

    // Every other 4-input set and every third thermostat in use; the free
    // ones keep their reset values, which the file does not carry.
    for (int e = 0; e < 128; e += 2) {
        // A set counts as in use through its address, so the address must not be empty or the five
        // parameters set below would not be written.
        pd.array_InModuleAddress[e] = QString::number(e);
        for (auto *t : {&pd.array_InModuleInputMode, &pd.array_InModuleFilter, &pd.array_InModuleRepeat,
                        &pd.array_InModuleSensorType, &pd.array_InModuleLedTest})
            (*t)[e] = text(t->name(), e);
    }
    // The address is one of these columns, so filling them all also marks the thermostat as in
    // use.
    const auto thermo = pd.thermoColumns();
    for (int t = 0; t < 128; t += 3)
        for (auto *column : thermo)
            (*column)[t] = text(column->name(), t);
}

QStringList tablesThatDiffer(const ProjectData &a, const ProjectData &b)
{
    using P = ProjectData;
    // The names are collected in the order listed here. rowsOfAUsedCombination() compares the
    // result with a fixed list, so reordering the RGB tables here breaks that test.
    QStringList d = differingTables(
        a, b, &P::array_InputAddressKind, &P::array_InputLedFeedback, &P::array_LedInvert, &P::array_LedBrightOn,
        &P::array_LedBrightOff, &P::array_LedBlinkOn, &P::array_LedBlinkOff, &P::array_LedBlinkOnTime,
        &P::array_LedBlinkOffTime, &P::array_RgbPalette, &P::array_KeyGeneration, &P::array_RgbOnColour,
        &P::array_RgbOffColour, &P::array_RgbOnText, &P::array_RgbOffText, &P::array_RgbOnIndex,
        &P::array_RgbOffIndex, &P::array_TimerText, &P::array_TimerTimes, &P::array_RadioSenderId,
        &P::array_RadioSenderKey, &P::array_RadioSenderExtra, &P::array_RadioReceiver, &P::array_RadioKind,
        &P::array_RadioLuxThreshold, &P::array_RadioParam1, &P::array_RadioParam2, &P::array_RadioReceiverEnabled,
        &P::array_RadioReceiverChanged, &P::array_RadioReceiverName, &P::array_WebAppElement,
        &P::array_OldCamTitle, &P::array_OldCamSubtitle, &P::array_OldCamIpAddress, &P::array_OldCamHttpPort,
        &P::array_OldCamControlPort, &P::array_OldCamStreamPool, &P::array_OldCamDeviceModel,
        &P::array_OldCamReserve, &P::array_OldCamActive, &P::array_OldCamUseCase, &P::array_OldCamButton1Address,
        &P::array_OldCamButton2Address, &P::array_OldCamButton1Title, &P::array_OldCamButton2Title,
        &P::array_CamActive, &P::array_CamName, &P::array_CamType, &P::array_CamIpAddress, &P::array_CamPort,
        &P::array_CamUser, &P::array_CamPassword, &P::array_CamLifetime, &P::array_LogicActive,
        &P::array_LogicText, &P::array_LogicInputCount, &P::array_LogicInput0, &P::array_LogicInput1,
        &P::array_LogicInput2, &P::array_LogicTruthTable, &P::array_LogicRiseDelay, &P::array_LogicFallDelay,
        &P::array_LogicRepeat1, &P::array_LogicRepeat0, &P::array_TemplateActive, &P::array_TemplateText,
        &P::array_TemplateSelect0, &P::array_TemplateSelect1, &P::array_TemplateEnable0,
        &P::array_TemplateEnable1, &P::array_TemplateEnableMode, &P::array_TemplateType,
        &P::array_TemplateLongPressTime, &P::array_TemplateSpare1, &P::array_TemplateSpare2,
        &P::array_TemplateSpare3, &P::array_UpnpName, &P::array_UpnpVolumeStep, &P::array_DezOutputName,
        &P::array_DezOutputColour, &P::array_DezOutputTag, &P::array_DezOutputRelayEco,
        &P::array_DezOutputRestart, &P::array_DezModuleLocation, &P::array_DezModuleTechnology,
        &P::array_InModuleAddress, &P::array_InModuleInputMode, &P::array_InModuleFilter,
        &P::array_InModuleRepeat, &P::array_InModuleSensorType, &P::array_InModuleLedTest);
    // The column lists and webAppSpare() are called on a model that is not const, hence the casts.
    // Nothing below writes through these references, and it has to stay so because callers pass
    // models they go on using.
    auto &ma = const_cast<ProjectData &>(a);
    auto &mb = const_cast<ProjectData &>(b);
    // Pairs the columns by position. Both lists come from the same accessor, so they have equal
    // length and entry k means the same table in each model.
    auto columns = [&](auto listA, auto listB) {
        for (std::size_t k = 0; k < listA.size(); ++k)
            if (!sameTable(*listA[k], *listB[k]))
                d.append(QLatin1String(listA[k]->name()));
    };
    columns(ma.upnpSlotAttributeColumns(), mb.upnpSlotAttributeColumns());
    columns(ma.motorColumnsDez(), mb.motorColumnsDez());
    columns(ma.thermoColumns(), mb.thermoColumns());
    if (a.WebAppTitle != b.WebAppTitle)
        d.append(QStringLiteral("WebAppTitle"));
    for (int n = 1; n <= 9; ++n)
        if (ma.webAppSpare(n) != mb.webAppSpare(n))
            d.append(QStringLiteral("WebAppSpare%1").arg(n));
    return d;
}

}  // namespace

// Qt Test calls each private slot as a test and runs it once per row of its _data partner where
// there is one. The class has no fields: every test builds its own models and lines, so the tests
// can run alone or in another order.
class tst_sections_25_45 : public QObject {
    Q_OBJECT

private slots:
    void resetProject_data();
    void resetProject();
    void everyTableSurvivesSaveAndOpen();

    void rowsOfAUsedCombination_data();
    void rowsOfAUsedCombination();
    void emptySlotWithAGenerationWritesNoRows();
    void conditionalRowsFollowSection7();
    void thermostat5Alone();
    void freeInputModuleSet();
    void addressOfControlCharactersOnly();

    void cameraLifetime_data();
    void cameraLifetime();
    void cameraPasswordStaysOutOfMessages();
    void dezMotorShortForm_data();
    void dezMotorShortForm();
    void receiverFlags_data();
    void receiverFlags();
    void reserveItemsAreStoredAsRead();
    void surplusItemsAreIgnored();
    void damagedLines_data();
    void damagedLines();
};

// ---------------------------------------------------------------- reset

void tst_sections_25_45::resetProject_data()
{
    // One row per section, so a failure names the section and the others are still checked.
    QTest::addColumn<int>("section");
    for (int n = kFirst; n <= kLast; ++n)
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

void tst_sections_25_45::resetProject()
{
    QFETCH(int, section);
    const Model pd = resetModel();
    const Sections got = written(*pd);
    const Sections want = resetSections();
    QCOMPARE(got[section].size(), want[section].size());
    // Compares item by item before comparing whole lines, because a difference within a line of
    // over 22000 items would be hard to find in the output of QCOMPARE alone.
    for (int i = 0; i < want[section].size(); ++i) {
        if (got[section][i] == want[section][i])
            continue;
        // The lists are compared only up to the shorter one. If all shared items agree but one
        // list is longer, the loop finds nothing and the QCOMPARE after it reports the line.
        const QStringList g = itemsOf(got[section][i]), w = itemsOf(want[section][i]);
        for (int k = 0; k < std::min(g.size(), w.size()); ++k)
            QVERIFY2(g[k] == w[k], qPrintable(QStringLiteral("line %1, item %2: \"%3\" instead of \"%4\"")
                                                  .arg(i)
                                                  .arg(k)
                                                  .arg(g[k], w[k])));
        QCOMPARE(got[section][i], want[section][i]);
    }
    // written() files leftover lines under this key, so a writer that puts out one line too many
    // for section 45 is caught here.
    QVERIFY(got[kLast + 1].isEmpty());

    // The hand-written lines read into a reset model leave it as it was.
    const Model back = resetModel();
    readLines(*back, *pd, want);
    QCOMPARE(tablesThatDiffer(*back, *pd), QStringList());
}

// ---------------------------------------------------------------- round trip

void tst_sections_25_45::everyTableSurvivesSaveAndOpen()
{
    const Model source = resetModel();
    fillEveryTable(*source);
    // Taken before the source is changed below, so these lines come from the filled reserve texts
    // and show that the writer replaces them.
    const Sections first = written(*source);

    const Model back = resetModel();
    readLines(*back, *source, first);

    // The audio rows carry fixed reserve texts whatever the slots held.
    for (int i = 0; i < 32; ++i) {
        // The source held its own texts in these tables, so finding the fixed ones proves that
        // they came from the file's rows.
        QCOMPARE(back->array_UpnpReserve1[i], QStringLiteral("Reserve_1"));
        QCOMPARE(back->array_UpnpReserve5[i], QStringLiteral("Reserve_5"));
    }
    QCOMPARE(back->array_CamPassword[2], source->array_CamPassword[2]);
    QCOMPARE(back->array_CamLifetime[3], QStringLiteral("0300"));
    QCOMPARE(back->array_RadioReceiverEnabled[15], std::uint8_t(255));
    QCOMPARE(back->array_RgbPalette[0], SystemColourWindowBackground);
    // Brings the source to the texts the file carries. The last character of the table's name is
    // the number, so array_UpnpReserve3 gets "Reserve_3".
    for (auto *t : {&source->array_UpnpReserve1, &source->array_UpnpReserve2, &source->array_UpnpReserve3,
                    &source->array_UpnpReserve4, &source->array_UpnpReserve5})
        for (int i = 0; i < 32; ++i)
            (*t)[i] = QStringLiteral("Reserve_") + QString::fromLatin1(t->name()).right(1);

    QCOMPARE(tablesThatDiffer(*back, *source), QStringList());
    // Saving the opened project gives the same lines again.
    QCOMPARE(written(*back), first);
}

// ---------------------------------------------------------------- conditional rows

void tst_sections_25_45::rowsOfAUsedCombination_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("section30Items");
    // A generation takes one item. Only a value above 0 adds 8 keys of 6 items, which gives 1 + 48
    // = 49; 0 and -1 stay at the single item.
    QTest::newRow("generation 0") << 0 << 1;
    QTest::newRow("generation 2") << 2 << 49;
    QTest::newRow("generation -1") << -1 << 1;
}

void tst_sections_25_45::rowsOfAUsedCombination()
{
    QFETCH(int, generation);
    QFETCH(int, section30Items);
    const Model pd = resetModel();
    // A combination and slot away from 0, so an index error cannot hide. Here n is 53, and the
    // eight keys occupy 424 to 431.
    const int c = 3, s = 5, n = 16 * c + s;
    pd->array_EGOGText[c] = QStringLiteral("EG");
    pd->array_TasterTyp[n] = 12;
    pd->array_KeyGeneration[n] = std::int16_t(generation);
    // The RGB values are set whatever the generation; only a generation
    // above 0 carries them.
    for (int k = 0; k < 8; ++k) {
        const int m = 128 * c + 8 * s + k;
        pd->array_RgbOnColour[m] = rgbColour(k, 2 * k, 3 * k);
        pd->array_RgbOffText[m] = QStringLiteral("%1&0&0&").arg(k);
        pd->array_RgbOffIndex[m] = std::int16_t(k);
    }
    pd->array_LedBlinkOffTime[n] = 40;

    const Sections got = written(*pd);
    // One combination in use gives 16 * 8 = 128 invert flags. Section 28 has four items per key
    // and two per slot, 128 * 4 + 16 * 2 = 544, and section 33 has eight items for each of the 16
    // slots.
    QCOMPARE(itemsOf(got[27][1]).size(), 128);
    QCOMPARE(itemsOf(got[28][1]).size(), 544);
    // The slot times follow the 512 key items in pairs of on and off. Slot 5 has its off time at
    // 512 + 10 + 1 = 523.
    QCOMPARE(itemsOf(got[28][1]).at(512 + 2 * s + 1), QStringLiteral("40"));
    QCOMPARE(itemsOf(got[33][1]).size(), 128);
    const QStringList rgb = itemsOf(got[30][1]);
    QCOMPARE(rgb.size(), section30Items);
    QCOMPARE(rgb[0], QString::number(generation));
    // Skips the generation and seven keys, so this is key 7 at items 43 to 48. The fields set
    // above alternate with ones left at their reset values, which pins down the order of the six
    // items.
    if (generation > 0)
        QCOMPARE(rgb.mid(1 + 6 * 7, 6), (QStringList{QString::number(rgbColour(7, 14, 21)), QStringLiteral("16711680"),
                                                     QStringLiteral("0&0&0&"), QStringLiteral("7&0&0&"),
                                                     QStringLiteral("2"), QStringLiteral("7")}));

    const Model back = resetModel();
    readLines(*back, *pd, got);
    const QStringList notCarried{QStringLiteral("array_RgbOnColour"), QStringLiteral("array_RgbOffText"),
                                 QStringLiteral("array_RgbOffIndex")};
    // Without RGB rows the opened model keeps its reset values, so exactly the three tables set
    // above differ. The generation is not among them, since even -1 is written and read back.
    QCOMPARE(tablesThatDiffer(*back, *pd), generation > 0 ? QStringList() : notCarried);
}

void tst_sections_25_45::emptySlotWithAGenerationWritesNoRows()
{
    // An empty slot that still holds a generation: the reader takes no
    // generation for it, so its RGB rows would shift the rest of the line.
    const Model pd = resetModel();
    pd->array_EGOGText[0] = QStringLiteral("EG");
    pd->array_KeyGeneration[0] = 3;  // slot 0 stays empty (type 80)
    pd->array_TasterTyp[1] = 12;
    pd->array_KeyGeneration[1] = 1;
    for (int k = 0; k < 8; ++k)
        pd->array_RgbOnText[8 + k] = QStringLiteral("%1&%1&%1&").arg(k);

    const Sections got = written(*pd);
    const QStringList rgb = itemsOf(got[30][1]);
    // All 49 items belong to slot 1. Were slot 0 to put down its generation 3, the line would be
    // longer and would start with "3".
    QCOMPARE(rgb.size(), 49);
    QCOMPARE(rgb[0], QStringLiteral("1"));
    // Item 0 is the generation and each key begins with two colours, so the first key's text for
    // on is item 3.
    QCOMPARE(rgb[1 + 2], QStringLiteral("0&0&0&"));

    const Model back = resetModel();
    readLines(*back, *pd, got);
    QCOMPARE(back->array_KeyGeneration[0], std::int16_t(0));
    QCOMPARE(back->array_KeyGeneration[1], std::int16_t(1));
    for (int k = 0; k < 8; ++k)
        QCOMPARE(back->array_RgbOnText[8 + k], pd->array_RgbOnText[8 + k]);
}

void tst_sections_25_45::conditionalRowsFollowSection7()
{
    // Combination 2 is in use with slot 1 occupied; the rows of sections
    // 27, 28, 30 and 33 are written by hand and land on its indices.
    const Model before = resetModel();
    // Combination 2, slot 1 is index 2 * 16 + 1 = 33. It is the only occupied slot, so section 30
    // holds a single generation with its rows.
    before->array_EGOGText[2] = QStringLiteral("OG");
    before->array_TasterTyp[33] = 7;

    Sections lines = resetSections();
    QStringList invert = repeat(128, {QStringLiteral("0")});
    invert[127] = QStringLiteral("1");
    lines[27][1] = items(invert);
    QStringList led = repeat(128, {QStringLiteral("15"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")})
                      + repeat(16, {QStringLiteral("250"), QStringLiteral("250")});
    // Four items per key put key 9 at item 36. Brightness on is the first of the four.
    led[4 * 9] = QStringLiteral("3");         // key 9, brightness on
    led[512 + 2 * 15 + 1] = QStringLiteral("20");  // slot 15, blink off time
    lines[28][1] = items(led);
    // The generation comes first, then the eight key rows. The colours run from 100 to 107, so the
    // check on key 7 below expects 107.
    QStringList rgb{QStringLiteral("1")};
    for (int k = 0; k < 8; ++k)
        rgb += QStringList{QString::number(100 + k), QStringLiteral("5"), QStringLiteral("1&2&3&"),
                           QStringLiteral("4&5&6&"), QStringLiteral("7"), QStringLiteral("8")};
    lines[30][1] = items(rgb);
    QStringList radio = repeat(16, {QString(), QString(), QString(), QStringLiteral("255"), QStringLiteral("0"),
                                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    // Eight items per slot, so slot 1 begins at item 8. Slot 0 keeps the receiver 255, which is
    // checked below to show that the neighbour is unaffected.
    radio[8 * 1 + 0] = QStringLiteral("0A1B2C3D");
    radio[8 * 1 + 3] = QStringLiteral("4");
    lines[33][1] = items(radio);

    const Model pd = resetModel();
    readLines(*pd, *before, lines);
    QCOMPARE(pd->array_LedInvert[2 * 128 + 127], std::int16_t(1));
    QCOMPARE(pd->array_LedInvert[2 * 128 + 126], std::int16_t(0));
    QCOMPARE(pd->array_LedBrightOn[2 * 128 + 9], std::int16_t(3));
    QCOMPARE(pd->array_LedBlinkOffTime[2 * 16 + 15], std::int16_t(20));
    QCOMPARE(pd->array_KeyGeneration[33], std::int16_t(1));
    QCOMPARE(pd->array_RgbOnColour[2 * 128 + 8 + 7], Colour(107));
    QCOMPARE(pd->array_RgbOffText[2 * 128 + 8], QStringLiteral("4&5&6&"));
    QCOMPARE(pd->array_RgbOffIndex[2 * 128 + 8 + 3], std::int16_t(8));
    QCOMPARE(pd->array_RadioSenderId[33], QStringLiteral("0A1B2C3D"));
    QCOMPARE(pd->array_RadioReceiver[33], std::int16_t(4));
    QCOMPARE(pd->array_RadioReceiver[32], std::int16_t(255));

    // The same lines with no combination in use are surplus and ignored.
    const Model none = resetModel();
    // The temporary model lives until the end of this statement, so passing a reference to it is
    // fine.
    readLines(*none, *resetModel(), lines);
    QCOMPARE(tablesThatDiffer(*none, *resetModel()), QStringList());
}

void tst_sections_25_45::thermostat5Alone()
{
    const Model pd = resetModel();
    const auto columns = pd->thermoColumns();
    for (auto *column : columns)
        (*column)[5] = QStringLiteral("%1 von 5").arg(QLatin1String(column->name()));
    // Replaces the generated text with a plain number. Any address that is not empty would do to
    // make the thermostat count as in use.
    pd->array_ThermoAddress[5] = QStringLiteral("17");
    pd->array_ThermoTitle[6] = QStringLiteral("frei");  // free: not written

    const Sections got = written(*pd);
    const QStringList list = itemsOf(got[45][1]);
    // Five free thermostats put down one empty item each, number 5 its 34 columns, and the
    // remaining 122 one empty item each again, 161 in total.
    QCOMPARE(list.size(), 5 + 34 + 122);
    QCOMPARE(list.mid(0, 5), repeat(5, {QString()}));
    QCOMPARE(list[5], QStringLiteral("17"));
    QCOMPARE(list[6], QStringLiteral("array_ThermoUsed von 5"));
    QCOMPARE(list[7], QStringLiteral("array_ThermoSelfHeatingCompensation von 5"));
    QCOMPARE(list[10], QStringLiteral("array_ThermoTitle von 5"));
    QCOMPARE(list[5 + 33], QStringLiteral("array_ThermoSetTemp9 von 5"));
    QCOMPARE(list.mid(39), repeat(122, {QString()}));

    const Model back = resetModel();
    readLines(*back, *pd, got);
    const auto backColumns = back->thermoColumns();
    const Model reset = resetModel();
    const auto resetColumns = reset->thermoColumns();
    // Thermostat 5 comes back in every column. Thermostat 6 is compared with a reset model and not
    // with the source, whose title "frei" was never written.
    for (std::size_t k = 0; k < columns.size(); ++k) {
        QCOMPARE((*backColumns[k])[5], (*columns[k])[5]);
        QCOMPARE((*backColumns[k])[6], (*resetColumns[k])[6]);
    }
}

void tst_sections_25_45::freeInputModuleSet()
{
    const Model pd = resetModel();
    // Gives the five parameter tables of a model in the order they have in the file, so the index
    // k also selects the matching text in `start`. The pointers are valid only as long as the
    // model is.
    const auto params = [](ProjectData &d) {
        return std::array{&d.array_InModuleInputMode, &d.array_InModuleFilter, &d.array_InModuleRepeat,
                          &d.array_InModuleSensorType, &d.array_InModuleLedTest};
    };
    const QStringList start{QStringLiteral("Flanke"), QStringLiteral("Lang = 8ms"), QStringLiteral("Aus"),
                            QStringLiteral("Wird nicht benötigt"), QStringLiteral("Aus")};
    pd->array_InModuleAddress[0] = QStringLiteral("12");
    pd->array_InModuleAddress[2] = QStringLiteral("13");
    for (int k = 0; k < 5; ++k) {
        (*params(*pd)[k])[0] = start[k];
        (*params(*pd)[k])[1] = QStringLiteral("frei");  // set 1 is free: not written
        (*params(*pd)[k])[2] = start[k];
    }

    const Sections got = written(*pd);
    // A used set takes six items and a free one a single empty item: 6 + 1 + 6 + 125 = 138. The
    // item of set 1 must be there, or the address of set 2 would be read as that of set 1.
    const QStringList expected = QStringList{QStringLiteral("12")} + start
                                 + QStringList{QString(), QStringLiteral("13")} + start + repeat(125, {QString()});
    QCOMPARE(itemsOf(got[44][1]), expected);

    // Reading leaves the fields of a free set as they were.
    const Model back = resetModel();
    // A marker that differs from the reset value, so a reader that resets a free set is told apart
    // from one that leaves it alone.
    for (int k = 0; k < 5; ++k)
        (*params(*back)[k])[1] = QStringLiteral("vorher");
    readLines(*back, *pd, got);
    for (int k = 0; k < 5; ++k) {
        QCOMPARE((*params(*back)[k])[0], start[k]);
        QCOMPARE((*params(*back)[k])[1], QStringLiteral("vorher"));
        QCOMPARE((*params(*back)[k])[2], start[k]);
    }
    QCOMPARE(back->array_InModuleAddress[1], QString());
}

void tst_sections_25_45::addressOfControlCharactersOnly()
{
    // Such an address goes down as an empty item, so the set counts as free
    // when writing too; otherwise its parameters would shift the line.
    const Model pd = resetModel();
    pd->array_InModuleAddress[0] = QStringLiteral("\t");
    pd->array_InModuleInputMode[0] = QStringLiteral("Flanke");
    pd->array_ThermoAddress[0] = QStringLiteral("\r\n");
    pd->array_ThermoTitle[0] = QStringLiteral("Bad");
    pd->array_ThermoAddress[1] = QStringLiteral("2\r");
    // The same rule for combinations: a name of control characters only does not put combination 4
    // in use, and section 27 stays empty below.
    pd->array_EGOGText[4] = QStringLiteral("\x01");

    const Sections got = written(*pd);
    QCOMPARE(itemsOf(got[44][1]), repeat(128, {QString()}));
    const QStringList thermo = itemsOf(got[45][1]);
    // Thermostat 0 counts as free and takes one item, thermostat 1 takes 34, and the other 126
    // take one each: 161 in all. The title "Bad" is not written.
    QCOMPARE(thermo.size(), 128 + 33);
    QCOMPARE(thermo[1], QStringLiteral("2"));
    QCOMPARE(got[27][1], QString());

    const Model back = resetModel();
    readLines(*back, *pd, got);
    QCOMPARE(back->array_ThermoAddress[0], QString());
    QCOMPARE(back->array_ThermoAddress[1], QStringLiteral("2"));
}

// ---------------------------------------------------------------- reader details

namespace {

// The order is that of section 36, with the password at index 6 and the lifetime at index 7. The
// tests below rely on both positions.
QStringList cameraRow(const QString &password, const QString &lifetime)
{
    return {QStringLiteral("1"), QStringLiteral("Tür"), QStringLiteral("1"), QStringLiteral("192.168.1.20"),
            QStringLiteral("80"), QStringLiteral("admin"), password, lifetime};
}

// The line has just the rows passed in and is not filled up to eight cameras. With fewer rows the
// reader runs out of items, unless it fails on an earlier one.
Sections withCameras(const QList<QStringList> &rows)
{
    Sections lines = resetSections();
    QStringList list;
    for (const QStringList &row : rows)
        list += row;
    lines[36][1] = items(list);
    return lines;
}

}  // namespace

void tst_sections_25_45::cameraLifetime_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("error");
    // Numbers from 120 to 3600 keep their text, and numbers outside become 120 without an error.
    // Only a text that is no number, or one that does not fit into 16 bits, stops the reading.
    QTest::newRow("60") << QStringLiteral("60") << QStringLiteral("120") << 0;
    QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("120") << 0;
    QTest::newRow("119") << QStringLiteral("119") << QStringLiteral("120") << 0;
    QTest::newRow("-5") << QStringLiteral("-5") << QStringLiteral("120") << 0;
    QTest::newRow("3601") << QStringLiteral("3601") << QStringLiteral("120") << 0;
    QTest::newRow("120") << QStringLiteral("120") << QStringLiteral("120") << 0;
    QTest::newRow("3600") << QStringLiteral("3600") << QStringLiteral("3600") << 0;
    QTest::newRow("0300 keeps its text") << QStringLiteral("0300") << QStringLiteral("0300") << 0;
    QTest::newRow("empty") << QString() << QString() << int(errnum::TypeMismatch);
    QTest::newRow("not a number") << QStringLiteral("lang") << QString() << int(errnum::TypeMismatch);
    QTest::newRow("beyond 16 bits") << QStringLiteral("40000") << QString() << int(errnum::Overflow);
}

void tst_sections_25_45::cameraLifetime()
{
    QFETCH(QString, item);
    QFETCH(QString, stored);
    QFETCH(int, error);
    const Model before = resetModel();
    QList<QStringList> rows;
    // All other cameras get the valid lifetime 600, so only the item under test in camera index 4
    // can cause an error, and index 3 shows that a replacement does not spill over.
    for (int q = 0; q < 8; ++q)
        rows.append(cameraRow(QStringLiteral("pw%1").arg(q), QStringLiteral("600")));
    rows[4][7] = item;

    const Model pd = resetModel();
    QCOMPARE(errorOf([&] { readLines(*pd, *before, withCameras(rows)); }), error);
    // After an error the reading stopped somewhere in the middle, so nothing is stated about the
    // contents of the model.
    if (error)
        return;
    QCOMPARE(pd->array_CamLifetime[4], stored);
    QCOMPARE(pd->array_CamLifetime[3], QStringLiteral("600"));
    QCOMPARE(pd->array_CamPassword[4], QStringLiteral("pw4"));
}

void tst_sections_25_45::cameraPasswordStaysOutOfMessages()
{
    // A hand-edited row with one item too many before the password moves
    // the password to the place of the lifetime, where it fails to convert.
    const QString password = QStringLiteral("Geheim 4711!");
    QList<QStringList> rows;
    QStringList shifted = cameraRow(password, QStringLiteral("600"));
    // Everything from index 1 on moves up by one: the password goes from index 6 to 7, and the old
    // lifetime 600 lands at index 8. One row is enough because the conversion fails within it.
    shifted.insert(1, QStringLiteral("zusätzlich"));
    rows.append(shifted);

    const Model before = resetModel();
    const Model pd = resetModel();
    // Written out instead of using errorOf(), because the test needs the texts of the exception
    // and not just its number.
    try {
        readLines(*pd, *before, withCameras(rows));
        QFAIL("the damaged camera row was accepted");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), int(errnum::TypeMismatch));
        QVERIFY(!e.description().contains(password));
        QVERIFY(!e.source().contains(password));
        QVERIFY(!QString::fromUtf8(e.what()).contains(password));
        QVERIFY(e.description().contains(QStringLiteral("Kamera 1")));
    }
}

void tst_sections_25_45::dezMotorShortForm_data()
{
    QTest::addColumn<int>("addresses");
    QTest::addColumn<int>("dropItems");
    QTest::addColumn<int>("error");
    // Just two lengths are accepted, all 256 addresses or exactly the first 128. An end anywhere
    // else gives error 62, even if only one item is missing or the line stops between two
    // addresses.
    QTest::newRow("all 256 addresses") << 256 << 0 << 0;
    QTest::newRow("ends after address 127") << 128 << 0 << 0;
    QTest::newRow("ends after address 200") << 201 << 0 << 62;
    QTest::newRow("ends inside address 127") << 128 << 1 << 62;
    QTest::newRow("ends inside address 255") << 256 << 1 << 62;
}

void tst_sections_25_45::dezMotorShortForm()
{
    QFETCH(int, addresses);
    QFETCH(int, dropItems);
    QFETCH(int, error);
    // Every item names its own place: "a127c1p0" is address 127, channel 1, column 0. A wrong
    // index shows at once where the value came from.
    QStringList list;
    for (int a = 0; a < addresses; ++a)
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 0; k < 23; ++k)
                list.append(QStringLiteral("a%1c%2p%3").arg(a).arg(ch).arg(k));
    // Cuts from the end, so dropping one item damages the last column of the last address: 128 * 2
    // * 23 = 5888 items become 5887.
    list = list.mid(0, list.size() - dropItems);
    Sections lines = resetSections();
    lines[42][1] = items(list);

    const Model pd = resetModel();
    QCOMPARE(errorOf([&] { readLines(*pd, *resetModel(), lines); }), error);
    if (error)
        return;
    // There are two rows per address, so address 127, channel 1 is row 255. It is the last row
    // that both accepted lengths fill.
    QCOMPARE(pd->array_MotDez_Typ[255], QStringLiteral("a127c1p0"));
    QCOMPARE(pd->array_MotDez_Reserve4[255], QStringLiteral("a127c1p22"));
    const auto columns = pd->motorColumnsDez();
    // Row 511 is address 255, channel 1. The long form fills it; after the short form it must
    // still have its reset values.
    for (int k = 0; k < 23; ++k)
        QCOMPARE((*columns[k])[511], addresses == 256 ? QStringLiteral("a255c1p%1").arg(k) : kMotorDefaults[k]);
    // The next section is read from its own line in any case.
    QCOMPARE(pd->array_DezModuleTechnology[255], QStringLiteral("40Schaltaktor DEZ S/S"));
}

void tst_sections_25_45::receiverFlags_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("error");
    QTest::newRow("0") << QStringLiteral("0") << 0 << 0;
    QTest::newRow("1") << QStringLiteral("1") << 1 << 0;
    // The flag is kept as the byte it is and not reduced to 0 or 1. The limits are those of a
    // byte, so 256 and -1 overflow.
    QTest::newRow("7 stays 7") << QStringLiteral("7") << 7 << 0;
    QTest::newRow("255") << QStringLiteral("255") << 255 << 0;
    QTest::newRow("256") << QStringLiteral("256") << 0 << int(errnum::Overflow);
    QTest::newRow("-1") << QStringLiteral("-1") << 0 << int(errnum::Overflow);
    QTest::newRow("empty") << QString() << 0 << int(errnum::TypeMismatch);
    QTest::newRow("text") << QStringLiteral("ja") << 0 << int(errnum::TypeMismatch);
}

void tst_sections_25_45::receiverFlags()
{
    QFETCH(QString, item);
    QFETCH(int, stored);
    QFETCH(int, error);
    QStringList list = repeat(16, {QStringLiteral("0"), QStringLiteral("0"), QString()});
    // Three items per receiver put receiver 9 at 27 to 29. Its second flag is the item under test,
    // and the name after it shows that the reader stays in step.
    list[3 * 9 + 1] = item;
    list[3 * 9 + 2] = QStringLiteral("Keller");
    Sections lines = resetSections();
    lines[33][2] = items(list);

    const Model pd = resetModel();
    QCOMPARE(errorOf([&] { readLines(*pd, *resetModel(), lines); }), error);
    if (error)
        return;
    // The cast compares numbers with the int column of the data; the table holds bytes.
    QCOMPARE(int(pd->array_RadioReceiverChanged[9]), stored);
    QCOMPARE(pd->array_RadioReceiverName[9], QStringLiteral("Keller"));
}

void tst_sections_25_45::reserveItemsAreStoredAsRead()
{
    // Rows of 35 items as the reader expects them, but with reserve texts that the writer would
    // never put down. Reserve 2 is left empty on purpose.
    QStringList list;
    for (int i = 0; i < 32; ++i)
        list += QStringList{QString(), QStringLiteral("5")} + repeat(28, {QString()})
                + QStringList{QStringLiteral("r1-%1").arg(i), QString(), QStringLiteral("r3"), QStringLiteral("r4"),
                              QStringLiteral("r5-%1").arg(i)};
    Sections lines = resetSections();
    lines[39][1] = items(list);

    const Model pd = resetModel();
    readLines(*pd, *resetModel(), lines);
    QCOMPARE(pd->array_UpnpReserve1[31], QStringLiteral("r1-31"));
    // An empty item is stored as empty. The reset text "Reserve_2" must not remain, nor be put
    // back by the reader.
    QCOMPARE(pd->array_UpnpReserve2[0], QString());
    QCOMPARE(pd->array_UpnpReserve5[7], QStringLiteral("r5-7"));
}

void tst_sections_25_45::surplusItemsAreIgnored()
{
    Sections lines = resetSections();
    // The extra items go onto the last line of each section, so for section 34 that is the line of
    // elements. Sections whose line is empty in a reset project get them too, although no rows are
    // expected there.
    for (int n = kFirst; n <= kLast; ++n)
        lines[n].last() += items({QStringLiteral("überzählig"), QStringLiteral("x")});
    // Set apart from the loop, which does not touch the single texts. Reading it correctly shows
    // that the surplus in section 33 before it did not carry over.
    lines[34][1] = QStringLiteral("Titel");
    const Model pd = resetModel();
    readLines(*pd, *resetModel(), lines);
    QCOMPARE(pd->WebAppTitle, QStringLiteral("Titel"));
    QCOMPARE(pd->array_ThermoAddress[127], QString());
    QCOMPARE(pd->array_InModuleAddress[127], QString());
}

void tst_sections_25_45::damagedLines_data()
{
    // Each case damages one line of otherwise reset sections; combination 0
    // is in use with slot 0 occupied, so the conditional sections expect rows.
    QTest::addColumn<int>("section");
    // Index into the section's lines, where 0 is the title. The value -1 stands for a text that
    // ends right after the title.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("error");

    const QString z = QStringLiteral("0");
    // Most cases leave out exactly one item, here 255 of 256, because that is the hardest shortage
    // to notice. Error 62 is the number expected whenever a line ends too early.
    QTest::newRow("25 one item short") << 25 << 1 << items(repeat(255, {z})) << 62;
    QTest::newRow("26 not a number") << 26 << 1 << items(QStringList{QStringLiteral("x")} + repeat(1023, {z}))
                                     << int(errnum::TypeMismatch);
    QTest::newRow("27 rows missing") << 27 << 1 << QString() << 62;
    QTest::newRow("28 short") << 28 << 1 << items(repeat(543, {z})) << 62;
    QTest::newRow("29 beyond 32 bits") << 29 << 1 << items(repeat(11, {z}) + QStringList{QStringLiteral("4294967296")})
                                       << int(errnum::Overflow);
    QTest::newRow("30 generation without rows") << 30 << 1 << items({QStringLiteral("1")}) << 62;
    QTest::newRow("30 key rows short") << 30 << 1 << items(QStringList{QStringLiteral("2")} + repeat(47, {z})) << 62;
    QTest::newRow("30 generation empty") << 30 << 1 << items({QString()}) << int(errnum::TypeMismatch);
    QTest::newRow("31 short") << 31 << 1 << items(repeat(63, {QString()})) << 62;
    QTest::newRow("32 short") << 32 << 1 << items(repeat(255, {QString()})) << 62;
    QTest::newRow("33 senders short") << 33 << 1 << items(repeat(127, {z})) << 62;
    QTest::newRow("33 receiver missing") << 33 << 2 << items(repeat(15, {z, z, QString()})) << 62;
    QTest::newRow("34 elements short") << 34 << 11 << items(repeat(22 * 1024 - 1, {z})) << 62;
    QTest::newRow("35 short") << 35 << 1 << items(repeat(55, {z})) << 62;
    // The items are all "120" so that each lifetime converts and lies in range. The line then
    // fails for its length and for nothing else.
    QTest::newRow("36 short") << 36 << 1 << items(repeat(63, {QStringLiteral("120")})) << 62;
    QTest::newRow("37 short") << 37 << 1 << items(repeat(351, {z})) << 62;
    QTest::newRow("38 short") << 38 << 1 << items(repeat(767, {z})) << 62;
    QTest::newRow("39 short") << 39 << 1 << items(repeat(1119, {z})) << 62;
    QTest::newRow("40 colour not a number")
        << 40 << 1 << items(QStringList{QString(), QStringLiteral("rot"), QStringLiteral("-"), z} + repeat(511 * 4, {z}))
        << int(errnum::TypeMismatch);
    QTest::newRow("41 beyond 16 bits") << 41 << 1 << items(QStringList{QStringLiteral("40000")} + repeat(511, {z}))
                                       << int(errnum::Overflow);
    QTest::newRow("43 short") << 43 << 1 << items(repeat(511, {z})) << 62;
    // 127 free sets followed by an address for the last one. The item count is the 128 of a reset
    // project, yet the line is too short, because an address calls for five more items.
    QTest::newRow("44 set without parameters") << 44 << 1 << items(repeat(127, {QString()}) + QStringList{QStringLiteral("5")})
                                                << 62;
    QTest::newRow("45 thermostat short")
        << 45 << 1 << items(QStringList{QStringLiteral("7")} + repeat(10, {z})) << 62;
    QTest::newRow("45 no line at all") << 45 << -1 << QString() << 62;
}

void tst_sections_25_45::damagedLines()
{
    QFETCH(int, section);
    QFETCH(int, line);
    QFETCH(QString, content);
    QFETCH(int, error);

    // Puts combination 0 in use with one occupied slot. The reader then expects 128 items in
    // section 27, 544 in 28, a generation in 30 and 128 in the first line of 33.
    const Model before = resetModel();
    before->array_EGOGText[0] = QStringLiteral("EG");
    before->array_TasterTyp[0] = 3;
    Sections lines = resetSections();
    // Rows of the combination in use, valid unless the case damages them.
    lines[27][1] = items(repeat(128, {QStringLiteral("0")}));
    lines[28][1] = items(repeat(128, {QStringLiteral("15"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")})
                         + repeat(16, {QStringLiteral("250"), QStringLiteral("250")}));
    // Generation 0 for the one occupied slot, so no RGB rows need to follow.
    lines[30][1] = items({QStringLiteral("0")});
    lines[33][1] = items(repeat(16, {QString(), QString(), QString(), QStringLiteral("255"), QStringLiteral("0"),
                                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    // Undamaged, these lines load.
    QCOMPARE(errorOf([&] { readLines(*resetModel(), *before, lines); }), 0);

    // The undamaged lines were just read without an error, so whatever number comes back below is
    // due to this one change.
    if (line < 0)
        lines[section] = lines[section].mid(0, 1);  // the file ends after the title
    else
        lines[section][line] = content;
    // Later sections have to go as well; otherwise the title of the following section would stand
    // where the missing line is expected.
    if (line < 0)
        for (int n = section + 1; n <= kLast; ++n)
            lines.remove(n);

    const Model pd = resetModel();
    QCOMPARE(errorOf([&] { readLines(*pd, *before, lines); }), error);
}

// The guiless form runs the tests with a QCoreApplication, so no display is needed. The moc file
// has to be included because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_sections_25_45)
#include "tst_sections_25_45.moc"
