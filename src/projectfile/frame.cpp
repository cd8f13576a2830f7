/*
 * Writes and reads the frame of a project file: numbered sections in a fixed order, lines ended by
 * CR LF, and list lines whose items each end in a CR. On both sides beginSection opens a section;
 * it checks the order and first makes the progress step due after the section before. The writer
 * gathers everything in one buffer and strips control characters from ordinary texts, since a CR
 * or LF inside one would break the frame. The reader moves one position through the file text and
 * hands out views of it, which a ListCursor splits into items. Damaged values raise an error or,
 * through the take methods in skip mode, are tallied.
 */
#include "projectfile/frame.h"

#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "platform/prompts.h"

#include <QStringList>
#include <cmath>
#include <cstring>
#include <limits>

namespace qov::projectfile {

namespace {

// The section titles in file order, built once on first use. Section n stands at index n - 1, so
// inserting or moving an entry renumbers all that follow, and the numbers in stepAfter must move
// with it.
const QStringList &titles()
{
    static const QStringList list = [] {
        QStringList t = {
            QStringLiteral("Verbindungsparameter Zuraza 3"),
            QStringLiteral("Notizen"),
            QStringLiteral("Diverses"),
            QStringLiteral("Wetterparameter"),
            QStringLiteral("Wetter: Enable-Parameter"),
            QStringLiteral("Wetterstation: Neue Parameter"),
            QStringLiteral("Kombinationen"),
            QStringLiteral("Baumstruktur Tasten: Code und Kombination"),
            QStringLiteral("Schaltaktoren REG: Text, Farbe und Tag"),
            QStringLiteral("Schaltaktoren REG: Initialwerte"),
            QStringLiteral("Schaltaktoren REG: Motor-Mk2-Parameter"),
            QStringLiteral("Schaltaktoren REG: Standort und Technologie"),
            QStringLiteral("Dimmaktoren REG: Text, Farbe und Tag"),
            QStringLiteral("Dimmaktoren REG: Initialwerte"),
            QStringLiteral("Dimmaktoren REG: Parameter"),
            QStringLiteral("Dimmaktoren REG: Standort und Technologie"),
            QStringLiteral("Schaltuhrbezeichnungen"),
            QStringLiteral("Reserve"),
            QStringLiteral("Schaltuhren: Texte und Schaltzeiten"),
            QStringLiteral("MSA (Manuelle Schaltuhrauswahl): Paramter"),
            QStringLiteral("Schaltuhren: Checkboxen"),
            QStringLiteral("Schaltuhrparameter"),
            QStringLiteral("Schaltuhrsequenzer"),
            QStringLiteral("Sequenzer: Diverse Parameter"),
            QStringLiteral("Tasten-Typ normal oder Thermo"),
            QStringLiteral("Tasten-LEDs"),
            QStringLiteral("Tasten-LEDs: Paramter für inverse Darstellung"),
            QStringLiteral("Tasten-LEDs: Paramter für LED-Helligkeit und LED-Blinken"),
            QStringLiteral("Tasten-LEDs: RGB-Vorlagefarben"),
            QStringLiteral("Tasten-LEDs: RGB-Parameter"),
            QStringLiteral("Timer: Texte"),
            QStringLiteral("Timer: Zeiten"),
            QStringLiteral("TERAVIN Zephyr: Parameter"),
            QStringLiteral("TERAVIN Web-App: Parameter"),
            QStringLiteral("IP-Kameras alte TERAVIN App"),
            QStringLiteral("IP-Kameras neue TERAVIN Web-App"),
            QStringLiteral("Logic: Parameter"),
            QStringLiteral("Template: Parameter"),
            QStringLiteral("UPnP: Parameter"),
            QStringLiteral("Schaltaktoren DEZ: Text, Farbe und Tag"),
            QStringLiteral("Schaltaktoren DEZ: Initialwerte"),
            QStringLiteral("Schaltaktoren DEZ: Motor-Mk2-Parameter"),
            QStringLiteral("Schaltaktoren DEZ: Standort und Technologie"),
            QStringLiteral("Ein 04 KS Mk2: Betriebsparameter"),
            QStringLiteral("Thermostaten: Parameter"),
            QStringLiteral("Thermo ----> Switch-Matrix (REG)"),
            QStringLiteral("Thermo ----> Switch-Matrix (DEZ)"),
        };
        // The action matrices: by source, each with its targets in column
        // order; a pair without a matrix has no section.
        const QString reg = QStringLiteral("Switch-Matrix (REG)");
        const QString dez = QStringLiteral("Switch-Matrix (DEZ)");
        const QString dimReg = QStringLiteral("Dimmer-Matrix (REG)");
        const QString dimDez = QStringLiteral("Dimmer-Matrix (DEZ)");
        const QString timer = QStringLiteral("Timer-Matrix");
        const QString templ = QStringLiteral("Template-Matrix");
        const QString upnp = QStringLiteral("UPnP-Matrix");
        const QString volume = QStringLiteral("UPnP-Volume");
        const QString msa = QStringLiteral("MSA-Matrix");
        // The suffix belongs to the first two Template targets alone; the other sources use the
        // plain matrix names.
        const QString all = QStringLiteral(" alle Parameter");
        const struct {
            const char *source;
            QStringList targets;
        } groups[] = {
            {"Tasten", {reg, dez, dimReg, dimDez, timer, templ, upnp, volume, msa}},
            {"Timer", {reg, dez, dimReg, dimDez, templ, upnp, volume, msa}},
            {"Schaltuhren", {reg, dez, dimReg, dimDez, timer, templ, upnp, volume}},
            {"WebCam", {reg, dez, dimReg, dimDez, timer, templ, upnp, volume}},
            {"Wetter", {reg, dez, dimReg, dimDez, timer, templ, upnp, volume, msa}},
            {"Logic", {reg, dez, dimReg, dimDez, timer, templ, upnp, volume, msa}},
            {"Template", {reg + all, dez + all, dimReg, dimDez, timer, upnp, volume, msa}},
        };
        // The 47 fixed titles come first, so the matrices take the numbers 48 to 106: Tasten 48 to
        // 56, Timer 57 to 64, and so on to Template 99 to 106. The first one reads "Tasten --->
        // Switch-Matrix (REG)".
        for (const auto &g : groups)
            for (const QString &target : g.targets)
                t.append(QLatin1String(g.source) + QStringLiteral(" ---> ") + target);
        t.append(QStringLiteral("JSON Data Store"));
        t.append(QStringLiteral("End Of File"));
        // 47 fixed titles, 59 matrices and the two closing ones make 108. sectionTitle checks its
        // number against kSectionCount and not against the list, so the two have to agree.
        Q_ASSERT(t.size() == kSectionCount);
        return t;
    }();
    return list;
}

// Whether the progress step after section n falls before section n + 1.
// Sections 17 and 18 make one step, and the action matrices one step per
// source; the step after section 107 is the frame's.
bool stepAfter(int n)
{
    if (n == 17)
        return false;
    if (n <= 47)
        return true;
    // The last section of each source's block of matrices: Tasten ends at 56, Timer at 64,
    // Schaltuhren at 72, WebCam at 80, Wetter at 89, Logic at 98 and Template at 106.
    return n == 56 || n == 64 || n == 72 || n == 80 || n == 89 || n == 98 || n == 106;
}

// Lets a section through only as the direct successor of the current one: after 3 comes 4, while 3
// again or 5 raises BadArgument, as does a number beyond the last section.
void checkOrder(int current, int number, const char *source)
{
    if (number != current + 1 || number > kSectionCount)
        raiseError(errnum::BadArgument, QString::fromLatin1(source),
                   QStringLiteral("Abschnitt %1 folgt auf Abschnitt %2").arg(number).arg(current));
}

// The control ranges 0x00 to 0x1F and 0x7F to 0x9F. CR and LF fall in the first, so a text without
// control characters can neither end a line nor split a list item.
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// The position of the first control character; the size when there is
// none.
qsizetype firstControl(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && !isControl(text[i]))
        ++i;
    return i;
}

// The text without its control characters, the first of them at `first`.
QString withoutControlsFrom(QStringView text, qsizetype first)
{
    QString out;
    out.reserve(text.size());
    out.append(text.left(first));
    for (qsizetype i = first; i < text.size(); ++i)
        if (!isControl(text[i]))
            out.append(text[i]);
    return out;
}

// An item made fit for a message: cut to 40 characters first, so that a huge damaged item is not
// scanned in full, then freed of control characters that would break up the message.
QString display(QStringView item)
{
    constexpr int kMax = 40;
    QString s = item.size() > kMax ? item.left(kMax).toString() + QStringLiteral("...") : item.toString();
    return withoutControlCharacters(s);
}

// The common case, a plain decimal integer ("-12"), read straight from the
// item; anything else takes the shared number rules below.
std::optional<long long> plainInteger(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    const bool negative = n > 0 && text[0] == u'-';
    if (negative)
        ++i;
    // An empty text and a lone "-" have no digits. At most 18 digits are taken because any such
    // number fits a long long, so the sum below cannot overflow; leading zeros count towards the
    // 18.
    if (i == n || n - i > 18)
        return std::nullopt;
    long long value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

const QString &currentReader()
{
    static const QString name = QStringLiteral("open_14_00");
    return name;
}

// The number a text holds, into v, when it converts to T (fractions round
// half to even); without throwing, since skip mode meets many damaged
// values. Not as an optional: read back at once, its two parts cost a
// stalled load on every one of a file's million values.
template <typename T>
bool numberOf(QStringView text, T &v)
{
    if (const std::optional<long long> n = plainInteger(text);
        n && *n >= std::numeric_limits<T>::min() && *n <= std::numeric_limits<T>::max()) {
        v = T(*n);
        return true;
    }
    // Also reached by plain integers that are too long or outside T's range; the range test below
    // then turns them down.
    const std::optional<double> n = parseNumber(text.toString());
    if (!n)
        return false;
    const double r = roundHalfEven(*n);
    // The range is tested after rounding: for a 16-bit T, 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and fails. Written as a negated "inside", the test also rejects a NaN,
    // which compares false with everything.
    if (!(r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max())))
        return false;
    v = T(r);
    return true;
}

// Why a text does not convert to T: not a number, or out of T's range.
template <typename T>
std::pair<int, QString> numberFailure(QStringView text)
{
    // Meant for texts numberOf has already refused: parsing once more tells the two reasons apart,
    // and whatever does parse must have failed on the range.
    if (!parseNumber(text.toString()))
        return {errnum::TypeMismatch, text.isEmpty() ? QStringLiteral("Es fehlt eine Zahl (leerer Eintrag).")
                                                     : QStringLiteral("\"%1\" ist keine Zahl.").arg(display(text))};
    return {errnum::Overflow, QStringLiteral("Die Zahl \"%1\" liegt außerhalb des Wertebereichs %2 bis %3.")
                                  .arg(display(text))
                                  .arg(std::numeric_limits<T>::min())
                                  .arg(std::numeric_limits<T>::max())};
}

// The strict conversion: the number, or an error raised under the reader's name. The reason is
// worked out only after a failure, which keeps the usual path short.
template <typename T>
T convertNumber(QStringView text, const QString &reader)
{
    if (T v{}; numberOf(text, v))
        return v;
    auto [number, description] = numberFailure<T>(text);
    raiseError(number, reader, description);
}

QString byteRangeFailure(std::int32_t value)
{
    return QStringLiteral("Die Zahl %1 liegt außerhalb des Wertebereichs 0 bis 255.").arg(value);
}

}  // namespace

// Numbers start at 1. Anything outside 1 to kSectionCount raises an error before the list is
// touched.
QString sectionTitle(int number)
{
    if (number < 1 || number > kSectionCount)
        raiseError(errnum::SubscriptOutOfRange, QStringLiteral("sectionTitle"),
                   QStringLiteral("Abschnitt %1 gibt es nicht").arg(number));
    return titles().at(number - 1);
}

QString sectionTitleLine(int number)
{
    return QStringLiteral("----- ") + sectionTitle(number) + QStringLiteral(" -----");
}

// A text without control characters comes back as it is, sharing its data; a new string is built
// only when there is something to remove.
QString withoutControlCharacters(const QString &text)
{
    const qsizetype first = firstControl(text);
    return first == text.size() ? text : withoutControlsFrom(text, first);
}

// True for an empty text and for one made up of control characters alone. A space counts as
// content.
bool isEmptyItem(const QString &text)
{
    for (QChar c : text)
        if (!isControl(c))
            return false;
    return true;
}

// Without a reader's name, a failure is reported under the current reader's.
std::int16_t convertInteger(QStringView text) { return convertNumber<std::int16_t>(text, currentReader()); }
std::int32_t convertLong(QStringView text) { return convertNumber<std::int32_t>(text, currentReader()); }
std::int16_t convertInteger(QStringView text, const QString &reader)
{
    return convertNumber<std::int16_t>(text, reader);
}
std::int32_t convertLong(QStringView text, const QString &reader) { return convertNumber<std::int32_t>(text, reader); }

// ---------------------------------------------------------------- plans

const ReadPlan &ReadPlan::current()
{
    // The plan for the current format: all sections from 1 to kSectionCount, each with a title
    // line. It is built once and shared by reference.
    static const ReadPlan plan = [] {
        QList<int> all;
        for (int n = 1; n <= kSectionCount; ++n)
            all.append(n);
        return ofSections(currentReader(), kProgressMaximum, all);
    }();
    return plan;
}

QString ReadPlan::title(int number) const
{
    // A plan without titles of its own uses the current ones. With its own list, a number outside
    // it gives an empty title instead of an error.
    if (titles.isEmpty())
        return sectionTitle(number);
    return titles.value(number - 1);
}

ReadPlan ReadPlan::ofSections(const QString &reader, int progressMaximum, const QList<int> &numbers,
                              const QList<int> &untitled)
{
    ReadPlan plan;
    plan.reader = reader;
    plan.progressMaximum = progressMaximum;
    // The step hangs on the section's number and not on its neighbours in this plan. A plan that
    // leaves out 56, say, has no step for the Tasten matrices, so progressMaximum has to suit the
    // sections chosen.
    for (int n : numbers)
        plan.sections.append({n, stepAfter(n) ? 1 : 0, !untitled.contains(n)});
    return plan;
}

// ---------------------------------------------------------------- writer


ProjectFileWriter::ProjectFileWriter(bool progress) : m_progress(progress)
{
    if (m_progress)
        platform::prompts().progress(QString(), 0, kProgressMaximum);
}

// A list must be closed with endList first. The step for the previous section is made here, once
// that section is complete: starting 19 makes the one for 17 and 18 together, starting 18 makes
// none.
void ProjectFileWriter::beginSection(int number)
{
    Q_ASSERT(!m_inList);
    checkOrder(m_section, number, "generate_SetupFile_2");
    if (m_section > 0 && stepAfter(m_section))
        step();
    m_section = number;
    // Raises on purpose at a chosen section, before its title is written, so the text then ends
    // with the section before.
    if (number == m_failAt)
        raiseError(errnum::BadArgument, QStringLiteral("generate_SetupFile_2"), QStringLiteral("Testfehler"));
    appendRawLine(sectionTitleLine(number));
}

void ProjectFileWriter::appendLine(const QString &text)
{
    Q_ASSERT(!m_inList);
    putText(text);
    m_text.put(u"\r\n");
}

// The number goes in directly, and the empty raw line after it adds just the CR LF.
void ProjectFileWriter::appendLine(std::int32_t value)
{
    m_text.decimal(value);
    appendRawLine(QStringView());
}

// Writes the text unfiltered. The caller must keep CR LF out of it, or the reader sees two lines.
void ProjectFileWriter::appendRawLine(QStringView text)
{
    Q_ASSERT(!m_inList);
    m_text.put(text);
    m_text.put(u"\r\n");
}

// The CR ends an item and does not separate two, so the last item has one as well and an empty
// text still counts as an item. The list stays open until endList.
void ProjectFileWriter::item(const QString &text)
{
    m_inList = true;
    putText(text);
    m_text.put(u"\r");
}

void ProjectFileWriter::item(std::int32_t value)
{
    m_inList = true;
    m_text.decimal(value);
    m_text.put(u"\r");
}

// Unfiltered, like appendRawLine: a CR inside the text would be read back as the end of an item
// and shift those after it.
void ProjectFileWriter::rawItem(QStringView text)
{
    m_inList = true;
    m_text.put(text);
    m_text.put(u"\r");
}

// Closes the list line. Items "a" and "b" give "a CR b CR" and then CR LF; the reader takes off
// the final CR LF and is left with "a CR b CR", where both items still have their CR. A list
// without items becomes an empty line.
void ProjectFileWriter::endList()
{
    m_inList = false;
    m_text.put(u"\r\n");
}

// Steps are counted even when no progress is shown.
void ProjectFileWriter::step()
{
    ++m_steps;
    progress();
}

void ProjectFileWriter::progress()
{
    if (m_progress)
        platform::prompts().progress(QString(), m_steps, kProgressMaximum);
}

void ProjectFileWriter::putText(const QString &text)
{
    // The same as put(withoutControlCharacters(text)) in one pass: the
    // room of the characters left out is given back.
    const char16_t *from = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    // Room for the worst case, in which every character stays. For "a", TAB, "b" three places are
    // asked for, two are filled and one is given back.
    char16_t *to = m_text.room(n);
    qsizetype kept = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (!isControl(QChar(from[i])))
            to[kept++] = from[i];
    m_text.giveBack(n - kept);
}

QString ProjectFileWriter::text() const { return m_text.text(); }

QString ProjectFileWriter::takeText() { return m_text.take(); }

// ---------------------------------------------------------------- reader

ProjectFileReader::ProjectFileReader(QString fileText, bool progress, const ReadPlan &plan)
    : m_plan(plan), m_text(std::move(fileText)), m_progress(progress)
{
    if (m_progress)
        platform::prompts().progress(QString(), 0, m_plan.progressMaximum);
}

// The next line without its CR LF, as a view into m_text, so it holds only while that text is
// unchanged. For "ab CR LF cd" the calls give "ab", then "cd", and the third fails. A file that
// ends in CR LF has no further empty line after it.
QStringView ProjectFileReader::nextLine()
{
    if (m_pos >= m_text.size()) {
        // Set before fail raises, so it can still be seen once the error has been caught.
        m_pastEnd = true;
        fail(62, QStringLiteral("Die Datei endet vorzeitig."));
    }
    // Only CR LF ends a line. An LF is rare inside a line while a list line
    // holds a CR per item, so look for the LF and check the CR before it.
    qsizetype end = -1;
    for (qsizetype lf = m_text.indexOf(u'\n', m_pos); lf >= 0; lf = m_text.indexOf(u'\n', lf + 1)) {
        // An LF at the very start of the line has no CR of its own line before it; at the start of
        // the file the index would even be -1.
        if (lf > m_pos && m_text.at(lf - 1) == u'\r') {
            end = lf - 1;
            break;
        }
    }
    QStringView line;
    if (end < 0) {
        // The last line of a file that does not end with CR LF.
        line = QStringView(m_text).mid(m_pos);
        m_pos = m_text.size();
    } else {
        line = QStringView(m_text).mid(m_pos, end - m_pos);
        // end is the position of the CR, so 2 leads past the CR and the LF.
        m_pos = end + 2;
    }
    // Counted after a line is found, so notes made while its content is examined name that line.
    ++m_lineNumber;
    return line;
}

void ProjectFileReader::fail(int number, const QString &description) const
{
    raiseError(number, m_plan.reader, description);
}

QString ProjectFileReader::headerLine() { return nextLine().toString(); }

// Accepts only the section the plan has next, and first makes the steps due after the previous
// one, or after the header lines for the first section. m_section is set before the title is read,
// so an error there is placed in the new section. The title is kept but not compared, and an
// untitled section leaves the earlier m_lastTitle standing.
void ProjectFileReader::beginSection(int number)
{
    if (m_nextPlanned >= m_plan.sections.size() || m_plan.sections.at(m_nextPlanned).number != number)
        raiseError(errnum::BadArgument, m_plan.reader,
                   QStringLiteral("Abschnitt %1 folgt auf Abschnitt %2").arg(number).arg(m_section));
    const int steps =
        m_nextPlanned == 0 ? m_plan.stepsAfterHeader : m_plan.sections.at(m_nextPlanned - 1).stepsAfter;
    for (int i = 0; i < steps; ++i)
        step();
    const PlannedSection &planned = m_plan.sections.at(m_nextPlanned++);
    m_section = number;
    // A block name left from the previous section would otherwise win over the new section's title
    // in place().
    m_block.clear();
    if (planned.titled)
        m_lastTitle = nextLine().toString();
}

bool ProjectFileReader::plans(int number) const
{
    for (const PlannedSection &s : m_plan.sections)
        if (s.number == number)
            return true;
    return false;
}

// The closest description at hand: the block if one is set, else the section's title, else the
// header lines before the first section.
QString ProjectFileReader::place() const
{
    if (!m_block.isEmpty())
        return m_block;
    if (m_section > 0)
        return m_plan.title(m_section);
    return QStringLiteral("Kopfzeilen");
}

void ProjectFileReader::skipLines(int count)
{
    for (int i = 0; i < count; ++i)
        nextLine();
}

template <class Describe>
void ProjectFileReader::note(ReadTally &t, int n, int line, Describe &&describe)
{
    // The place of the first case is kept even without an open log, and it must be taken before
    // the count grows.
    if (t.count == 0) {
        t.firstLine = line;
        t.firstPlace = place();
    }
    t.count += n;
    // A damaged file can hold a million of them: their lines are only put
    // together where a log takes them.
    CLogger &log = GetLogger();
    if (log.isOpen())
        log.LogError(QStringLiteral("%1 - Zeile %2 (%3): %4").arg(m_plan.reader).arg(line).arg(place(), describe()));
}

void ProjectFileReader::noteSkipped(const QString &description)
{
    noteSkippedBy([&] { return description; });
}

// Counts one value and adds that it keeps its default. This holds because the take methods leave
// their target untouched on failure; the caller must have put the default there beforehand.
template <class Describe>
void ProjectFileReader::noteSkippedBy(Describe &&describe)
{
    note(m_skipped, 1, m_lineNumber,
         [&] { return describe() + QStringLiteral(" Der Wert behält seinen Standardwert."); });
}

// Cuts a text to kLongestText and tallies the cut. A line of 0 or less stands for the line read
// last.
QString ProjectFileReader::fieldText(QString text, int line)
{
    if (text.size() <= kLongestText)
        return text;
    if (line <= 0)
        line = m_lineNumber;
    // Noted before truncate, since the message gives the original length.
    note(m_cut, 1, line, [&] {
        return QStringLiteral("Ein Text von %1 Zeichen wird auf %2 Zeichen gekürzt.")
            .arg(text.size())
            .arg(kLongestText);
    });
    text.truncate(kLongestText);
    // Releases the memory of the part cut off, which truncate alone may keep.
    text.squeeze();
    return text;
}

QString ProjectFileReader::textWithoutControls(QStringView text)
{
    const qsizetype first = firstControl(text);
    if (first == text.size())
        return text.toString();
    QString kept = withoutControlsFrom(text, first);
    const qsizetype dropped = text.size() - kept.size();
    // The tally counts characters, not texts. For "ab", TAB, "c" it grows by 1 and the message
    // names character 3, counted from 1.
    note(m_dropped, int(dropped), m_lineNumber, [&] {
        return QStringLiteral("Zeichen, die kein Text enthalten darf, werden entfernt: %1 (das erste bei Zeichen %2).")
            .arg(dropped)
            .arg(first + 1);
    });
    return kept;
}

void ProjectFileReader::noteItemsAfter(QStringView rest, int line)
{
    if (rest.isEmpty())
        return;
    // A rest without a final CR still holds one more entry: "x CR y CR" and "x CR y" both count as
    // 2.
    const int items = int(rest.count(u'\r')) + (rest.endsWith(u'\r') ? 0 : 1);
    note(m_extraItems, items, line,
         [&] { return QStringLiteral("Einträge nach dem letzten gelesenen werden übergangen: %1.").arg(items); });
}

// Outside skip mode a bad value raises an error. In skip mode it is noted, v keeps what it held
// and the result is false.
template <typename T>
bool ProjectFileReader::takeNumberOf(QStringView text, T &v)
{
    if (!m_skipMode) {
        v = convertNumber<T>(text, m_plan.reader);
        return true;
    }
    if (numberOf(text, v))
        return true;
    noteSkippedBy([&] { return numberFailure<T>(text).second; });
    return false;
}

bool ProjectFileReader::takeNumber(QStringView text, std::int16_t &v) { return takeNumberOf(text, v); }

bool ProjectFileReader::takeNumber(QStringView text, std::int32_t &v) { return takeNumberOf(text, v); }

bool ProjectFileReader::takeByte(QStringView text, std::uint8_t &v)
{
    // Read as a 32-bit number first, so 300 gets the message about 0 to 255. A number too large
    // even for 32 bits already fails in takeNumber, with that wider range in its text; either way
    // a bad value is noted once.
    std::int32_t value = 0;
    if (!takeNumber(text, value))
        return false;
    if (value < 0 || value > 255) {
        if (!m_skipMode)
            raiseError(errnum::Overflow, m_plan.reader, byteRangeFailure(value));
        noteSkippedBy([&] { return byteRangeFailure(value); });
        return false;
    }
    v = std::uint8_t(value);
    return true;
}

// Unlike takeNumber, this raises an error in skip mode too; so do the line and list methods built
// on it and on toLong.
std::int16_t ProjectFileReader::toInteger(QStringView text) const
{
    return convertNumber<std::int16_t>(text, m_plan.reader);
}

std::int32_t ProjectFileReader::toLong(QStringView text) const
{
    return convertNumber<std::int32_t>(text, m_plan.reader);
}

QString ProjectFileReader::rawLine() { return nextLine().toString(); }

QString ProjectFileReader::textLine() { return textWithoutControls(nextLine()); }

std::int16_t ProjectFileReader::integerLine() { return toInteger(nextLine()); }

std::int32_t ProjectFileReader::longLine() { return toLong(nextLine()); }

// Only a line that is exactly "1" is set. Anything else, "-1", " 1" or an empty line included,
// reads as 0 without an error.
std::int16_t ProjectFileReader::flagLine() { return nextLine() == u"1" ? 1 : 0; }

// The default stands in for an empty line only; a line holding just a space goes through the
// conversion.
std::int16_t ProjectFileReader::integerLineOr(std::int16_t emptyDefault)
{
    const QStringView line = nextLine();
    return line.isEmpty() ? emptyDefault : toInteger(line);
}

std::int32_t ProjectFileReader::longLineOr(std::int32_t emptyDefault)
{
    const QStringView line = nextLine();
    return line.isEmpty() ? emptyDefault : toLong(line);
}

ListCursor ProjectFileReader::list()
{
    // The line has to be read before the cursor is made, because nextLine advances m_lineNumber
    // and the cursor keeps the number of its own line. The cursor also holds a view of the text
    // and refers to this reader, so it must not outlive the reader.
    const QStringView line = nextLine();
    return ListCursor(*this, line, m_lineNumber);
}

void ProjectFileReader::step()
{
    ++m_steps;
    // A bar refuses a value above its maximum and keeps the one it shows.
    if (m_progress && m_steps <= m_plan.progressMaximum)
        platform::prompts().progress(QString(), m_steps, m_plan.progressMaximum);
}

// ---------------------------------------------------------------- list cursor

QStringView ListCursor::next()
{
    // An item counts only with its CR: "a CR b" gives "a", and the next call fails at entry 2
    // although "b" is there.
    const qsizetype cr = m_line.indexOf(u'\r', m_pos);
    if (cr < 0) {
        // Tells finish() that the list has already failed, so it does not report the rest as extra
        // items.
        m_ranOut = true;
        m_reader->fail(62, QStringLiteral("Die Tabellenzeile endet vor ihrem Eintrag %1.").arg(m_items + 1));
    }
    const QStringView item = m_line.mid(m_pos, cr - m_pos);
    m_pos = cr + 1;
    ++m_items;
    return item;
}

// Control characters go first, so the length limit applies to what is left.
QString ListCursor::text() { return m_reader->fieldText(m_reader->textWithoutControls(next())); }

QString ListCursor::rawText() { return m_reader->fieldText(next().toString()); }

std::int16_t ListCursor::integer() { return m_reader->toInteger(next()); }

std::int32_t ListCursor::longValue() { return m_reader->toLong(next()); }

std::int16_t ListCursor::flag() { return next() == u"1" ? 1 : 0; }

// Passes over one item, and fails like the other calls when there is none.
void ListCursor::skip() { next(); }

// Uses the same test as next(), so a true result means the next item can be fetched without
// failing.
bool ListCursor::hasItem() const { return m_line.indexOf(u'\r', m_pos) >= 0; }

// To be called after the last wanted item; entries still left are tallied, not treated as an
// error. The cursor's own line number is used because the reader may have moved on since.
void ListCursor::finish()
{
    if (!m_ranOut)
        m_reader->noteItemsAfter(m_line.mid(m_pos), m_lineNumber);
}

}  // namespace qov::projectfile
