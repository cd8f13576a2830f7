#pragma once
// SOAP replies of the Master for the tests of the Fault's judgement: a good
// reply names everything the callers read, so that only a Fault can make
// it fail.

#include <QByteArray>

namespace qov::test::soap {

inline const QByteArray EnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline const QByteArray Prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
inline const QByteArray EnvelopeStart = "<s:Envelope xmlns:s=\"" + EnvelopeNamespace +
                                        "\" s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n";
inline const QByteArray EnvelopeEnd = "</s:Body>\r\n</s:Envelope>\r\n";

// Everything the callers read from a good reply: the weather station's
// values, a room temperature, and channels 0 to 7 with a switch state and
// a blind position.
inline QByteArray goodContent()
{
    QByteArray content;
    for (const char *line : {"temperatureAir value=\"12.5\"", "windSpeed value=\"5.5\"",
                             "windDirection value=\"90\"", "sunBrightnessEast value=\"40000\"",
                             "sunBrightnessSouth value=\"50000\"", "sunBrightnessWest value=\"30000\"",
                             "sunTwilight value=\"200\"", "precipitation value=\"no\"",
                             "roomTemperature value=\"21.5\""})
        content += QByteArray("<u:") + line + " />\r\n";
    content += "<u:moduleList>\r\n<u:module class=\"masterOutModule\" index=\"9\">\r\n";
    for (int channel = 0; channel < 8; ++channel)
        content += "<u:channel index=\"" + QByteArray::number(channel) +
                   "\" outState=\"on\" relativePosition=\"300\" relativeTilt=\"700\" />\r\n";
    content += "</u:module>\r\n</u:moduleList>\r\n";
    return content;
}

inline QByteArray response(const QByteArray &content)
{
    return "<u:stateResponse xmlns:u=\"urn:teravin-lan:service:qovnetRemote:1\">\r\n" + content +
           "</u:stateResponse>\r\n";
}

// A SOAP 1.1 body: the envelope with its "s" prefix, extra attributes on
// its start tag, and the body's entries.
inline QByteArray envelope(const QByteArray &entries, const QByteArray &attributes = {})
{
    QByteArray start = EnvelopeStart;
    if (!attributes.isEmpty())
        start.insert(start.indexOf('>'), ' ' + attributes);
    return Prolog + start + "<s:Body>\r\n" + entries + EnvelopeEnd;
}

// A Fault as the Master writes it, between the tags given.
inline QByteArray fault(const QByteArray &startTag, const QByteArray &endTag)
{
    return startTag + "\r\n<faultcode>s:Client</faultcode>\r\n<faultstring>UPnPError</faultstring>\r\n" + endTag +
           "\r\n";
}

inline QByteArray prefixedFault()
{
    return fault("<s:Fault>", "</s:Fault>");
}

inline QByteArray replyWith(const QByteArray &body, const QByteArray &status = "200 OK")
{
    return "HTTP/1.1 " + status + "\r\nCONTENT-TYPE: text/xml; charset=\"utf-8\"\r\nCONTENT-LENGTH: " +
           QByteArray::number(body.size()) + "\r\nCONNECTION: close\r\n\r\n" + body;
}

// A good reply as large as `size` bytes allows, with this entry of its
// envelope's Body at its end: after what the callers read come lines of
// channels, as a Master with many modules writes them.
inline QByteArray largeReplyEndingIn(const QByteArray &lastEntry, qsizetype size)
{
    const QByteArray line = "<u:channel index=\"7\" outState=\"on\" relativePosition=\"300\" />\r\n";
    const qsizetype room = size - replyWith(envelope(response(goodContent()) + lastEntry)).size();
    return replyWith(envelope(response(goodContent() + line.repeated(room / line.size())) + lastEntry));
}

}  // namespace qov::test::soap
