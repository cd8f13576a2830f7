#pragma once
// Shared pieces of the tests of the input, dimmer, room climate and radio
// sections: a reset project with its own progress and scripted prompts, and
// the shape of a descriptor line.

#include "core/projectreset.h"
#include "master/descriptor/run.h"
#include "support/scriptedprompts.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <memory>

namespace qov::test {

// One descriptor line at `level`: 2 × (level + 1) blanks, the text, CR LF.
inline QByteArray line(int level, const QByteArray &text)
{
    return QByteArray(2 * (level + 1), ' ') + text + "\r\n";
}

// The three banner lines of a section with 44 plus signs in its rule line
// around the given title line.
inline QByteArray banner(const QByteArray &titleLine)
{
    const QByteArray rule = "<!-- " + QByteArray(44, '+') + " -->\r\n";
    return rule + titleLine + rule;
}

// Whether a fragment of elements parses as XML; the reader's complaint in
// `error` when it does not.
inline bool wellFormed(const QByteArray &fragment, QString *error = nullptr)
{
    QXmlStreamReader reader("<root>" + fragment + "</root>");
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError() && error)
        *error = reader.errorString() + QStringLiteral(" at line %1").arg(reader.lineNumber());
    return !reader.hasError();
}

// A reset project per test function.
class DescriptorFixture {
protected:
    void setUpProject()
    {
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_data = std::make_unique<ProjectData>();
        ResetProjectData(*m_data);
        m_progress.clear();
    }
    void tearDownProject()
    {
        m_data.reset();
        m_prompts.reset();
    }

    std::unique_ptr<ProjectData> m_data;
    descriptor::DescriptorProgress m_progress;
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

}  // namespace qov::test
