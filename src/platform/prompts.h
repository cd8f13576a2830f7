#pragma once
// Every question, message box, beep, file chooser and progress report that
// logic needs goes through this service. The program installs a widget
// implementation at start-up; tests install a scripted one that answers from
// a queue and fails on any box nobody expected.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace qov::platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    int defaultButton = 1;  // 1, 2 or 3: which button is the default
    QString helpFile;       // the old help reference, kept for completeness
    int helpContext = 0;
};

struct FileRequest {
    QString title;
    QString directory;
    QString fileName;     // proposed name
    QString filter;       // e.g. "QOVnet-Projekt (*.qovnet)"
    QString defaultSuffix;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual MsgAnswer message(const MessageRequest &request) = 0;
    virtual void beep() = 0;
    // An empty text means the installer cancelled.
    virtual QString openFileName(const FileRequest &request) = 0;
    virtual QString saveFileName(const FileRequest &request) = 0;
    // Progress of long work; label may be empty. value <= maximum.
    virtual void progress(const QString &label, int value, int maximum) = 0;
    virtual void progressDone() = 0;
    // The system colour dialog preset with a colour (0x00BBGGRR); no value
    // when the installer cancelled. Services without a dialog cancel.
    virtual std::optional<std::int32_t> chooseColour(std::int32_t preset)
    {
        (void)preset;
        return std::nullopt;
    }
};

// The installed service; a quiet fallback answers the default button when the
// program has not installed one (command-line tools).
Prompts &prompts();
// Installs p (not owned); nullptr restores the fallback.
void setPrompts(Prompts *p);

// Shorthand for the common box with one text.
MsgAnswer showMessage(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      int defaultButton = 1);

// The help reference that the old program's boxes carried.
inline constexpr const char *kBoxHelpFile = "DEMO.HLP";
inline constexpr int kBoxHelpContext = 1000;

// A beep, then the box with one text and the boxes' help reference: the way
// the program warns and asks where the installer must look.
MsgAnswer beepAndAsk(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
                     int defaultButton = 1);

}  // namespace qov::platform
