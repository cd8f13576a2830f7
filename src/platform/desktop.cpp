#include "platform/desktop.h"

namespace qov::platform {

namespace {

class NoDesktop final : public Desktop {
public:
    void setClipboardText(const QString &text) override { m_text = text; }
    QString clipboardText() const override { return m_text; }
    bool openUrl(const QString &) override { return false; }

private:
    QString m_text;
};

Desktop *g_desktop = nullptr;

}  // namespace

Desktop &desktop()
{
    static NoDesktop none;
    return g_desktop ? *g_desktop : none;
}

void setDesktop(Desktop *d) { g_desktop = d; }

}  // namespace qov::platform
