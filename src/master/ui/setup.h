#pragma once
// The options dialog "IP-Adresse und Wetterstation": how the program reaches
// the Master, which weather station the installation has, the default folder
// for project files, and the PC's own network settings.

#include "master/addresscheck.h"

#include <QDialog>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qov {
class ProjectData;
}

namespace qov::master::ui {

class Setup : public QDialog {
    Q_OBJECT
public:
    // Window heights with the folder panel collapsed and expanded, in twips.
    static constexpr int CollapsedHeight = 6600;
    static constexpr int ExpandedHeight = 11010;

    explicit Setup(ProjectData &data, QWidget *parent = nullptr);

    void Text2_Click();
    void Text3_Click();
    void Command3_Click();  // IP-Check (Hostname auflösen)
    void Command1_Click();  // Kommunikation prüfen
    void Option1_Click(int index);
    void Command6_Click();  // Infos aktualisieren
    void Check2_Click();
    void Command5_Click();  // IPCONFIG
    void Command2_Click();  // Ändern: folder panel
    void Drive1_Change();
    void Dir1_Change(const QString &folder);
    void Dir1_Click();
    void OK_Click();
    void Command4_Click();  // Abbrechen

    int heightTwips() const { return m_heightTwips; }
    bool changedFlag() const { return m_changed; }
    bool uncheckedFlag() const { return m_unchecked; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void Form_Load();
    // Checks the address and port fields; on success stores them. False on
    // a refusal (fields marked).
    bool runCheck(QString &result);
    void setPanelHeight(int twips);
    // Lists the folder; false (list unchanged) when it is not usable.
    bool showFolder(const QString &folder);

    ProjectData &m_data;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLabel *Label4;
    QPushButton *Command3;
    QPushButton *Command1;
    QRadioButton *Option1[4];
    QLineEdit *Text5[3];
    QPushButton *Command6;
    QPushButton *Command5;
    QCheckBox *Check2;
    QListWidget *List1;
    QGroupBox *Frame1;
    QPushButton *Command2;
    QLineEdit *Text1;
    QComboBox *Drive1;
    QListWidget *Dir1;
    QPushButton *OK;
    QPushButton *Command4;

    QString m_savedAddress;
    QString m_savedIp;
    std::int32_t m_savedPort = 0;
    QString m_savedFolder;
    std::int16_t m_savedWeather = 0;
    bool m_changed = false;
    bool m_unchecked = true;
    QString m_dirPath;
    int m_heightTwips = CollapsedHeight;
};

// Where the dialog reads the PC's network settings; tests install a fixed
// reading. An empty function restores the system's.
using PcNetworkSource = std::function<PcNetworkReading()>;
void setPcNetworkSource(PcNetworkSource source);
// The system's settings: its adapters (QNetworkInterface) with the default
// gateways of the routing table.
PcNetworkReading systemPcNetworkReading();

// Opens the options dialog modally over parent. The caller refreshes its
// status bar afterwards.
void showSetupDialog(QWidget *parent);
void showSetupDialog(ProjectData &data, QWidget *parent);

}  // namespace qov::master::ui
