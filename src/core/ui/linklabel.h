#pragma once
// A label the installer clicks like a link: it reports the click and turns
// bold while the mouse is over it. Disabled, it is drawn grey like a
// disabled button and reacts to nothing.

#include <QLabel>

namespace qov::ui {

class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &objectName, const QString &text, QWidget *parent = nullptr);
    void setBold(bool bold);
    bool isBold() const;
    // The colour of the enabled link; disabled it takes the style's grey.
    void setLinkColour(const QColor &colour);

signals:
    void clicked();
    void hovered();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
};

}  // namespace qov::ui
