#pragma once
// The two body layouts every request to the Master uses: the SOAP envelope
// around an action and the form-data upload. Bodies are bytes; lines end with
// CR LF.

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

namespace qov::master {

// Whether the action's start tag has a blank before ">" (the usual form) or
// not (the audio device query).
enum class ActionTagSpacing { Spaced, Tight };

// The SOAP 1.1 envelope around an action. contentLines are the action's
// inner lines without line ends; with none the action is written as one
// self-closing element.
QByteArray SoapRequestFrame(const QString &action, const QByteArrayList &contentLines,
                            ActionTagSpacing spacing = ActionTagSpacing::Spaced);

// One module of a module list: its class, index and child lines.
struct SoapModule {
    QString moduleClass;
    int index = 0;
    QByteArrayList childLines;
};

// <u:module class="C" index="I">
QByteArray SoapModuleLine(const QString &moduleClass, int index);
// "<u:moduleList>", each module with its children and end tag, "</u:moduleList>".
QByteArrayList SoapModuleListLines(const QList<SoapModule> &modules);

// The form-data upload of one file, field and file name in double quotes,
// followed by the "submit" field; no closing delimiter.
QByteArray MultipartUploadBody(const QString &field, const QString &fileName, const QString &contentType,
                               const QByteArray &fileBytes);

}  // namespace qov::master
