#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/inputwindowsteps.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;

class TestInputWindowSave : public QObject {
    Q_OBJECT
private slots:
    void init();
    void chosenName_data();
    void chosenName();
    void readOnlyRefused();
    void saveAsCancelled();

private:
    std::unique_ptr<ProjectData> m_pd;
};

void TestInputWindowSave::init()
{
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
}

void TestInputWindowSave::chosenName_data()
{
    QTest::addColumn<QString>("previousExtension");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::newRow("old extension") << ".qovnet" << "/p/Haus.qov" << "/p/Haus" << ".qov";
    QTest::newRow("new extension") << ".qov" << "/p/Haus.qovnet" << "/p/Haus" << ".qovnet";
    QTest::newRow("no extension keeps the previous one") << ".qov" << "/p/Haus" << "/p/Haus" << ".qov";
    QTest::newRow("other extension kept whole") << ".qovnet" << "/p/Haus.txt" << "/p/Haus.txt" << ".qovnet";
}

void TestInputWindowSave::chosenName()
{
    QFETCH(QString, previousExtension);
    QFETCH(QString, chosen);
    QFETCH(QString, path);
    QFETCH(QString, extension);
    m_pd->ProjectExtension = previousExtension;
    ApplyChosenProjectName(*m_pd, chosen);
    QCOMPARE(m_pd->ProjectPath, path);
    QCOMPARE(m_pd->ProjectExtension, extension);
}

void TestInputWindowSave::readOnlyRefused()
{
    test::ScriptedPrompts prompts;
    prompts.queueAnswer(platform::MsgAnswer::Ok);
    m_pd->ProjectReadOnly = 1;
    m_pd->ProjectModified = 1;
    QVERIFY(!SaveFromInputWindow(*m_pd));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().first().title, QStringLiteral("Achtung"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
}

void TestInputWindowSave::saveAsCancelled()
{
    test::ScriptedPrompts prompts;
    prompts.queueSaveFile(QString());
    m_pd->ProjectPath = QStringLiteral("/p/Alt");
    m_pd->ProjectModified = 1;
    QVERIFY(!SaveAsFromInputWindow(*m_pd));
    QCOMPARE(m_pd->ProjectPath, QStringLiteral("/p/Alt"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
}

QTEST_GUILESS_MAIN(TestInputWindowSave)
#include "tst_inputwindowsave.moc"
