#pragma once
// What the tests of the input window share: a reset project and an empty
// store for each test function, combinations put into the project's old
// arrays, the window opened from them, and its controls found by name.
// A test class derives from it after QObject.

#include "core/areacodes.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "inputs/ui/einmask8.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace qov::test {

class InputWindowFixture {
protected:
    // From initTestCase(): the window writes its log into a folder of the test's own.
    void useTemporaryLogFolder() { SetLoggerFolder(m_dir.path()); }

    // From init(): scripted prompts, a reset project, an empty store.
    void startInputWindowTest()
    {
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_pd = std::make_unique<ProjectData>();
        ResetProjectData(*m_pd);
        m_store = std::make_unique<CDataStore>();
    }

    // From cleanup(): closes the window and forgets the stand-in windows.
    void closeInputWindow()
    {
        m_window.reset();
        qov::ui::clearRegisteredWindows();
    }

    // One combination of the tree, as the old arrays hold it.
    void putCombination(int index, const QString &code, const QString &floor, const QString &room,
                        const QString &name)
    {
        m_pd->array_Code[index] = code;
        m_pd->array_EGOGText[index] = floor;
        m_pd->array_ZimmerText[index] = room;
        m_pd->array_Kombination[index] = name;
        m_pd->array_KombiNummer[index] = 1;
    }

    // The door of the kitchen on the ground floor, the only combination.
    void putKitchenDoor()
    {
        putCombination(0, QStringLiteral("a1b1c1"), QStringLiteral("EG"), QStringLiteral("Küche"),
                       QStringLiteral("Tür"));
    }

    // Builds the store from the arrays and opens the window on it; true once
    // it is shown. Use as QVERIFY(showInputWindow()).
    [[nodiscard]] bool showInputWindow()
    {
        m_store->SetRootArea(GetAreasFromOldArrays(*m_pd));
        m_window = std::make_unique<inputs::ui::Einmask8>(*m_pd, *m_store);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }

    // The kitchen door with one device of one address in slot 0, shown with
    // its combination selected. Use as QVERIFY(showKitchenDevice(...)).
    [[nodiscard]] bool showKitchenDevice(int type, const QString &address, int generation)
    {
        putKitchenDoor();
        m_pd->array_KombiArt[0] = 0;
        m_pd->array_TasterTyp[0] = std::int16_t(type);
        m_pd->array_TasterAdresse[0] = address;
        m_pd->array_AnzahlAdresse[0] = QStringLiteral("1");
        m_pd->array_KeyGeneration[0] = std::int16_t(generation);
        if (!showInputWindow())
            return false;
        m_window->SelectCombination(0);
        return true;
    }

    // A control of the window.
    template <typename T>
    T *child(const QString &name) const
    {
        return test::child<T>(*m_window, name);
    }
    // A control of another widget; the name above would hide it.
    template <typename T>
    static T *child(const QWidget &parent, const QString &name)
    {
        return test::child<T>(parent, name);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<CDataStore> m_store;
    std::unique_ptr<inputs::ui::Einmask8> m_window;
};

}  // namespace qov::test
