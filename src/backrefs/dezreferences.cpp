/*
 * Reports what acts on one switch output, and on request moves or clears those links.
 * backrefSchaltaktorDEZ does the work for both output families, chosen by letter: it checks the
 * indexes, then either lets the report engine list the links or rewrites the model in place. A
 * link takes two forms, a non-zero cell in an action matrix or a stored code that names the
 * output, and a rewrite has to cover both. The last functions look from the other side, at the key
 * matrix rows that belong to an input module.
 */
#include "backrefs/dezreferences.h"

#include "backrefs/reportengine.h"
#include "backrefs/reports.h"
#include "backrefs/switchcells.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/textroutines.h"

#include <algorithm>
#include <array>

namespace qov::backrefs {

namespace {

constexpr int AlwaysOff = 1856;

// Other stands for an unrecognised mode word. It follows the same path as Move and Clear and still
// finds the links, but changes none of them.
enum class Mode { Show, Move, Clear, Other };

// The comparison is exact, letter case included, so "show" gives Other.
Mode modeOf(const QString &mode)
{
    if (mode == QLatin1String("Show"))
        return Mode::Show;
    if (mode == QLatin1String("Move"))
        return Mode::Move;
    if (mode == QLatin1String("Clear"))
        return Mode::Clear;
    return Mode::Other;
}

// The dash counts differ to keep both lines equally long: "ja" with 50 dashes and "keine" with 47
// each make 52 characters.
QString dezEndLine(bool found)
{
    return found ? QStringLiteral("-------- Listenende, aktive Verknüpfungen = ja ") + QString(50, QLatin1Char('-'))
                 : QStringLiteral("-------- Listenende, aktive Verknüpfungen = keine ") + QString(47, QLatin1Char('-'));
}

// A device whose inputs reach past input id 1023 (only a damaged file holds
// one) is named in the log before anything is written; its inputs there
// are skipped.
void logInputOverflow(const ProjectData &pd)
{
    for (int e = 0; e < model::DeviceSlots; ++e) {
        const QString &addressText = pd.array_TasterAdresse.data()[e];
        if (addressText.isEmpty())
            continue;
        // A slot whose address is not a number has no input ids to check and is passed over.
        const auto address = tryInt32(addressText);
        if (!address)
            continue;
        int inputs;
        // These types have a fixed number of inputs. The others count four for each address in
        // array_AnzahlAdresse, and a count that cannot be read gives 0, which is not logged.
        switch (pd.array_TasterTyp.data()[e]) {
        case 45:
        case 89:
        case 103:
        case 118:
            inputs = 4;
            break;
        case 69:
            inputs = 8;
            break;
        case 72:
        case 76:
        case 94:
            inputs = 24;
            break;
        default:
            inputs = 4 * tryInt32(pd.array_AnzahlAdresse.data()[e]).value_or(0);
            break;
        }
        // With address 255 and type 69 the inputs run from 1020 to 1027, so the log names 1024,
        // the first id past the end. The sum is done in long long because four times a large
        // address would overflow an int.
        const long long last = 4LL * *address + inputs - 1;
        if (inputs > 0 && last >= model::InputIds)
            GetLogger().LogError(QStringLiteral("backrefSchaltaktorDEZ EventNbr overflow: ") +
                                 QString::number(std::max<long long>(4LL * *address, model::InputIds)));
    }
}

struct MatrixSet {
    ActionMatrix *keys, *timers, *clocks, *cameras, *weather, *logic, *thermostats, *functionModules;
};

// The fields are filled by position and share one type, so a swapped pair would compile and
// rewrite the wrong kind. rewriteSources uses the pointers without a null check, so all eight
// matrices must exist for the target.
MatrixSet matricesOf(ProjectData &pd, QStringView target)
{
    return {pd.matrix(u"Tasten", target), pd.matrix(u"Timer", target),  pd.matrix(u"Schaltuhren", target),
            pd.matrix(u"WebCam", target), pd.matrix(u"Wetter", target), pd.matrix(u"Logic", target),
            pd.matrix(u"Thermo", target), pd.matrix(u"Template", target)};
}

// Moves or clears every source whose plane 0 acts on the output, whatever
// the source's state: an action aimed at an output that moves or goes must
// not stay behind.
bool rewriteSources(ProjectData &pd, const MatrixSet &m, Mode mode, int output, int destination,
                    const QString &letter)
{
    const std::pair<int, ActionMatrix *> kinds[] = {
        {sourcekind::Keys, m.keys},       {sourcekind::Weather, m.weather}, {sourcekind::Clocks, m.clocks},
        {sourcekind::Timers, m.timers},   {sourcekind::Thermostats, m.thermostats},
        {sourcekind::FunctionModules, m.functionModules}, {sourcekind::Cameras, m.cameras},
        {sourcekind::Logic, m.logic}};
    bool found = false;
    for (const auto &[kind, matrix] : kinds)
        for (int source = 0; source < matrix->sources(); ++source) {
            // Plane 0 alone decides: a source with values only in higher planes is neither counted
            // nor rewritten.
            if (matrix->cell(source, output, 0) == 0)
                continue;
            found = true;
            if (mode == Mode::Move)
                moveSwitchMatrixColumns(pd, kind, source, output, letter, destination);
            else if (mode == Mode::Clear)
                clearSwitchMatrixColumns(pd, kind, source, output, letter);
        }
    return found;
}

// Rewrites every reference that names the output by its code, whether or
// not the module holding it is in use.
class ReferenceRewriter {
public:
    // Codes are the output index plus the family's offset. Moving DEZ output 7 to 12 looks for
    // 1344 + 7 = 1351 and writes 1356; for REG outputs the offset is 0.
    ReferenceRewriter(Mode mode, int code, int offset, int destination)
        : mode(mode), code(code), moved(offset + destination), cleared(AlwaysOff + destination)
    {
    }

    // A value that already names the destination does not match and stays, so after a move both
    // old and new references point there.
    void word(std::int16_t &value, bool led = false)
    {
        if (value != code)
            return;
        found = true;
        if (mode == Mode::Move)
            value = std::int16_t(moved);
        else if (mode == Mode::Clear)
            value = std::int16_t(led ? AlwaysOff : cleared);
    }
    // The text is compared as a number, and text that is not a number is left untouched.
    void text(QString &value)
    {
        const auto number = tryInt32(value);
        if (!number || *number != code)
            return;
        found = true;
        if (mode == Mode::Move)
            value = QString::number(moved);
        else if (mode == Mode::Clear)
            value = QString::number(cleared);
    }
    // The code follows a leading 1, which is kept: with the move from 7 to 12, "11351" becomes
    // "11356". An entry that starts with another character is skipped, even if it holds the code.
    void lock(QString &value)
    {
        if (!value.startsWith(QLatin1Char('1')))
            return;
        const auto number = tryInt32(value.mid(1));
        if (!number || *number != code)
            return;
        found = true;
        if (mode == Mode::Move)
            value = QLatin1Char('1') + QString::number(moved);
        else if (mode == Mode::Clear)
            value = QLatin1Char('1') + QString::number(cleared);
    }
    template <typename Table>
    void texts(Table &table)
    {
        for (QString &value : table)
            text(value);
    }
    template <typename Table>
    void locks(Table &table)
    {
        for (QString &value : table)
            lock(value);
    }

    bool found = false;

private:
    Mode mode;
    int code;
    int moved;
    int cleared;
};

bool rewriteReferences(ProjectData &pd, Mode mode, int code, int offset, int destination)
{
    ReferenceRewriter r(mode, code, offset, destination);
    for (std::int16_t &value : pd.array_LedFeedback)
        r.word(value, true);
    for (int w = 0; w < model::WeatherFunctions; ++w) {
        r.word(pd.array_WeatherEnableOutputA[w]);
        r.word(pd.array_WeatherEnableOutputB[w]);
    }
    r.texts(pd.array_LogicInput0);
    r.texts(pd.array_LogicInput1);
    r.texts(pd.array_LogicInput2);
    r.texts(pd.array_TemplateEnable0);
    r.texts(pd.array_TemplateEnable1);
    r.texts(pd.array_TemplateSelect0);
    r.texts(pd.array_TemplateSelect1);
    for (auto *input : pd.thermoInputColumns())
        r.texts(*input);
    // Both motor families are searched whichever letter was given, because the code in the entry,
    // not the table, tells which family the output belongs to.
    r.locks(pd.array_Mot_virtSoftUnten);
    r.locks(pd.array_Mot_virtReinigungssperre);
    r.locks(pd.array_Mot_virtWettersperre);
    r.locks(pd.array_Mot_virtAussperrsperre);
    r.locks(pd.array_MotDez_virtSoftUnten);
    r.locks(pd.array_MotDez_virtReinigungssperre);
    r.locks(pd.array_MotDez_virtWettersperre);
    r.locks(pd.array_MotDez_virtAussperrsperre);
    return r.found;
}

}  // namespace

// Returns an empty text, with the model unchanged, for an unknown letter, an index out of range or
// a move onto the same output. destination is checked in each mode, so callers that only show pass
// 0.
QString backrefSchaltaktorDEZ(ProjectData &pd, std::int16_t output, std::int16_t destination, const QString &mode,
                              const QString &letter)
{
    const bool dez = letter == QLatin1String("i");
    if (!dez && letter != QLatin1String("o")) {
        GetLogger().LogWarning(QStringLiteral("backrefSchaltaktorDEZ address Range not valid: ") + letter);
        return {};
    }
    const int last = dez ? model::DezOutputs - 1 : model::RegOutputs - 1;
    if (output < 0 || destination < 0 || output > last || destination > last)
        return {};
    const Mode how = modeOf(mode);
    if (how == Mode::Move && output == destination)
        return {};

    const int offset = dez ? 1344 : 0;
    // The label carries the module number: DEZ outputs are divided by 2 and REG outputs by 8, so
    // output 17 gives 8 or 2.
    const QString label = QStringLiteral("Schaltausgang ") + letter +
                          PadToThreeDigits(std::int16_t(dez ? output / 2 : output / 8)) + QLatin1Char('-') +
                          getChannelNumberFromArrayNbr(pd, letter, output);
    // Name and restart line are copied before the channel record is moved or cleared, so the
    // report still describes the output as it was.
    const QString name = dez ? pd.array_DezOutputName[output] : pd.array_SwitchOutputName[output];
    const QString restart =
        switchRestartLine(dez ? pd.array_DezOutputRestart[output] : pd.array_SwitchOutputRestart[output]);
    logInputOverflow(pd);

    QString text;
    bool found = false;
    const QStringView target = dez ? u"TASwitch" : u"Switch";
    if (how == Mode::Show) {
        ReportPlan plan;
        plan.label = label;
        plan.name = name;
        plan.target = output;
        plan.restartLine = restart;
        useTargetMatrices(plan, pd, target);
        plan.clockOrder = ClockOrder::ByBank;
        // This is the same code that ReferenceRewriter searches for, so a report and a rewrite
        // look for the same references.
        plan.referenceCode = offset + output;
        found = appendReportBody(pd, plan, text);
    } else {
        text += headerLine(label, name) + CrLf;
        if (!restart.isEmpty())
            text += restart + CrLf;
        if (how == Mode::Move)
            moveDezChannelRecord(pd, output, destination, letter);
        else if (how == Mode::Clear)
            clearDezChannelRecord(pd, output, letter);
        found = rewriteSources(pd, matricesOf(pd, target), how, output, destination, letter);
        // The call stands left of the || on purpose: the other way round, a hit in the matrices
        // would skip the rewriting of the references.
        found = rewriteReferences(pd, how, offset + output, offset, destination) || found;
        text += CrLf;
        text += actsOnHeading(label, name) + CrLf;
    }
    text += CrLf;
    text += dezEndLine(found);
    return text;
}

// Each address has two outputs: address 5 reports outputs 10 and 11. A report ends without a line
// break, so the two CrLf leave one blank line between them.
QString pushButtonActuatorReferences(ProjectData &pd, std::int16_t address)
{
    const QString mode = QStringLiteral("Show"), letter = QStringLiteral("i");
    return backrefSchaltaktorDEZ(pd, std::int16_t(address * 2), 0, mode, letter) + CrLf + CrLf +
           backrefSchaltaktorDEZ(pd, std::int16_t(address * 2 + 1), 0, mode, letter);
}

// Reports keep the order of the list, and an output listed twice is reported twice.
QString joinedDezOutputReferences(ProjectData &pd, const QList<std::int16_t> &outputs)
{
    QStringList reports;
    for (std::int16_t output : outputs)
        reports << backrefSchaltaktorDEZ(pd, output, 0, QStringLiteral("Show"), QStringLiteral("i"));
    return joinReports(reports);
}

namespace {

// As a template it yields pointers to const matrices for a const model and writable ones
// otherwise, so the check and the clearing below share one list.
template <typename Data>
auto keyMatrices(Data &pd)
{
    return std::array{&pd.array_matrix_Tasten_Switch, &pd.array_matrix_Tasten_TASwitch, &pd.array_matrix_Tasten_Dimmer,
            &pd.array_matrix_Tasten_Timer,  &pd.array_matrix_Tasten_Template, &pd.array_matrix_Tasten_Upnp,
            &pd.array_volume_Tasten_Upnp,   &pd.array_matrix_Tasten_MSA};
}

// The input ids of the run that lie in the key matrices.
std::pair<int, int> inputRun(std::int16_t address, std::int16_t count)
{
    // count is in inputs, not addresses. Address 255 with 8 inputs is cut to 1020 to 1023, and a
    // start past the tables gives first above last, an empty run.
    const int first = std::max(4 * int(address), 0);
    const int last = std::min(4 * int(address) + int(count) - 1, model::InputIds - 1);
    return {first, last};
}

}  // namespace

// One non-zero cell in a row is enough, be it an action or only an audio volume. An empty run
// gives false.
bool isInputModuleReferenced(const ProjectData &pd, std::int16_t address, std::int16_t count)
{
    const auto [first, last] = inputRun(address, count);
    for (const ActionMatrix *m : keyMatrices(pd))
        for (int id = first; id <= last; ++id) {
            const std::int16_t *row = m->row(id);
            if (std::any_of(row, row + m->rowSize(), [](std::int16_t v) { return v != 0; }))
                return true;
        }
    return false;
}

// Works on whole rows, so the links of these inputs to all targets in keyMatrices go together.
void clearInputModuleReferences(ProjectData &pd, std::int16_t address, std::int16_t count)
{
    const auto [first, last] = inputRun(address, count);
    for (ActionMatrix *m : keyMatrices(pd))
        m->clearRows(first, last);
}

}  // namespace qov::backrefs
