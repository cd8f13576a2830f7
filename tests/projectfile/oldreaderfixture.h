#pragma once
// What the tests of the readers of older project files share: a scratch
// folder that holds the file where the open dispatcher found it, scripted
// prompts and settings, the model as the dispatcher leaves it before it
// calls a reader, and a freshly reset model to compare with.

#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "projectfile/opendispatch.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

Q_DECLARE_METATYPE(qov::OpenOutcome)

namespace qov::test {

class OldReaderFixture : public QObject {
protected:
    // The file is <scratch folder>/<baseName>.qov.
    explicit OldReaderFixture(QString baseName = QStringLiteral("Alt")) : m_baseName(std::move(baseName)) {}

    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<ProjectData> m_reset;

    QString base() const { return m_dir->filePath(m_baseName); }
    ProjectData &pd() { return *m_pd; }
    const ProjectData &reset() const { return *m_reset; }

    void writeFile(const QByteArray &bytes)
    {
        QFile f(base() + QStringLiteral(".qov"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the test file");
        f.write(bytes);
    }

    // What the dispatcher leaves before it calls a reader: a reset model
    // with the file's place, header lines 2 to 4, the wind factor of the
    // file's version, the progress choice and option "o".
    void prepareModel(const QStringList &header, float windSpeedFactor, int showLoadProgress = 0,
                      bool optionO = false)
    {
        ResetProjectData(pd());
        pd().ProjectPath = base();
        pd().ProjectExtension = QStringLiteral(".qov");
        pd().FileVersionText = header.at(1);
        pd().EtbMarker = header.at(2);
        pd().FileVersionNumber = header.at(3);
        pd().WindSpeedFactor = windSpeedFactor;
        pd().ShowLoadProgress = std::int16_t(showLoadProgress);
        if (optionO)
            pd().CommandLineOptions.insert(QStringLiteral("o"), base() + QStringLiteral(".qov"));
    }

    QString lastBoxText() const { return m_prompts->shown().isEmpty() ? QString() : m_prompts->shown().last().text; }

    // Nothing of a damaged or declined file stays in the model.
    void verifyUntitled()
    {
        QCOMPARE(pd().ProjectPath, QStringLiteral("Namenlos"));
        QCOMPARE(pd().ProjectExtension, QStringLiteral(".qovnet"));
        QVERIFY(pd().ProjectNotes.isEmpty());
        QVERIFY(pd().array_EGOGText[0].isEmpty());
    }

    // The two ways into a file: the file window, and the command line's
    // option "o", which stays for the whole run. Both read a file alike.
    static void addRoads()
    {
        QTest::addColumn<bool>("optionO");
        QTest::newRow("file window") << false;
        QTest::newRow("command line") << true;
    }
    // The answers a damaged file asks for: No to the question where it
    // comes, then Ok to the damage message.
    void queueDamageAnswers(bool asked = true)
    {
        if (asked)
            m_prompts->queueAnswer(platform::MsgAnswer::No);
        m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    }

    void setUpCase()
    {
        qRegisterMetaType<OpenOutcome>();
        m_reset = std::make_unique<ProjectData>();
        ResetProjectData(*m_reset);
    }
    void setUp()
    {
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_settings = std::make_unique<TempSettings>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_pd = std::make_unique<ProjectData>();
        MessageText::setText(QString());
    }
    void tearDown()
    {
        m_pd.reset();
        m_dir.reset();
        m_settings.reset();
        m_prompts.reset();
    }

private:
    QString m_baseName;
};

}  // namespace qov::test
