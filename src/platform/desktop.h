#pragma once
// The clipboard and the browser. Logic reaches them only through here; the
// program installs a Qt GUI implementation, tests a recording one.

#include <QString>

namespace qov::platform {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void setClipboardText(const QString &text) = 0;
    virtual QString clipboardText() const = 0;
    virtual bool openUrl(const QString &url) = 0;
};

Desktop &desktop();
void setDesktop(Desktop *d);  // not owned; nullptr restores a do-nothing stand-in

}  // namespace qov::platform
