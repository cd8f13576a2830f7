#pragma once
// What the tests of the version-10 reader share: files written where the
// open dispatcher leaves them, opened in skip or strict mode, and small
// builders of reserve lines.

#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "projectfile/frame.h"
#include "projectfile/opendispatch.h"
#include "projectfile/reader_10.h"
#include "projectfile/recentfiles.h"
#include "support/oldfilebuilder.h"
#include "support/oldfilebuilder10.h"
#include "support/resave.h"
#include "support/scriptedprompts.h"
#include "oldreaderfixture.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

namespace qov::test::reader10 {

using platform::MsgAnswer;
using Block = OldFile10::Block;

inline const QString kCrLf = QStringLiteral("\r\n");
constexpr int kFeedbackCodeField = 11;
constexpr int kEventItems = 64 * 512 + 64 * 512 + 64 * 64 + 64 * 64;

inline OldFile10::Options usedCombinations(const QList<int> &used, int version = 10532)
{
    OldFile10::Options o;
    o.version = version;
    o.used = used;
    return o;
}

inline QString items(int count, const QString &item = QString()) { return test::itemLine(QStringList(count, item)); }

// Items 1, 2, 3, ...: item n (counting from 1) holds n.
inline QStringList numbered(int count)
{
    QStringList list;
    list.reserve(count);
    for (int i = 1; i <= count; ++i)
        list << QString::number(i);
    return list;
}

constexpr int kLine23Items = 64 * 5 * (512 * 3 + 128 * 4 + 64 + 64);

// Reserve line 16 with the given technology texts of the 64 switch and
// 32 dimmer modules.
inline QString moduleSetupLine(const QStringList &switchTechnologies, const QStringList &dimmerTechnologies)
{
    QStringList line;
    for (int m = 0; m < 64; ++m)
        line << QStringLiteral("Ort%1").arg(m) << switchTechnologies.at(m);
    for (int m = 0; m < 32; ++m)
        line << QStringLiteral("DOrt%1").arg(m) << dimmerTechnologies.at(m);
    for (int c = 0; c < 128; ++c)
        line << QStringLiteral("K%1").arg(c) << QStringLiteral("5") << QStringLiteral("95") << QStringLiteral("S%1").arg(c);
    return test::itemLine(line);
}

// Reserve line 24: outputs 0 to 255 from the builder, one item of one
// output replaced, then the function modules.
inline QString motorLine(int firstOutput, int output, int field, const QString &text, bool functionModules)
{
    QStringList line;
    for (int o = firstOutput; o < firstOutput + 256; ++o) {
        QStringList motor = OldFile10::motorItems(o);
        if (o == output)
            motor[field] = text;
        line << motor;
    }
    if (functionModules)
        for (int m = 0; m < 64; ++m)
            line << QStringLiteral("1") << QStringLiteral("F%1").arg(m) << (m == 0 ? QString() : QStringLiteral("700"))
                 << QStringLiteral("5") << QStringLiteral("640") << QStringLiteral("x") << QStringLiteral("0")
                 << QStringLiteral("2") << QStringLiteral("t") << QStringLiteral("s1") << QStringLiteral("s2")
                 << QStringLiteral("s3");
    return test::itemLine(line);
}

class Reader10Fixture : public OldReaderFixture {
protected:
    // What the dispatcher leaves before it calls the reader.
    OpenOutcome open(const OldFile10 &file, const QByteArray &bytes, bool optionO = false, int progress = 0)
    {
        writeFile(bytes);
        prepareModel(file.lines(Block::Header), file.options().version < 10202 ? 3.6f : 1.0f, progress, optionO);
        return open_10_00(pd());
    }

    // Read in skip mode, after answering the question with No.
    OpenOutcome openSkipping(const OldFile10 &file) { return openSkipping(file, file.bytes()); }
    OpenOutcome openSkipping(const OldFile10 &file, const QByteArray &bytes, int progress = 0)
    {
        m_prompts->queueAnswer(MsgAnswer::No);
        return open(file, bytes, false, progress);
    }
    // The same file under a version the question is never asked for: it is
    // read at once, in strict mode. Its lines stand where they stood.
    static OldFile10 neverAsked(OldFile10 file)
    {
        file.lines(Block::Header)[1] = QStringLiteral("10.599");
        file.lines(Block::Header)[3] = QStringLiteral("10599");
        return file;
    }
    // Read in strict mode, without the question.
    OpenOutcome openStrict(const OldFile10 &file)
    {
        m_prompts->queueAnswer(MsgAnswer::Ok);
        const OldFile10 strict = neverAsked(file);
        return open(strict, strict.bytes());
    }
    // The two ways a damaged file is read: after the question, and at once
    // for the versions never asked.
    static void addReadingModes()
    {
        QTest::addColumn<bool>("strict");
        QTest::newRow("after the question") << false;
        QTest::newRow("strict") << true;
    }
};

}  // namespace qov::test::reader10
