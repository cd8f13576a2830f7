#pragma once
// A simulated Master for tests: an HTTP server on 127.0.0.1 only, in its own
// thread, that speaks the Master's wire form (absolute-form request lines for
// the maintenance pages, "/control" for SOAP, Digest login with a quoted qop,
// replies ended by closing the connection), checks the Digest answer,
// records every request byte for byte, and can be told to fail.
//
// Replies carry what the program reads: roomTemperature value attributes,
// the weather station's values,
// logEntry texts with the sender ID in characters 25-32, the date and time
// fields, upnpDevice elements, list lines with "setuprestore\" and
// "descriptors\", and a download with its CONTENT-LENGTH.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

namespace qov::test {

class SimMaster {
public:
    enum class Failure {
        None,
        Refuse,         // the port refuses connections
        Silent,         // reads the request, never answers, keeps the connection open
        StallMidReply,  // sends the first half of the reply, then holds the connection open
        ResetMidReply,  // sends the first half of the reply, then breaks the connection
        SlowChunks,     // sends the reply in small pieces with pauses (see setChunks), then closes
        Trickle,        // as SlowChunks, but after the reply goes on sending blanks and never closes
        ErrorStatus,    // answers every request with the status of setErrorStatus
        Always401,      // refuses every login, also a correct one
        NoReply,        // reads the request, then closes the connection without a byte
        Oversized,      // sends the reply, then its fill up to setOversize bytes in all, then closes
    };

    struct Request {
        QByteArray raw;  // every byte as received
        QByteArray requestLine;
        QByteArray method;
        QByteArray target;  // as written in the request line
        QByteArray path;    // target without "http://host:port"
        QList<QPair<QByteArray, QByteArray>> headers;  // in order, names as written
        QByteArray body;
        bool authorized = false;  // carried a Digest answer the Master accepted

        QByteArray header(const QByteArray &name) const;  // first, name without regard to case
        QByteArray soapAction() const;                    // the text after '#' of SOAPACTION
    };

    // How the Master answers a setState for one module.
    enum class ModuleAnswer {
        Known,                    // 200, the module echoed
        NotConnected,             // state="notConnected">
        Undefined,                // state="undefined">
        UndefinedOtherCase,       // STATE="UNDEFINED">
        UndefinedWithoutBracket,  // state="undefined"/>
        ItemNotFound,             // a SOAP Fault naming "Item not found"
        ModuleNotFound,           // a SOAP Fault naming "Module not found" (an unknown input module)
    };

    struct AudioDevice {
        QByteArray host, urn, uuid;  // an empty one is left out of the start tag
        QByteArray friendlyName, manufacturer, modelName;
        bool hasPlay = true;
        bool hasVolume = true;
        // The other descriptive children; written only when not empty.
        QByteArray manufacturerURL, modelNumber, modelDescription, modelURL, serialNumber, locationName, iconURL;
        // When not empty: the usableServices attributes in this order, in
        // place of hasPlay and hasVolume.
        QList<QPair<QByteArray, QByteArray>> capabilities;
    };

    SimMaster();
    ~SimMaster();
    SimMaster(const SimMaster &) = delete;
    SimMaster &operator=(const SimMaster &) = delete;

    // Listens on 127.0.0.1; port 0 takes a free one. False when it cannot.
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const;
    static QString address() { return QStringLiteral("127.0.0.1"); }

    // Login. With an empty user every request is answered without a login.
    void setLogin(const QString &user, const QString &password);
    void setRealm(const QByteArray &realm);
    QByteArray realm() const;
    QByteArray nonce() const;
    // Issues a new nonce; a correct answer to the old one then draws a "401"
    // that marks the nonce as stale with the text of setStaleText.
    void expireNonce();
    void setStaleText(const QByteArray &text);  // "TRUE" unless told otherwise
    // The value of the SERVER header, e.g. "TERAVIN-Master/1.10.0.5";
    // empty: the replies carry no SERVER header.
    void setFirmware(const QByteArray &serverValue);

    // How a reply tells where it ends. The Master announces its length;
    // the others are the forms HTTP/1.1 allows, and the ways they end cut.
    enum class Framing {
        Length,                   // CONTENT-LENGTH, as the Master writes it
        Chunked,                  // a chunked body, setFraming's bytes a chunk, and its last chunk
        UntilClose,               // neither: the close ends the reply
        LengthBeyondBody,         // CONTENT-LENGTH one byte more than the body carries
        ChunkedWithoutLastChunk,  // the chunks, but not the last one
        HeadWithoutEnd,           // the head's lines without the blank line, and no body
    };
    // Every reply from now on in that form (Length unless told). An
    // Oversized reply in Chunked form carries its fill in chunks of the
    // same size as well.
    void setFraming(Framing framing, int chunkBytes = 40);
    // Every reply from now on as `form` writes it from its status and
    // header lines (each ended by CR LF, CONTENT-LENGTH left out) and its
    // body, in place of the framing; an empty form: as the framing says.
    using ReplyForm = std::function<QByteArray(const QByteArray &lines, const QByteArray &body)>;
    void setReplyForm(ReplyForm form);

    void setFailure(Failure failure);
    void setErrorStatus(int status, const QByteArray &reason);
    void setChunks(int bytes, int pauseMs);
    // Takes a request at most `bytes` at a time with a pause of pauseMs
    // after each piece, as a Master busy with its bus does with an upload
    // (0 bytes: as fast as it comes).
    void setReadPace(int bytes, int pauseMs);
    // The size of an Oversized reply; streamed, so the simulator never
    // holds it.
    void setOversize(qint64 bytes);
    // What an Oversized reply goes on with after its own bytes: these,
    // repeated (blanks unless told); the last repeat may be cut.
    void setOversizeFill(const QByteArray &piece);
    // An Oversized reply whose CONTENT-LENGTH counts the fill as part of its
    // body, as a download of a file that large announces it.
    void setOversizeAnnounced(bool announced);
    // Waits this long after reading a request before it answers (0: none).
    void setReplyDelay(int ms);
    // Answers every request with exactly these bytes (empty: normal replies).
    void setRawReply(const QByteArray &reply);
    // Answers only the next request with exactly these bytes.
    void setNextRawReply(const QByteArray &reply);

    // Switch channels of a module (masterOutModule, masterBlindModule or
    // masterInModule): getState and setState answer the channels asked for
    // with outState="on" or "off"; a setState's perform word switches them.
    // Off unless told. A stateless channel is answered without outState.
    void setSwitchChannel(const QString &moduleClass, int index, int channel, bool on);
    void setSwitchChannelStateless(const QString &moduleClass, int index, int channel);
    bool switchChannelOn(const QString &moduleClass, int index, int channel) const;
    // The setState requests with perform="autoImpulse" a channel took.
    int pulseCount(const QString &moduleClass, int index, int channel) const;

    // Dimmer channels (masterDimModule): getState and setState answer the
    // channels asked for with outState="<level>"; a setState's dimValue
    // becomes the level. "0" unless told; an empty level is answered
    // without outState.
    void setDimmerLevel(int module, int channel, const QByteArray &outState);
    QByteArray dimmerLevel(int module, int channel) const;

    // Blind channels: the channels of class masterBlindModuleChannel, and
    // those of a masterBlindModule not named masterOutModuleChannel.
    // getState and setState answer them with position, tilt, the six state
    // attributes and currentAction (the class attribute when the request
    // named it); a command moves the channel at once.
    struct BlindChannel {
        QByteArray relativePosition = "0";
        QByteArray relativeTilt = "1000";
        QByteArray lowerLimit = "disabled";
        QByteArray cleaningLock = "disabled";
        QByteArray weatherLock = "disabled";
        QByteArray lockoutProtection = "disabled";
        QByteArray manualyOverridden = "no";
        QByteArray positionUnreliable = "no";
        QByteArray currentAction = "halted";
    };
    void setBlindChannel(const QString &moduleClass, int index, int channel, const BlindChannel &state);
    BlindChannel blindChannel(const QString &moduleClass, int index, int channel) const;

    // What the replies report.
    void setRoomTemperature(int index, const QByteArray &value);
    // The weather module answers temperatureAir, windSpeed, windDirection,
    // sunBrightnessEast, sunBrightnessSouth, sunBrightnessWest, sunTwilight
    // and precipitation, each as a value attribute on a line of its own.
    // setWeatherValue changes one or adds it; removeWeatherValue leaves it out.
    void setWeatherValue(const QByteArray &element, const QByteArray &value);
    void removeWeatherValue(const QByteArray &element);
    void setReceiverLog(int receiver, const QByteArray &logEntry);
    void setModuleChildren(const QString &moduleClass, int index, const QByteArray &childLines);
    void setDateTime(const QByteArray &date, const QByteArray &time, int dayOfWeek, bool summerTime,
                     bool leapYear);
    void setClockLockedByWeatherStation(bool locked);  // date and time actions answer "Invalid Action"
    void addAudioDevice(const AudioDevice &device);
    // Three players: "Kueche" (play and volume up), "Bad" (no uuid) and
    // "Garage" (nothing it can be told to do).
    static QList<AudioDevice> threeAudioPlayers();
    void setStoredSetupFile(const QString &name, const QByteArray &content);
    // setState: the answer for a module class and index (Known unless told).
    void setModuleAnswer(const QString &moduleClass, int index, ModuleAnswer answer);
    void addDescriptorFile(const QString &name, const QByteArray &content);

    // What the Master received.
    QList<Request> requests() const;
    int requestCount() const;
    void clearRequests();
    // The last upload of a form field: its file name and content.
    QPair<QString, QByteArray> upload(const QString &field) const;
    // The last upload of the Web-App's descriptor.
    QPair<QString, QByteArray> webAppUpload() const;
    int resetCount() const;  // forceReset requests answered
    QByteArray lastSetDateTimeBody() const;
    // The attributes of the last setState channel element a known module
    // took for a channel (name to value); empty when none arrived.
    QMap<QByteArray, QByteArray> channelState(const QString &moduleClass, int index, int channel) const;

    // Called in the simulator's thread after each request is recorded.
    void setRequestObserver(std::function<void(const Request &)> observer);

    // A reply with another status line (given without its line end), and a
    // reply whose SOAP body starts with a Fault: the Master's failures that
    // still name the elements a request asked for.
    static QByteArray withStatusLine(const QByteArray &reply, const QByteArray &statusLine);
    static QByteArray withSoapFault(const QByteArray &reply);

    // The Digest answer as the Master computes it.
    static QByteArray digestResponse(const QByteArray &user, const QByteArray &realm, const QByteArray &password,
                                     const QByteArray &method, const QByteArray &uri, const QByteArray &nonce,
                                     const QByteArray &nc, const QByteArray &cnonce, const QByteArray &qop);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace qov::test
