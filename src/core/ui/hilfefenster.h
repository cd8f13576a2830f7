#pragma once
// "Hilfe": one of the ten built-in help texts, chosen by the caller through
// HelpTopic before the window opens. Any other topic shows "Hilfe nicht
// verfügbar".

#include <QDialog>

namespace qov {
class ProjectData;
}

namespace qov::ui {

class Hilfefenster : public QDialog {
    Q_OBJECT
public:
    // Reads HelpTopic once; a later change has no effect on the open window.
    explicit Hilfefenster(ProjectData &pd, QWidget *parent = nullptr);

    static constexpr int TopicCount = 10;
    // The text of topic 1 to 10 (its first line is its title), or the text
    // of Text99 for any other value.
    static QString topicText(int topic);

private:
    void Form_Load();

    ProjectData &m_pd;
};

// Sets HelpTopic to the topic and opens the help window modally over owner.
void showHelp(QWidget *owner, int topic);

}  // namespace qov::ui
