// The link clipboard of the module windows: whole rows move between the
// sources of one family, every matrix, target and plane, values untouched;
// "Einfügen" follows cut, copy and a confirmed delete.

#include "climate/linkclipboard.h"
#include "core/errors.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::climate;
using platform::MsgAnswer;

// Lets LinkFamily travel in a QVariant, which the data columns and QFETCH rely on. The macro has
// to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(qov::climate::LinkFamily)

namespace {

using Rows = std::vector<std::vector<std::int16_t>>;

// Takes a deep copy of one source's row from each matrix of the family, in the order linkMatrices
// gives. The result therefore stays as it was when the project changes later, and two snapshots of
// one family can be compared directly.
Rows rowsOf(const ProjectData &pd, LinkFamily family, int source)
{
    Rows rows;
    for (const ActionMatrix *m : linkMatrices(pd, family)) {
        const std::int16_t *row = m->row(source);
        rows.emplace_back(row, row + m->rowSize());
    }
    return rows;
}

bool isEmpty(const Rows &rows)
{
    // Zero stands for no link, so a single other value in any matrix makes the row count as
    // filled.
    for (const auto &row : rows)
        for (std::int16_t v : row)
            if (v != 0)
                return false;
    return true;
}

// Links in the first and last cell of every matrix of the row, seed set
// apart; the volume table gets the mark for immediate playing.
void link(ProjectData &pd, LinkFamily family, int source, int seed)
{
    for (ActionMatrix *m : linkMatrices(pd, family)) {
        // The volume table is picked by the start of its name. With seed 40 its first cell gets
        // 296, that of the other matrices 40, and the last cell gets 41 everywhere.
        const bool volume = QByteArray(m->name()).startsWith("array_volume");
        m->at(source, 0, 0) = std::int16_t(volume ? 256 + seed : seed);
        m->at(source, m->targets() - 1, m->planes() - 1) = std::int16_t(seed + 1);
    }
}

}  // namespace

class TestLinkClipboard : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test function and again before every data row, so links and
    // cuts of one case never reach the next.
    void init();

    void families();
    void moves_data();
    void moves();
    void pasteOffer_data();
    void pasteOffer();
    void deleteAsksAndClears_data();
    void deleteAsksAndClears();
    void staysInsideItsFamily();
    void sourceOutsideFamilyRaises_data();
    void sourceOutsideFamilyRaises();

private:
    std::unique_ptr<ProjectData> m_d;
};

void TestLinkClipboard::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

void TestLinkClipboard::families()
{
    const auto functions = linkMatrices(*m_d, LinkFamily::FunctionModule);
    const auto logic = linkMatrices(*m_d, LinkFamily::LogicModule);
    QCOMPARE(functions.size(), 7u);
    QCOMPARE(logic.size(), 8u);
    QCOMPARE(QByteArray(functions[4]->name()), QByteArray("array_matrix_Template_Upnp"));
    QCOMPARE(QByteArray(logic[4]->name()), QByteArray("array_matrix_Logic_Template"));
    // Function rows run seven to a module and logic rows two, so the counts cover 64 and 32
    // modules.
    QCOMPARE(linkSourceCount(LinkFamily::FunctionModule), 448);
    QCOMPARE(linkSourceCount(LinkFamily::LogicModule), 64);
}

void TestLinkClipboard::moves_data()
{
    QTest::addColumn<LinkFamily>("family");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("from");
    // Rows count from zero: module * 7 + function for the function family, so 2 * 7 + 3 = 17 and 5
    // * 7 + 3 = 38. A logic module has two rows, «1» and then «0»: module 3 gives 6 and 7, module
    // 31 ends at 63.
    QTest::addColumn<int>("to");
    // Module 2, F3 to module 5, F3; the last function of the last module.
    QTest::newRow("function cut to another module") << LinkFamily::FunctionModule << true << 17 << 38;
    QTest::newRow("function copy to the last row") << LinkFamily::FunctionModule << false << 0 << 447;
    QTest::newRow("logic cut «1» into «0»") << LinkFamily::LogicModule << true << 6 << 7;
    QTest::newRow("logic copy to module 31 «0»") << LinkFamily::LogicModule << false << 6 << 63;
    // Source and target coincide, so the test leaves out the marks of 99, and the paste has to
    // bring back the same values.
    QTest::newRow("copy onto itself") << LinkFamily::LogicModule << false << 9 << 9;
}

// A paste replaces the target row: the links the target had before are
// gone, the neighbouring rows stay.
void TestLinkClipboard::moves()
{
    QFETCH(LinkFamily, family);
    QFETCH(bool, cut);
    QFETCH(int, from);
    QFETCH(int, to);

    link(*m_d, family, from, 40);
    if (to != from) {
        // Links only the clipboard lacks, in a middle target.
        for (ActionMatrix *m : linkMatrices(*m_d, family))
            m->at(to, m->targets() / 2, 0) = 99;
    }
    // The row after the target is watched, or the one before when the target is last: 38 gives 39,
    // 447 gives 446.
    const int neighbour = to + 1 < linkSourceCount(family) ? to + 1 : to - 1;
    link(*m_d, family, neighbour, 7);
    // Both snapshots come after all links are set and before the clipboard acts, so they show the
    // state the paste has to reproduce or leave alone.
    const Rows original = rowsOf(*m_d, family, from);
    const Rows neighbourBefore = rowsOf(*m_d, family, neighbour);

    LinkClipboard clipboard(family);
    if (cut) {
        clipboard.cut(*m_d, from);
        QVERIFY(isEmpty(rowsOf(*m_d, family, from)));
    } else {
        clipboard.copy(*m_d, from);
        QCOMPARE(rowsOf(*m_d, family, from), original);
    }
    clipboard.paste(*m_d, to);

    QCOMPARE(rowsOf(*m_d, family, to), original);
    // Were the source the neighbour, a cut would have emptied it, so the comparison would not
    // hold.
    if (neighbour != from)
        QCOMPARE(rowsOf(*m_d, family, neighbour), neighbourBefore);
    // The paste must not refill the source. This presumes that no cut case pastes back onto its
    // own row.
    if (cut)
        QVERIFY(isEmpty(rowsOf(*m_d, family, from)));

    // One copy serves any number of sources; an empty copy clears.
    clipboard.paste(*m_d, 0);
    QCOMPARE(rowsOf(*m_d, family, 0), original);
    // Third from the end, 445 or 61, is a row that no case links: the last two may be target and
    // neighbour.
    const int empty = linkSourceCount(family) - 3;
    clipboard.copy(*m_d, empty);
    clipboard.paste(*m_d, to);
    QVERIFY(isEmpty(rowsOf(*m_d, family, to)));
}

void TestLinkClipboard::pasteOffer_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("rowFilledAfterPaste");
    // c copy, x cut, p paste, y delete answered Yes, n No, a Cancel.
    QTest::newRow("fresh") << "" << false << false;
    QTest::newRow("copy") << "c" << true << true;
    QTest::newRow("cut") << "x" << true << true;
    QTest::newRow("paste keeps offering") << "cpp" << true << true;
    QTest::newRow("confirmed delete") << "cy" << false << false;
    QTest::newRow("delete declined") << "cn" << true << true;
    QTest::newRow("delete cancelled") << "xa" << true << true;
    QTest::newRow("copy after delete") << "cyc" << true << true;
    QTest::newRow("delete with nothing copied") << "y" << false << false;
}

// After a confirmed delete the clipboard still holds the links but offers
// no paste; the next cut or copy offers it again.
void TestLinkClipboard::pasteOffer()
{
    QFETCH(QString, steps);
    QFETCH(bool, offered);
    QFETCH(bool, rowFilledAfterPaste);

    test::ScriptedPrompts prompts;
    const LinkFamily family = LinkFamily::FunctionModule;
    const int source = 10;
    const int elsewhere = 200;
    link(*m_d, family, source, 5);
    const Rows links = rowsOf(*m_d, family, source);
    LinkClipboard clipboard(family);
    for (QChar step : steps) {
        switch (step.toLatin1()) {
        case 'c':
            // Writes the same values as before, so a copy that follows a cut still finds the links
            // the final check compares with.
            link(*m_d, family, source, 5);
            clipboard.copy(*m_d, source);
            break;
        case 'x':
            clipboard.cut(*m_d, source);
            break;
        case 'p':
            clipboard.paste(*m_d, elsewhere);
            break;
        default: {
            const MsgAnswer answer = step == u'y' ? MsgAnswer::Yes : step == u'n' ? MsgAnswer::No : MsgAnswer::Cancel;
            prompts.queueAnswer(answer);
            // The delete aims at the row beside the source, which holds no links, so the source
            // stays intact; only Yes returns true. The offer thus changes through the answer
            // alone.
            QCOMPARE(clipboard.deleteLinks(*m_d, source + 1), answer == MsgAnswer::Yes);
        }
        }
    }
    QCOMPARE(clipboard.canPaste(), offered);
    // Paste is called whether offered or not. Row 300 is untouched until here, so for "cy" it must
    // stay empty although the copy filled the clipboard.
    const int target = 300;
    clipboard.paste(*m_d, target);
    QCOMPARE(!isEmpty(rowsOf(*m_d, family, target)), rowFilledAfterPaste);
    if (rowFilledAfterPaste)
        QCOMPARE(rowsOf(*m_d, family, target), links);
    QCOMPARE(prompts.pendingAnswers(), 0);
}

void TestLinkClipboard::deleteAsksAndClears_data()
{
    QTest::addColumn<LinkFamily>("family");
    QTest::addColumn<int>("source");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("linked");
    QTest::newRow("function yes") << LinkFamily::FunctionModule << 447 << MsgAnswer::Yes << true;
    QTest::newRow("function no") << LinkFamily::FunctionModule << 3 << MsgAnswer::No << true;
    QTest::newRow("logic yes") << LinkFamily::LogicModule << 0 << MsgAnswer::Yes << true;
    QTest::newRow("logic cancel") << LinkFamily::LogicModule << 63 << MsgAnswer::Cancel << true;
    QTest::newRow("nothing linked still asks") << LinkFamily::LogicModule << 12 << MsgAnswer::No << false;
}

void TestLinkClipboard::deleteAsksAndClears()
{
    QFETCH(LinkFamily, family);
    QFETCH(int, source);
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, linked);

    test::ScriptedPrompts prompts;
    if (linked)
        link(*m_d, family, source, 21);
    const Rows before = rowsOf(*m_d, family, source);
    LinkClipboard clipboard(family);
    clipboard.copy(*m_d, source);
    prompts.queueAnswer(answer);

    clipboard.deleteLinks(*m_d, source);

    // The question comes exactly once in every case, even for the row without links.
    QCOMPARE(prompts.shown().size(), 1);
    const platform::MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.text, QString::fromUtf8("Alle Verknüpfungen dieser Funktion löschen? Dieser Befehl kann nicht "
                                         "rückgängig gemacht werden!"));
    QCOMPARE(box.title, QString::fromUtf8("Löschen"));
    QCOMPARE(box.buttons, platform::MsgButtons::YesNoCancel);
    QCOMPARE(box.icon, platform::MsgIcon::Question);
    QCOMPARE(box.defaultButton, 3);
    if (answer == MsgAnswer::Yes)
        QVERIFY(isEmpty(rowsOf(*m_d, family, source)));
    else
        QCOMPARE(rowsOf(*m_d, family, source), before);
}

// The logic family carries its function-module targets; neither family
// touches the other's matrices, the thermostat ones or other sources.
void TestLinkClipboard::staysInsideItsFamily()
{
    // Row 4 is filled in both families and in a matrix of neither, so a cut that reached too far
    // would empty a cell checked below.
    m_d->array_matrix_Logic_Template.at(4, 63) = 1;
    m_d->array_matrix_Logic_MSA.at(4, 3) = 1;
    m_d->array_matrix_Logic_MSA.at(100, 3) = 1;  // beyond the family's rows
    m_d->array_matrix_Template_Switch.at(4, 8) = 11;
    m_d->array_matrix_Tasten_Template.at(4, 0) = 1;

    LinkClipboard logic(LinkFamily::LogicModule);
    logic.cut(*m_d, 4);
    QCOMPARE(m_d->array_matrix_Logic_Template.at(4, 63), 0);
    QCOMPARE(m_d->array_matrix_Template_Switch.at(4, 8), 11);
    logic.paste(*m_d, 5);
    QCOMPARE(m_d->array_matrix_Logic_Template.at(5, 63), 1);
    QCOMPARE(m_d->array_matrix_Logic_MSA.at(5, 3), 1);
    QCOMPARE(m_d->array_matrix_Logic_MSA.at(100, 3), 1);

    LinkClipboard functions(LinkFamily::FunctionModule);
    functions.cut(*m_d, 4);
    functions.paste(*m_d, 9);
    QCOMPARE(m_d->array_matrix_Template_Switch.at(9, 8), 11);
    QCOMPARE(m_d->array_matrix_Logic_Template.at(5, 63), 1);
    QCOMPARE(m_d->array_matrix_Tasten_Template.at(4, 0), 1);
}

void TestLinkClipboard::sourceOutsideFamilyRaises_data()
{
    QTest::addColumn<LinkFamily>("family");
    QTest::addColumn<int>("source");
    // The first row past the logic family, yet a valid one for functions and within
    // array_matrix_Logic_MSA, which is used at row 100 above. The limit is the family's source
    // count, not the matrix size.
    QTest::newRow("logic 64") << LinkFamily::LogicModule << 64;
    QTest::newRow("function 448") << LinkFamily::FunctionModule << 448;
    QTest::newRow("negative") << LinkFamily::FunctionModule << -1;
}

void TestLinkClipboard::sourceOutsideFamilyRaises()
{
    QFETCH(LinkFamily, family);
    QFETCH(int, source);
    LinkClipboard clipboard(family);
    try {
        clipboard.copy(*m_d, source);
        QFAIL("no error raised");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), errnum::SubscriptOutOfRange);
    }
    // A copy that raised must not switch the offer on.
    QVERIFY(!clipboard.canPaste());
}

// A core application without a GUI is enough here, as ScriptedPrompts answers the messages instead
// of a window.
QTEST_GUILESS_MAIN(TestLinkClipboard)
#include "tst_linkclipboard.moc"
