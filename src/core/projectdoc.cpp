/*
 * Renders a German plain-text listing of a project in memory and saves it to a file the user
 * picks. ProjectDocumentationText walks the tables of ProjectData in a fixed order and appends
 * them to a Document, which ends each line with CR LF and separates the fields of a row by tabs.
 * PrintProjectDocumentation builds that text first, then asks for the path, writes the file and
 * tells the caller the result as a DocumentationOutcome. The text is complete before the dialog
 * opens, so the file shows the project as it was at the call.
 */
#include "core/projectdoc.h"

#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/files.h"
#include "core/projectdata.h"
#include "platform/ansi.h"
#include "platform/prompts.h"

namespace qov {

namespace {

const QChar kTab = QLatin1Char('\t');
const QString kCrLf = QStringLiteral("\r\n");

// Collects the text in one growing string. Both line and row append the line end themselves, so
// callers pass text without one; the text goes in as given, without quoting or escaping.
class Document {
public:
    void line(const QString &text = QString())
    {
        m_text += text;
        m_text += kCrLf;
    }
    void emptyLines(int count)
    {
        for (int i = 0; i < count; ++i)
            line();
    }
    // Fields joined by tabs, as one line.
    void row(std::initializer_list<QString> fields)
    {
        // The tab goes before each field but the first, so a row has no trailing tab. An empty
        // field still gets its tab and keeps the later columns in place: a, empty, c becomes a,
        // tab, tab, c.
        bool first = true;
        for (const QString &field : fields) {
            if (!first)
                m_text += kTab;
            first = false;
            m_text += field;
        }
        m_text += kCrLf;
    }
    // Moves the text out instead of copying it, so it is called once, as the last step; the
    // content of the document must not be relied on afterwards.
    QString take() { return std::move(m_text); }

private:
    QString m_text;
};

QString n(int value) { return QString::number(value); }

// A code outside 0 to 2 gives an empty string, so the row keeps its last column but shows nothing
// in it.
QString switchRestartWord(std::int16_t value)
{
    switch (value) {
    case 0: return QStringLiteral("aus");
    case 1: return QStringLiteral("EIN");
    case 2: return QStringLiteral("Zustand wie vorher");
    default: return QString();
    }
}

QString dimmerPhaseWord(std::int16_t value)
{
    switch (value) {
    case 0: return QStringLiteral("anschnitt");
    case 1: return QStringLiteral("ABSCHNITT");
    default: return QString();
    }
}

// Only 0 and 1 are codes; other values are printed as a percentage, so 60 gives "60 %" while 1
// means the previous state and not 1 %.
QString dimmerRestartLevel(std::int16_t value)
{
    switch (value) {
    case 0: return QStringLiteral("aus");
    case 1: return QStringLiteral("Zustand wie vorher");
    default: return n(value) + QStringLiteral(" %");
    }
}

}  // namespace

QString ProjectDocumentationText(const ProjectData &pd)
{
    Document doc;
    doc.emptyLines(2);
    const QString heading = QStringLiteral("DOKUMENTATION PROJEKT ") + pd.ProjectPath;
    doc.line(heading);
    // The underline takes its length from the finished heading and so follows the length of the
    // project path.
    doc.line(QString(heading.size(), QLatin1Char('=')));
    doc.line(pd.ProgramTitle);
    doc.emptyLines(2);

    doc.line(QStringLiteral("TIMER"));
    for (int t = 0; t < model::Timers; ++t)
        doc.line(QStringLiteral("Timer ") + n(t) + QLatin1Char(':') + pd.array_TimerText[t]);
    doc.emptyLines(2);

    doc.line(QStringLiteral("RELAISAUSGAENGE TERAVIN Relais/Antrieb"));
    doc.row({QStringLiteral("Ausgangs-Nr."), QStringLiteral("Ausgangsbezeichnung"), QStringLiteral("Bei Neustart")});
    for (int m = 0; m < model::RegModules; ++m) {
        for (int c = 0; c < model::RegChannelsPerModule; ++c) {
            // Names and restart codes lie in flat arrays, so module and channel are turned into
            // one position. The label keeps the pair, both counted from 0: module 3, channel 2 is
            // printed as O3-2.
            const int o = regOutputIndex(m, c);
            doc.row({QStringLiteral("Ausgang O") + n(m) + QLatin1Char('-') + n(c), pd.array_SwitchOutputName[o],
                     switchRestartWord(pd.array_SwitchOutputRestart[o])});
        }
    }
    doc.emptyLines(2);

    doc.line(QStringLiteral("DIMMERAUSGAENGE TERAVIN Licht"));
    doc.row({QStringLiteral("Ausgangs-Nr."), QStringLiteral("Ausgangsbezeichnung"), QStringLiteral("An- / Abschnitt"),
             QStringLiteral("Intensität bei Neustart")});
    for (int m = 0; m < model::DimmerModules; ++m) {
        for (int c = 0; c < model::DimmerChannelsPerModule; ++c) {
            const int o = dimmerChannelIndex(m, c);
            // Name, phase code and restart level come from three parallel arrays read at the same
            // position o.
            doc.row({QStringLiteral("Ausgang D") + n(m) + QLatin1Char('-') + n(c), pd.array_DimmerOutputName[o],
                     dimmerPhaseWord(pd.array_iniDim_Betriebsart[o]),
                     dimmerRestartLevel(pd.array_DimmerRestartLevel[o])});
        }
    }
    doc.emptyLines(2);

    doc.line(QStringLiteral("SCHALTUHR AUF RELAISAUSGÄNGE WIRKEND"));
    doc.row({QStringLiteral("Schaltuhr-Nr."), QStringLiteral("Wochentag-Nr. (Mo=0)"), QStringLiteral("Schalt-Nr."),
             QStringLiteral("Bezeichnung"), QStringLiteral("Schaltzeit"), QStringLiteral("Ausgangs-Nr."),
             QStringLiteral("Ausgangsbezeichnung"), QStringLiteral("Funktion")});
    for (int k = 0; k < model::ClockBanks; ++k) {
        for (int d = 0; d < model::ClockDays; ++d) {
            for (int e = 0; e < model::ClockRows; ++e) {
                const int i = clockEntryIndex(e, d, k);
                // Clock and entry are printed from 1, the day from 0 as its heading says: k = 0, d
                // = 0, e = 0 gives 1, 0, 1. Note that clockEntryIndex takes the entry first and
                // the clock last, the reverse of the loop nesting.
                doc.row({n(k + 1), n(d), n(e + 1), pd.array_ClockEntryText[i], pd.array_ClockEntryTime[i]});
            }
        }
    }
    doc.emptyLines(2);

    doc.line(QStringLiteral("SCHALTUHR-SEQUENZER"));
    doc.row({QStringLiteral("Seq.-Nr."), QStringLiteral("Ab Datum"), QStringLiteral("Schaltuhr-Nr."),
             QStringLiteral("Mo-So"), QStringLiteral("Täglich")});
    for (int r = 0; r < model::LegacySequencerRows; ++r)
        doc.row({n(r), pd.array_SequencerDate[r], n(pd.array_LegacySequencerRowKind[r]),
                 n(pd.array_LegacySequencerRowFlagA[r]), n(pd.array_LegacySequencerRowFlagB[r])});
    doc.emptyLines(4);

    doc.line(QStringLiteral("NOTIZEN"));
    doc.line(pd.ProjectNotes);
    doc.line();
    doc.line(QStringLiteral("ENDE *** ").repeated(8));
    doc.line();
    return doc.take();
}

DocumentationOutcome PrintProjectDocumentation(ProjectData &pd)
{
    QString text;
    {
        // The inner block ends the life of this object as soon as the text is built, before the
        // save dialog opens.
        BusyPointer busy;
        text = ProjectDocumentationText(pd);
    }

    // Proposes the project path as file name. After a cancel the field keeps this proposal, since
    // the chosen path is stored only further down.
    pd.DocumentationFilePath = pd.ProjectPath;
    platform::FileRequest request;
    request.directory = dialogStartFolder(pd);
    request.fileName = pd.DocumentationFilePath;
    request.filter = QStringLiteral("Setup (*.txt)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString chosen = platform::prompts().saveFileName(request);
    if (chosen.isEmpty())
        return DocumentationOutcome::Cancelled;

    // Stored before the write, so the chosen path stays in the field also when writing fails.
    pd.DocumentationFilePath = chosen;
    const platform::FileResult written = platform::writeAnsiFile(chosen, text);
    if (!written.ok) {
        // The two-argument form of arg fills both places in one pass, so a "%2" inside the path is
        // not replaced by the error text.
        GetLogger().LogError(QStringLiteral("Drucken_Click - %1 - %2").arg(chosen, written.error));
        showFileErrorBox(QStringLiteral("Drucken_Click"), errnum::FileAccessError,
                         written.error + QStringLiteral(". Die Datei mit diesem Namen ist möglicherweise "
                                                        "schreibgeschützt. Speichern Sie anschliessend die Datei "
                                                        "mit 'Speichern unter' unter einem anderen Namen oder in "
                                                        "einen anderen Ordner."));
        return DocumentationOutcome::Failed;
    }

    platform::prompts().beep();
    platform::showMessage(QStringLiteral("Die TXT-Datei kann nun in Excel oder Word geöffnet werden. Die Daten sind "
                                         "getrennt durch Tabulatoren: dies müssen Sie beim Öffnen eventuell angeben."),
                          platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Information"));
    return DocumentationOutcome::Written;
}

}  // namespace qov
