/*
 * Routes message boxes to the installed prompt service, or to a silent one while none is set. Both
 * box helpers build a request and return the service's answer; one beeps first and adds the help
 * reference. The silent service answers with the default button, and its file choosers return the
 * empty text that counts as cancelled.
 */
#include "platform/prompts.h"

namespace qov::platform {

namespace {

MsgAnswer defaultAnswer(MsgButtons buttons, int defaultButton)
{
    // Buttons count from 1 in the order listed, so 2 with YesNoCancel gives No. A number outside
    // the list, such as 3 with YesNo, gives the first answer.
    auto pick = [defaultButton](std::initializer_list<MsgAnswer> answers) {
        int i = 1;
        for (MsgAnswer a : answers) {
            if (i == defaultButton)
                return a;
            ++i;
        }
        return *answers.begin();
    };
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::OkCancel: return pick({MsgAnswer::Ok, MsgAnswer::Cancel});
    case MsgButtons::AbortRetryIgnore: return pick({MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore});
    case MsgButtons::YesNoCancel: return pick({MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel});
    case MsgButtons::YesNo: return pick({MsgAnswer::Yes, MsgAnswer::No});
    case MsgButtons::RetryCancel: return pick({MsgAnswer::Retry, MsgAnswer::Cancel});
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return MsgAnswer::Ok;
}

class QuietPrompts final : public Prompts {
public:
    MsgAnswer message(const MessageRequest &r) override { return defaultAnswer(r.buttons, r.defaultButton); }
    void beep() override {}
    QString openFileName(const FileRequest &) override { return {}; }
    QString saveFileName(const FileRequest &) override { return {}; }
    void progress(const QString &, int, int) override {}
    void progressDone() override {}
};

QuietPrompts g_quiet;
Prompts *g_prompts = nullptr;

}  // namespace

Prompts &prompts() { return g_prompts ? *g_prompts : g_quiet; }

void setPrompts(Prompts *p) { g_prompts = p; }

namespace {

MessageRequest box(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons, int defaultButton)
{
    MessageRequest r;
    r.title = title;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return r;
}

}  // namespace

// Text comes before title here, the reverse of box and beepAndAsk; both are QString, so the
// compiler accepts swapped arguments.
MsgAnswer showMessage(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      int defaultButton)
{
    return prompts().message(box(title, text, icon, buttons, defaultButton));
}

MsgAnswer beepAndAsk(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons, int defaultButton)
{
    prompts().beep();
    MessageRequest r = box(title, text, icon, buttons, defaultButton);
    r.helpFile = QString::fromLatin1(kBoxHelpFile);
    r.helpContext = kBoxHelpContext;
    return prompts().message(r);
}

}  // namespace qov::platform
