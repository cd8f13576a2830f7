// The readers that interpret the Master's replies by text position.

#include "master/replyreaders.h"
#include "platform/ansi.h"

#include <QTest>

using namespace qov::master;

// Table-driven checks of the functions that pull the HTTP status, a quoted parameter, a SOAP
// element or a search position out of a reply from the Master. A _data() slot fills the rows, and
// Qt Test runs the slot of the same name once per row, fetching the columns by name. In the row
// tests a result from the text is set against the result from the same reply as code page bytes,
// and the two must agree. The last test chains two readers: the element that GetSoapElement cuts
// out is what GetParameterValue then reads.
class TstReplyReaders : public QObject {
    Q_OBJECT

private slots:
    void httpStatus_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("status");
        QTest::newRow("401") << "HTTP/1.1 401 Unauthorized\r\nSERVER: x\r\n\r\n" << "401";
        QTest::newRow("200") << "HTTP/1.1 200 OK\r\n\r\n" << "200";
        // A status line with neither 200 nor 401 gives an empty string, which is not the "0"
        // expected for text that is no HTTP reply.
        QTest::newRow("404") << "HTTP/1.1 404 Not Found\r\n\r\n" << "";
        QTest::newRow("500") << "HTTP/1.1 500 Internal Server Error\r\n\r\n" << "";
        // Without a CR to end the status line the result is "2", although the line holds 200, so a
        // reply broken off there does not compare equal to "200".
        QTest::newRow("no CR after status line") << "HTTP/1.1 200 OK" << "2";
        QTest::newRow("noanswer") << "noanswer" << "0";
        QTest::newRow("inkompatibel") << "inkompatibel" << "0";
        QTest::newRow("empty") << "" << "0";
        // Only the status line counts: the 401 after its CR is ignored here, and so is the 200 in
        // the header of the next row.
        QTest::newRow("401 only in the body") << "HTTP/1.1 200 OK\r\n\r\nerror 401 seen" << "200";
        QTest::newRow("200 only in a header") << "HTTP/1.1 404 Not Found\r\nX: 200\r\n\r\n" << "";
        // Both numbers stand in the status line, and 401 is chosen even though 200 comes first.
        QTest::newRow("401 wins over 200") << "HTTP/1.1 200 401\r\n\r\n" << "401";
        QTest::newRow("lower-case http") << "http/1.1 200 OK\r\n" << "200";
    }
    void httpStatus()
    {
        QFETCH(QString, reply);
        QFETCH(QString, status);
        QCOMPARE(GetHttpStatus(reply), status);
        QCOMPARE(GetHttpStatus(qov::platform::toAnsi(reply)), status);
    }

    void parameterValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        // The quoted parameters share one header line that ends in a CR, with another header after
        // it, so the rows that use this text differ only in key and mode.
        const QString challenge = QStringLiteral(
            "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Digest realm=\"TERAVIN Master\", qop=\"auth\", "
            "nonce=\"abc123\", stale=\"TRUE\"\r\nCONTENT-LENGTH: 0\r\n\r\n");
        QTest::newRow("realm") << challenge << "realm=" << 1 << "TERAVIN Master";
        QTest::newRow("qop") << challenge << "qop=" << 1 << "auth";
        QTest::newRow("nonce") << challenge << "nonce=" << 1 << "abc123";
        QTest::newRow("Stale= finds stale=") << challenge << "Stale=" << 1 << "TRUE";
        // An absent key gives an empty string in mode 1 but "0" in mode 0, so the mode decides how
        // a caller tests for absence.
        QTest::newRow("missing key") << challenge << "opaque=" << 1 << "";
        QTest::newRow("mode 0 present") << challenge << "REALM=" << 0 << "1";
        QTest::newRow("mode 0 missing") << challenge << "opaque=" << 0 << "0";
        // The key is present, yet a mode other than 0 or 1 gives an empty string.
        QTest::newRow("other mode") << challenge << "realm=" << 2 << "";
        QTest::newRow("no CR after the key") << "x nonce=\"n1\" y" << "nonce=" << 1 << "n1";
        // The closing quote must come before the CR. Here n1 is followed by the CR first, so the
        // result is the word "noparameter" and not an empty string.
        QTest::newRow("closing quote after the CR") << "nonce=\"n1\r\n\" rest" << "nonce=" << 1 << "noparameter";
        // The value is whatever stands between the next pair of quotes after the key, even if it
        // belongs to another parameter: stale= skips TRUE and x= and gives "next".
        QTest::newRow("unquoted stale takes the next quoted text")
            << "stale=TRUE, x=\"next\"\r\n" << "stale=" << 1 << "next";
        QTest::newRow("unquoted and nothing quoted") << "stale=TRUE\r\n" << "stale=" << 1 << "";
        // An opening quote without a closing one gives "noparameter", while the row above, with no
        // quote at all, gives an empty string.
        QTest::newRow("no closing quote, no CR") << "value=\"21.5" << "value" << 1 << "noparameter";
        // This text has the form GetSoapElement returns for a self-closing element, trailing blank
        // included. The key is given without "=" and still leads to the quoted value.
        QTest::newRow("element piece") << "value=\"21.5\" " << "value" << 1 << "21.5";
        QTest::newRow("letters of the code page in either case")
            << QStringLiteral("GRÖßE=\"Bär\"\r\n") << QStringLiteral("größe=") << 1 << QStringLiteral("Bär");
        // Š lies outside Latin-1, so folding only the Latin-1 letters would miss it. The "1"
        // expected here is the mode 0 answer for a key that is present, not the quoted value.
        QTest::newRow("Š and š are one letter") << QStringLiteral("ŠKODA=\"1\"") << QStringLiteral("škoda=") << 0
                                                << "1";
    }
    void parameterValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(int, mode);
        QFETCH(QString, value);
        QCOMPARE(GetParameterValue(text, key, mode), value);
        // The bytes as they came read the same, without being converted whole.
        QCOMPARE(GetParameterValue(qov::platform::toAnsi(text), key, mode), value);
    }

    void soapElement_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("element");
        // The result starts after the blank that follows the name and stops before "/>", so the
        // blank in front of the slash stays in it.
        QTest::newRow("self-closing with attribute")
            << "<u:module class=\"masterInModule\" index=\"3\">\r\n<u:roomTemperature value=\"21.5\" />\r\n"
               "</u:module>\r\n"
            << "roomTemperature" << "value=\"21.5\" ";
        QTest::newRow("content") << "<x>\r\n<u:temperatureAir>12.5</u:temperatureAir>\r\n"
                                 << "temperatureAir" << "12.5";
        // Attributes and content come back as one piece: the ">" between them is kept, and only
        // the closing tag is cut off.
        QTest::newRow("attributes and content")
            << "<u:logEntry kind=\"a\">2024 entry</u:logEntry>\r\n" << "logEntry" << "kind=\"a\">2024 entry";
        QTest::newRow("name followed by the slash") << "<u:roomTemperature/>\r\n" << "roomTemperature" << "";
        QTest::newRow("missing") << "<u:other value=\"1\" />\r\n" << "roomTemperature" << "";
        QTest::newRow("letter case ignored") << "<U:ROOMTEMPERATURE value=\"7\" />\r\n"
                                             << "roomTemperature" << "value=\"7\" ";
        // The "/>" of usableServices does not end the outer element; the result runs on to
        // </u:upnpDevice> and keeps the line breaks.
        QTest::newRow("element over several lines")
            << "<u:upnpDevice host=\"h\">\r\n  <u:friendlyName>Box</u:friendlyName>\r\n"
               "  <u:usableServices play=\"true\" />\r\n</u:upnpDevice>\r\n"
            << "upnpDevice"
            << "host=\"h\">\r\n  <u:friendlyName>Box</u:friendlyName>\r\n  <u:usableServices play=\"true\" />\r\n";
        // A self-closing element counts only with a CR after it; the same element followed by CR
        // and LF would give its attribute.
        QTest::newRow("self-closing without CR after it") << "<u:roomTemperature value=\"5\" />"
                                                          << "roomTemperature" << "";
        // Whether an element closes itself is decided on its own first line. That line ends in
        // index="1"> here, so the "/>" of u:x on the next line is taken as content.
        QTest::newRow("self-closing only on a later line")
            << "<u:module index=\"1\">\r\n<u:x />\r\n</u:module>\r\n" << "module" << "index=\"1\">\r\n<u:x />\r\n";
        QTest::newRow("letters of the code page in either case")
            << QStringLiteral("<U:ÜBERSICHT wert=\"ä\" />\r\n") << QStringLiteral("übersicht")
            << QStringLiteral("wert=\"ä\" ");
    }
    void soapElement()
    {
        QFETCH(QString, reply);
        QFETCH(QString, tag);
        QFETCH(QString, element);
        QCOMPARE(GetSoapElement(reply, tag), element);
        QCOMPARE(GetSoapElement(qov::platform::toAnsi(reply), tag), element);
    }

    void soapElementLeavesTheNameAlone()
    {
        const QString reply = QStringLiteral("<u:roomTemperature value=\"21.5\" />\r\n");
        const QString tag = QStringLiteral("roomTemperature");
        QCOMPARE(GetSoapElement(reply, tag), QStringLiteral("value=\"21.5\" "));
        QCOMPARE(tag, QStringLiteral("roomTemperature"));
        // A second call with the same name finds the same element.
        QCOMPARE(GetSoapElement(reply, tag), QStringLiteral("value=\"21.5\" "));
    }

    // The search on a reply's bytes finds what the search on its text finds,
    // letters of the code page in either case, from where it is told.
    void searchOnTheBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("from");
        // The status line takes positions 0 to 13 with its CR and LF, then come "<" and "S", so
        // the match is expected at 16.
        QTest::newRow("either case") << "HTTP/1.1 500\r\n<S:FAULT>" << ":fault>" << 0;
        QTest::newRow("first of two") << "a:Fault> b:fault>" << ":FAULT>" << 0;
        // The first colon is at 1, before the start of 2, so the second one at 10 is found; the
        // result counts from the start of the text, not from the start of the search.
        QTest::newRow("from after the first") << "a:Fault> b:fault>" << ":fault>" << 2;
        // The first eight characters match and the ninth is a blank, so the search has to resume
        // and find the tag at 9.
        QTest::newRow("a start that does not go on") << "<u:modul <u:Module>" << "<u:module>" << 0;
        QTest::newRow("at the very end") << "xxxx</u:module>" << "</U:MODULE>" << 0;
        QTest::newRow("cut off by the end") << "xxxx</u:modul" << "</u:module>" << 0;
        QTest::newRow("code page letters") << QStringLiteral("Größe ÜBER über") << QStringLiteral("über") << 0;
        // ÜBER begins at 6, one before the start, so only über at 11 is left to find.
        QTest::newRow("code page letters from the second") << QStringLiteral("Größe ÜBER über")
                                                            << QStringLiteral("ÜBER") << 7;
        QTest::newRow("nowhere") << "HTTP/1.1 200 OK\r\n" << "invalid action" << 0;
        QTest::newRow("past the end") << "abc" << "c" << 5;

        // Long texts, searched many places at a time: the word anywhere in
        // them, also where such a search starts or ends, after starts that
        // do not go on and with its end bytes all around.
        const QString tags = QStringLiteral("<u:channel index=\"7\" state=\"on\">\r\n").repeated(20);
        // The tags are 20 lines of 34 characters, 680 in all, so the word begins at 680 plus the
        // shift. The shifts lie on and around 16 and 32 to move it across block borders.
        for (const int shift : {0, 1, 7, 15, 16, 17, 31, 32, 33})
            QTest::addRow("long text, the word %d bytes after the tags", shift)
                << tags + QString(shift, QLatin1Char('x')) + QStringLiteral("STATE=\"Undefined\">") + tags
                << "state=\"undefined\">" << 0;
        // The word stays at 680 and only the number of bytes behind it changes; with 0 it ends on
        // the last byte, where reading ahead would leave the text.
        for (const int before : {0, 1, 5, 15, 16, 17})
            QTest::addRow("long text, the word %d bytes before its end", before)
                << tags + QStringLiteral("Item Not Found") + QString(before, QLatin1Char('x'))
                << "item not found" << 0;
        // Three near misses come first: another value, a wrong last letter and a wrong first
        // letter. The full match is expected at 727.
        QTest::newRow("long text, starts and ends that do not go on")
            << tags + QStringLiteral("state=\"on\" state=\"undefinex\" xtate=\"undefined\" state=\"undefined\"") + tags
            << "state=\"undefined\"" << 0;
        QTest::newRow("long text, nowhere") << tags << "state=\"undefined\"" << 0;
        QTest::newRow("long text, from past the first") << tags << "<u:channel" << 700;
        QTest::newRow("long text, a word of two bytes") << tags + QStringLiteral("/>") << "/>" << 0;
        QTest::newRow("long text, code page letters")
            << tags + QStringLiteral("Größe ÜBER über") + tags << QStringLiteral("übeR") << 0;
    }
    void searchOnTheBytes()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(int, from);
        // QString's own search supplies the expected position. This works only while toAnsi gives
        // one byte per character, so that positions in text and bytes are the same.
        const qsizetype expected = text.indexOf(what, from, Qt::CaseInsensitive);
        QCOMPARE(indexOfIgnoringCase(qov::platform::toAnsi(text), qov::platform::toAnsi(what), from), expected);
    }

    void temperatureThroughBothReaders()
    {
        const QByteArray reply("HTTP/1.1 200 OK\r\n\r\n<u:moduleList>\r\n<u:module class=\"masterInModule\" "
                               "index=\"3\">\r\n<u:roomTemperature value=\"21.5\" />\r\n</u:module>\r\n");
        // The element comes back as value="21.5" with a trailing blank, and mode 1 then takes the
        // text between its quotes.
        QCOMPARE(GetParameterValue(GetSoapElement(reply, QStringLiteral("roomTemperature")), QStringLiteral("value"),
                                   1),
                 QStringLiteral("21.5"));
    }
};

QTEST_GUILESS_MAIN(TstReplyReaders)
#include "tst_replyreaders.moc"
