// Reserve lines 16 to 26 of a version-10 file: module setup, the value
// planes of Motor-Mk2 outputs, the function modules' matrices and
// parameters, the Motor-Mk2 parameters and the actions on function modules.
// Every line is an item line read with one moving cursor; a line that is
// exactly "X" carries nothing.

#include "core/conversions.h"
#include "core/errors.h"
#include "core/matrix.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "projectfile/reader_10_blocks.h"
#include "projectfile/walk.h"

namespace qov::projectfile {

namespace {

constexpr int kOldSwitchModules = 64;
constexpr int kOldDimmerModules = 32;
constexpr int kChannelsPerSwitchModule = 8;
constexpr int kSwitchPlanes = 3;
constexpr int kMotorOutputsPerLine = 256;
constexpr int kDimmerTechnologyOffset = 20;
constexpr std::int16_t kFirstWithLine26 = 10520;

// A technology whose code (its first two characters) is 5 or 6 drives
// Motor-Mk2 outputs; the bare codes of older files count as well. A text
// whose first two characters are no number makes no Motor-Mk2 module.
bool isMotorMk2(const QString &technology)
{
    const std::optional<std::int16_t> code = tryInt16(technology.left(2).trimmed());
    return code && (*code == 5 || *code == 6);
}

template <class Flags>
QList<int> flaggedSources(const Flags &flags, int count)
{
    QList<int> sources;
    for (int s = 0; s < count; ++s)
        if (flags[s] == 1)
            sources << s;
    return sources;
}

QList<int> allSources(int count)
{
    QList<int> sources;
    for (int s = 0; s < count; ++s)
        sources << s;
    return sources;
}

class ReserveReader {
public:
    ReserveReader(OldLines &lines, ProjectData &pd, int firstReserveLine)
        : m_lines(lines), m_pd(pd), m_first(firstReserveLine)
    {
    }

    // The item cursor over a present reserve line, labelled for messages.
    walk::ItemReader items(int line)
    {
        ProjectFileReader &r = m_lines.reader();
        r.setBlock(reserveLineLabel(line, m_first));
        return walk::ItemReader(r.listOf(m_pd.LegacyReserveLines[line]), r, true);
    }

    void moduleSetup()
    {
        if (!reserveLinePresent(m_pd, 16))
            return;
        walk::ItemReader io = items(16);
        walk::rows(io, kOldSwitchModules, m_pd.array_SwitchModuleLocation, m_pd.array_SwitchModuleTechnology);
        walk::rows(io, kOldDimmerModules, m_pd.array_DimmerModuleLocation, m_pd.array_DimmerModuleTechnology);
        walk::rows(io, kDimmerChannels, m_pd.array_iniDim_Kurve, m_pd.array_iniDim_minWert,
                   m_pd.array_iniDim_maxWert, m_pd.array_iniDim_dimSpeed);
    }

    // Planes 1 and 2 of the switch targets of the Motor-Mk2 modules, for
    // the taken sources of one family.
    void motorPlanes(int line, ActionMatrix &matrix, const QList<int> &sources, const QList<int> &motorModules)
    {
        if (!reserveLinePresent(m_pd, line) || motorModules.isEmpty())
            return;
        walk::ItemReader io = items(line);
        for (int s : sources) {
            if (io.ranOut())
                return;
            for (int m : motorModules)
                for (int k = 0; k < kChannelsPerSwitchModule; ++k) {
                    const int o = m * kChannelsPerSwitchModule + k;
                    io(matrix.at(s, o, 1));
                    io(matrix.at(s, o, 2));
                }
        }
    }

    void allMotorPlanes()
    {
        // The technologies as line 16 left them, before the bare codes
        // are expanded.
        QList<int> motorModules;
        for (int m = 0; m < kOldSwitchModules; ++m)
            if (isMotorMk2(m_pd.array_SwitchModuleTechnology[m]))
                motorModules << m;
        motorPlanes(17, m_pd.array_matrix_Tasten_Switch, flaggedSources(m_pd.array_LegacyByte1024, 1024),
                    motorModules);
        motorPlanes(18, m_pd.array_matrix_Schaltuhren_Switch, flaggedSources(m_pd.array_LegacyByte256, 256),
                    motorModules);
        motorPlanes(19, m_pd.array_matrix_Timer_Switch, flaggedSources(m_pd.array_LegacyTimerWord, 320),
                    motorModules);
        motorPlanes(20, m_pd.array_matrix_Wetter_Switch, allSources(kEventRows), motorModules);
        motorPlanes(21, m_pd.array_matrix_WebCam_Switch, allSources(kEventRows), motorModules);
        motorPlanes(22, m_pd.array_matrix_Logic_Switch, allSources(kEventRows), motorModules);
    }

    // Older 10.x files give the technologies as bare codes; module 0's
    // text of one character tells.
    void expandBareCodes()
    {
        if (m_pd.array_SwitchModuleTechnology[0].size() != 1)
            return;
        ProjectFileReader &r = m_lines.reader();
        r.setBlock(QStringLiteral("Technologie der Module"));
        // A damaged text stays as read in skip mode; noted, not raised and
        // caught, since all 96 may be damaged.
        auto expand = [&](QString &technology, int offset) {
            std::int16_t code = 0;
            if (!r.takeNumber(technology, code))
                return;
            const int index = code + offset;
            if (index >= 0 && index < m_pd.array_ModuleTechnologyNames.size()) {
                technology = m_pd.array_ModuleTechnologyNames[index];
                return;
            }
            const QString description =
                QStringLiteral("Die Technologie \"%1\" hat keinen Eintrag in der Tabelle.").arg(technology);
            if (!r.skipMode())
                raiseError(errnum::SubscriptOutOfRange, r.readerName(), description);
            r.noteSkipped(description);
        };
        for (int m = 0; m < kOldSwitchModules; ++m)
            expand(m_pd.array_SwitchModuleTechnology[m], 0);
        for (int m = 0; m < kOldDimmerModules; ++m)
            expand(m_pd.array_DimmerModuleTechnology[m], kDimmerTechnologyOffset);
    }

    void functionModuleMatrices()
    {
        if (!reserveLinePresent(m_pd, 23))
            return;
        walk::ItemReader io = items(23);
        // Functions 5 and 6 have no items: their rows keep no action. A
        // line that ran out in skip mode has nothing more for any row.
        auto eachFunction = [&io](auto &&body) {
            for (int m = 0; m < kFunctionModules; ++m)
                for (int f = 0; f < kFunctionsInFile && !io.ranOut(); ++f)
                    body(kFunctionsPerModule * m + f);
        };
        eachFunction([&](int source) {
            for (int o = 0; o < kOldSwitchOutputs; ++o)
                for (int p = 0; p < kSwitchPlanes; ++p)
                    io(m_pd.array_matrix_Template_Switch.at(source, o, p));
        });
        eachFunction([&](int source) {
            for (int c = 0; c < kDimmerChannels; ++c)
                for (int p = 0; p < kDimmerPlanes; ++p)
                    io(m_pd.array_matrix_Template_Dimmer.at(source, c, p));
        });
        eachFunction([&](int source) {
            for (int t = 0; t < kTimers; ++t)
                io(m_pd.array_matrix_Template_Timer.at(source, t));
        });
        eachFunction([&](int source) {
            for (int a = 0; a < kAudioSlots; ++a) {
                io(m_pd.array_matrix_Template_Upnp.at(source, a));
                io(m_pd.array_volume_Template_Upnp.at(source, a));
            }
        });
    }

    // One output's 23 Motor-Mk2 items, then the lock step for the cleaning
    // and the weather lock.
    void motorOutput(walk::ItemReader &io, int o)
    {
        constexpr int kSoftEndUp = 11;
        constexpr int kSoftEndDown = 12;
        constexpr int kFirstContact = 13;
        constexpr int kLastContact = 17;
        const auto columns = m_pd.motorColumnsReg();
        for (int f = 0; f < int(columns.size()); ++f) {
            QString &value = (*columns[f])[o];
            if (f >= kFirstContact && f <= kLastContact)
                io.as(value, ConvertOldFlagAndAddress);
            else if (f == kSoftEndUp)
                io.as(value, [](const QString &t) { return t.contains(u'.') ? QStringLiteral("0") : t; });
            else if (f == kSoftEndDown)
                io.as(value, [](const QString &t) { return t.contains(u'.') ? QStringLiteral("1000") : t; });
            else
                io(value);
        }
        lockStep(m_pd.array_Mot_virtReinigungssperre[o], m_pd.array_Mot_ReinigungOption[o]);
        lockStep(m_pd.array_Mot_virtWettersperre[o], m_pd.array_Mot_WetterOption[o]);
    }

    // A version-10 lock keeps its option in the first character; the
    // model keeps the flag 1 there and the option apart. A first character
    // that is no digit gives option 0 and leaves the text.
    static void lockStep(QString &lock, QString &option)
    {
        const int d = lock.isEmpty() || !lock.at(0).isDigit() ? 0 : lock.at(0).digitValue();
        option = QString::number(d);
        if (d != 0)
            lock[0] = QLatin1Char('1');
    }

    void motorAndFunctionModuleParameters()
    {
        if (!reserveLinePresent(m_pd, 24))
            return;
        walk::ItemReader io = items(24);
        for (int o = 0; o < kMotorOutputsPerLine; ++o)
            motorOutput(io, o);
        for (int m = 0; m < kFunctionModules; ++m) {
            walk::row(io, m, m_pd.array_TemplateActive, m_pd.array_TemplateText);
            for (auto *input : {&m_pd.array_TemplateSelect0, &m_pd.array_TemplateSelect1,
                                &m_pd.array_TemplateEnable0, &m_pd.array_TemplateEnable1})
                io.as((*input)[m], ConvertOldOutputAddress);
            walk::row(io, m, m_pd.array_TemplateEnableMode, m_pd.array_TemplateType,
                      m_pd.array_TemplateLongPressTime, m_pd.array_TemplateSpare1, m_pd.array_TemplateSpare2,
                      m_pd.array_TemplateSpare3);
        }
    }

    void actionsOnFunctionModules()
    {
        if (reserveLinePresent(m_pd, 25)) {
            walk::ItemReader io = items(25);
            auto run = [&](ActionMatrix &matrix, const QList<int> &sources) {
                for (int s : sources) {
                    if (io.ranOut())
                        return;
                    for (int fm = 0; fm < kFunctionModules; ++fm)
                        io(matrix.at(s, fm));
                }
            };
            run(m_pd.array_matrix_Tasten_Template, flaggedSources(m_pd.array_LegacyByte1024, 1024));
            run(m_pd.array_matrix_Timer_Template, flaggedSources(m_pd.array_LegacyTimerWord, 320));
            run(m_pd.array_matrix_Schaltuhren_Template, flaggedSources(m_pd.array_LegacyByte256, 256));
            run(m_pd.array_matrix_WebCam_Template, allSources(kEventRows));
            run(m_pd.array_matrix_Wetter_Template, allSources(kEventRows));
            run(m_pd.array_matrix_Logic_Template, allSources(kEventRows));
        }
        m_lines.steps(5);
    }

    void laterMotorParameters()
    {
        const std::int16_t version = tryInt16(m_pd.FileVersionNumber).value_or(0);
        if (version < kFirstWithLine26 || !reserveLinePresent(m_pd, 26))
            return;
        walk::ItemReader io = items(26);
        for (int o = kMotorOutputsPerLine; o < 2 * kMotorOutputsPerLine; ++o)
            motorOutput(io, o);
    }

private:
    OldLines &m_lines;
    ProjectData &m_pd;
    int m_first;
};

}  // namespace

bool reserveLinePresent(const ProjectData &pd, int line)
{
    return pd.LegacyReserveLines[line] != QLatin1String("X");
}

void readReserveAdditions10(OldLines &lines, ProjectData &pd, int firstReserveLine)
{
    ReserveReader reserve(lines, pd, firstReserveLine);
    reserve.moduleSetup();
    reserve.allMotorPlanes();
    reserve.expandBareCodes();
    reserve.functionModuleMatrices();
    reserve.motorAndFunctionModuleParameters();
    reserve.actionsOnFunctionModules();
    reserve.laterMotorParameters();
}

}  // namespace qov::projectfile
