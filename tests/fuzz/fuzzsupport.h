#pragma once
// What every fuzz target shares: a prompt service that answers the
// conversion question with No (so the older readers read on) and every
// other box with its first button, settings in a temporary file, and the
// two harnesses the reader targets run, one for whole files and one for a
// single section, each on a model that is restored, not reset, between
// inputs (modelrestore.h).
//
// Every input must find the model, the data store and the message text as
// the first input found them, so that a finding replays alone. With
// QOV_FUZZ_VERIFY=1 in the environment every input checks that; otherwise
// every 1024th does, which still catches a restore that misses a member.

#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "modelrestore.h"
#include "sectionmembers.h"
#include "wholefile.h"
#include "platform/ansi.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "projectfile/frame.h"
#include "projectfile/opendispatch.h"
#include "projectfile/readingroad.h"
#include "projectfile/sections.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <new>

namespace qov::fuzz {

class QuietPrompts final : public platform::Prompts {
public:
    platform::MsgAnswer message(const platform::MessageRequest &request) override
    {
        return request.buttons == platform::MsgButtons::YesNoCancel ? platform::MsgAnswer::No
                                                                    : platform::MsgAnswer::Ok;
    }
    void beep() override {}
    QString openFileName(const platform::FileRequest &) override { return QString(); }
    QString saveFileName(const platform::FileRequest &) override { return QString(); }
    void progress(const QString &, int, int) override {}
    void progressDone() override {}
};

struct Environment {
    Environment()
    {
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
        platform::setPrompts(&prompts);
        settings = std::make_unique<platform::QSettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        platform::setSettings(settings.get());
        verifyAlways = qEnvironmentVariableIntValue("QOV_FUZZ_VERIFY") != 0;
    }

    std::unique_ptr<QCoreApplication> app;
    QuietPrompts prompts;
    QTemporaryDir dir;
    std::unique_ptr<platform::QSettingsStore> settings;
    bool verifyAlways = false;
    unsigned inputs = 0;
};

inline Environment &environment()
{
    static Environment e;
    return e;
}

class Models;
// The target's models, defined by each target; built before the first
// input (reading a file into the saved model may take longer than an
// input may).
Models &targetModels();


// The bytes of a file of the source tree.
inline QByteArray sourceFile(const char *path)
{
    QFile file(QStringLiteral(QOV_SOURCE_DIR "/") + QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::abort();
    }
    return file.readAll();
}

// Input bytes as the text a reader sees.
inline QString fileText(const std::uint8_t *data, std::size_t size)
{
    return platform::fromAnsi(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
}

// Runs a reader's part; damaged content ends it as it ends an open.
template <class Read>
void guarded(Read &&read)
{
    try {
        read();
    } catch (const QovError &) {
    } catch (const std::bad_alloc &) {
    }
}

// The model a target reads into and the state it returns to after every
// input. The saved state is taken once: the reset model, or the example
// project read into it, so that sections read alone find combinations,
// slots and thermostats in use as a real file gives them.
class Models {
public:
    enum class Start { Reset, Example };

    explicit Models(Start start)
        : Models(start == Start::Reset ? QString() : platform::fromAnsi(sourceFile("examples/Haus.qovnet")),
                 &projectfile::readerParts_14_00)
    {
    }
    // The saved state: the given file read into the reset model by the
    // given reader, as the open dispatcher would hand it over.
    Models(const QString &text, projectfile::ReaderParts (*partsOf)(const ProjectData &))
    {
        environment();
        ResetProjectData(*saved);
        if (!text.isEmpty()) {
            saved->FileVersionText = text.section(QStringLiteral("\r\n"), 1, 1);
            saved->FileVersionNumber = text.section(QStringLiteral("\r\n"), 3, 3);
            saved->WindSpeedFactor = 1.0f;
            saved->ShowLoadProgress = 2;
            const projectfile::ReaderParts parts = partsOf(*saved);
            projectfile::ProjectFileReader r(text, false, parts.run.plan);
            parts.body(r, *saved);
        }
        CDataStore &store = GetFactory().DataStore();
        store.Reset();
        m_resetStore = {store.DimmerManager(), store.BlindManager(), store.ThermoManager(), store.IpCamManager()};
        m_storeRoot = store.RootArea();
        m_storeId = store.ConfigurationId();
        MessageText::setText(QString());
        zeros = zeroBlocks(*saved);
        restoreModel(*model, *saved, {true, true, nullptr, &zeros});
    }

    ProjectData &pd() { return *model; }
    const ProjectData &savedModel() const { return *saved; }

    // Back to the saved state: the tables (members other than matrices),
    // the matrices, and the data store where the input reached it.
    void restore(bool tables, bool matrices)
    {
        restoreModel(*model, *saved, {tables, matrices, nullptr, &zeros});
        finish();
    }
    // Back to the saved state when a reader stores into no other members
    // than the given ones, and into some of them only within their reach:
    // comparing the whole model costs more than most readers.
    void restoreOnly(const MemberSet &members, const ReachSet *reach = nullptr)
    {
        restoreModel(*model, *saved, {true, true, &members, &zeros, reach});
        finish();
    }
    // Back to the saved state after reading one section alone.
    void restoreSection(int section)
    {
        if (section <= 45) {
            fuzz::restoreSection(section, *model, *saved);
        } else if (ActionMatrix *matrix = matrixOfSection(section, *model)) {
            const ActionMatrix &from = *matrixOfSection(section, *saved);
            restoreMember(*matrix, from, {}, zeros.of(from));
        } else if (section < projectfile::kDataStoreSection) {
            restoreModel(*model, *saved, {false, true, nullptr, &zeros});
        }
        finish();
    }

    // The matrix that section 46 to 106 fills, found by the section's title
    // ("Tasten ---> Switch-Matrix (REG)"); nullptr for a section without one.
    static ActionMatrix *matrixOfSection(int section, ProjectData &pd)
    {
        static const std::array<QString, projectfile::kSectionCount + 1> names = [] {
            std::array<QString, projectfile::kSectionCount + 1> n;
            n[46] = QStringLiteral("array_matrix_Thermo_Switch");
            n[47] = QStringLiteral("array_matrix_Thermo_TASwitch");
            const std::pair<const char *, const char *> targets[] = {
                {"Switch-Matrix (REG)", "array_matrix_%1_Switch"}, {"Switch-Matrix (DEZ)", "array_matrix_%1_TASwitch"},
                {"Dimmer-Matrix (REG)", "array_matrix_%1_Dimmer"}, {"Timer-Matrix", "array_matrix_%1_Timer"},
                {"Template-Matrix", "array_matrix_%1_Template"},   {"UPnP-Matrix", "array_matrix_%1_Upnp"},
                {"UPnP-Volume", "array_volume_%1_Upnp"},           {"MSA-Matrix", "array_matrix_%1_MSA"}};
            for (int s = 48; s <= 106; ++s) {
                const QStringList parts = projectfile::sectionTitle(s).split(QStringLiteral(" ---> "));
                for (const auto &[target, name] : targets)
                    if (parts.size() == 2 && parts[1].startsWith(QLatin1String(target)))
                        n[s] = QString::fromLatin1(name).arg(parts[0]);
            }
            return n;
        }();
        if (section < 0 || section >= int(names.size()) || names[section].isEmpty())
            return nullptr;
        for (ActionMatrix *matrix : pd.allMatrices())
            if (QLatin1String(matrix->name()) == names[section])
                return matrix;
        return nullptr;
    }

private:
    // The data store goes back to its reset state when a reader reached it:
    // every road into it (a data store line taken over, a tree built from
    // old tables) gives it a new root area. Its device lists are copied
    // back from the reset store kept at the start: a reset makes some 1,800
    // devices with new GUIDs and costs a hundred times a section. The
    // configuration id stays the input's; no reader looks at it.
    void finish()
    {
        CDataStore &store = GetFactory().DataStore();
        if (store.RootArea() != m_storeRoot || store.ConfigurationId() != m_storeId) {
            store.SetRootArea(std::make_shared<CArea>());
            store.SetCombinations(CCombinationList());
            store.DimmerManager() = m_resetStore.dimmers;
            store.BlindManager() = m_resetStore.blinds;
            store.ThermoManager() = m_resetStore.thermos;
            store.IpCamManager() = m_resetStore.ipCams;
            m_storeRoot = store.RootArea();
            m_storeId = store.ConfigurationId();
        }
        if (!MessageText::text().isEmpty())
            MessageText::setText(QString());
        Environment &env = environment();
        if (env.verifyAlways || (env.inputs++ % 1024) == 0) {
            if (const char *member = firstDifference(*model, *saved)) {
                std::fprintf(stderr, "fuzz harness: %s differs from the saved model after restoring\n", member);
                std::abort();
            }
        }
    }

    std::unique_ptr<ProjectData> saved = std::make_unique<ProjectData>();
    std::unique_ptr<ProjectData> model = std::make_unique<ProjectData>();
    ZeroBlocks zeros;
    struct ResetStore {
        CDimmerManager dimmers;
        CBlindManager blinds;
        CThermoManager thermos;
        CIpCamManager ipCams;
    };
    ResetStore m_resetStore;
    AreaPtr m_storeRoot;
    QString m_storeId;
};

// ---------------------------------------------------------------- whole files

// A whole file through the header as open_file reads it and the reader the
// header selects, when that is one of `family` (else the input is refused:
// the target is about that reader). Then the repairs after a complete read.
template <std::size_t N>
int readWholeFile(Models &models, const std::uint8_t *data, std::size_t size, const std::array<FileReader, N> &family)
{
    QString text = fileText(data, size);
    const FileHeader header = headerOf(text);
    if (std::find(family.begin(), family.end(), header.which) == family.end())
        return -1;

    ProjectData &pd = models.pd();
    const projectfile::ReaderParts parts = startReading(pd, header);
    projectfile::ProjectFileReader r(std::move(text), false, parts.run.plan);
    answerQuestionNo(r, parts);
    guarded([&] {
        if (parts.body(r, pd) == projectfile::ReadEnd::Complete)
            repairAfterOpen(pd, header.version);
    });
    models.restore(true, true);
    return 0;
}

// ---------------------------------------------------------------- one section

// Input: a byte that picks the section (1 to 107), a byte of options (bit 0
// skip mode, the rest for the target's layout), then the section's lines
// from its title line on.
struct SectionInput {
    int section = 0;
    int options = 0;
    QString text;
};

inline bool sectionInput(const std::uint8_t *data, std::size_t size, SectionInput &in)
{
    if (size < 2)
        return false;
    in.section = 1 + data[0] % projectfile::kDataStoreSection;
    in.options = data[1];
    in.text = fileText(data + 2, size - 2);
    return true;
}

// Reads the one section with the given layout and reader name.
inline void readOneSection(Models &models, const SectionInput &in, const QString &reader,
                           const projectfile::FileLayout &layout)
{
    using namespace projectfile;
    ProjectData &pd = models.pd();
    const ReadPlan plan = ReadPlan::ofSections(reader, kProgressMaximum, {in.section});
    ProjectFileReader r(in.text, false, plan);
    r.setSkipMode(in.options & 1);
    guarded([&] {
        if (in.section <= 24)
            readSections01to24(r, pd, layout);
        else if (in.section <= 45)
            readSections25to45(r, pd, layout);
        else if (in.section <= 106)
            readSections46to106(r, pd, layout);
        else {
            r.beginSection(in.section);
            GetFactory().DataStore().Deserialize(r.rawLine());
        }
    });
    models.restoreSection(in.section);
}

}  // namespace qov::fuzz

// The environment and the target's models are set up before the first
// input: what Qt keeps for the whole run is then no leak of that input, and
// the set-up counts against no input's time limit.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qov::fuzz::environment();
    qov::fuzz::targetModels();
    return 0;
}
