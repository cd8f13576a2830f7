// The descriptor element of one audio action.

#include "master/descriptor/upnpassignment.h"

#include <QtTest>

using qov::GetUpnpAssignment;

namespace {
QByteArray blanks(int n) { return QByteArray(n, ' '); }
// Opening line as GetUpnpAssignment writes it: ten blanks, then module index and action, ended by
// CRLF. The comparison is byte for byte, so blanks and line ends count as much as the attributes.
QByteArray open(int slot, const char *action)
{
    return blanks(10) + "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"" + QByteArray::number(slot) +
           "\" action=\"" + action + "\">\r\n";
}
// Children stand two blanks deeper than the element.
QByteArray child(const char *text) { return blanks(12) + text + "\r\n"; }
const QByteArray Close = blanks(10) + "</assignment>\r\n";
}  // namespace

class TstDescriptorUpnp : public QObject {
    Q_OBJECT

private slots:
    void element_data();
    void element();
};

void TstDescriptorUpnp::element_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("volume");
    QTest::addColumn<QByteArray>("expected");

    // The commands end at 1 and 23: 0, -1 and 24 give an empty result even with an ordinary slot
    // and volume.
    QTest::newRow("0 nothing") << 0 << 3 << 50 << QByteArray();
    QTest::newRow("negative nothing") << -1 << 3 << 50 << QByteArray();
    QTest::newRow("24 nothing") << 24 << 3 << 50 << QByteArray();
    // Commands without parameters yield the opening line followed directly by the closing one.
    QTest::newRow("1 pause") << 1 << 0 << 0 << open(0, "pause") + Close;
    QTest::newRow("2 play on slot 7") << 2 << 7 << 0 << open(7, "play") + Close;
    QTest::newRow("3 playToggle") << 3 << 31 << 0 << open(31, "playToggle") + Close;
    QTest::newRow("4 stop") << 4 << 1 << 0 << open(1, "stop") + Close;
    QTest::newRow("5 trackNext") << 5 << 1 << 0 << open(1, "trackNext") + Close;
    QTest::newRow("6 trackPrevious") << 6 << 1 << 0 << open(1, "trackPrevious") + Close;
    QTest::newRow("7 mute on") << 7 << 2 << 0 << open(2, "mute") + child("<mute>on</mute>") + Close;
    QTest::newRow("8 mute off") << 8 << 2 << 0 << open(2, "mute") + child("<mute>off</mute>") + Close;
    QTest::newRow("9 muteToggle") << 9 << 2 << 0 << open(2, "muteToggle") + Close;
    // 261 is 5 + 256. The volume command writes the bare 5 and, unlike a favourite, no autoplay
    // child.
    QTest::newRow("10 volume, flag removed, no autoplay")
        << 10 << 4 << 261 << open(4, "volume") + child("<volume rel=\"true\">5</volume>") + Close;
    QTest::newRow("11 volumeUp") << 11 << 4 << 0 << open(4, "volumeUp") + Close;
    QTest::newRow("12 volumeDown") << 12 << 4 << 0 << open(4, "volumeDown") + Close;
    QTest::newRow("13 favoriteNext") << 13 << 4 << 0 << open(4, "favoriteNext") + Close;
    QTest::newRow("14 favoritePrevious") << 14 << 4 << 0 << open(4, "favoritePrevious") + Close;

    // Expected text of a favourite. The children come in the order index, mute, volume, autoplay,
    // and mute is off in each row built here.
    auto favourite = [](int slot, const char *index, const char *volume, bool autoplay) {
        return open(slot, "favorite") + child(QByteArray("<index>") + index + "</index>") + child("<mute>off</mute>") +
               child(QByteArray("<volume rel=\"true\">") + volume + "</volume>") +
               child(autoplay ? "<autoplay>true</autoplay>" : "<autoplay>false</autoplay>") + Close;
    };
    // The index is the command minus 15, so 17 gives 2. A volume above 100 carries the
    // play-at-once flag: 261 - 256 = 5 with autoplay true, while a plain 5 gives false.
    QTest::newRow("17 with play at once") << 17 << 0 << 261 << favourite(0, "2", "5", true);
    QTest::newRow("17 without") << 17 << 0 << 5 << favourite(0, "2", "5", false);
    QTest::newRow("17 -5 with flag") << 17 << 0 << 251 << favourite(0, "2", "-5", true);
    QTest::newRow("17 -5 without flag") << 17 << 0 << -5 << favourite(0, "2", "-5", false);
    QTest::newRow("15 index 0") << 15 << 9 << 20 << favourite(9, "0", "20", false);
    QTest::newRow("23 index 8") << 23 << 9 << 20 << favourite(9, "8", "20", false);
    QTest::newRow("volume 100 stays") << 16 << 1 << 100 << favourite(1, "1", "100", false);
    // First value past the limit: 101 - 256 = -155, written without clamping.
    QTest::newRow("volume 101 is flagged") << 16 << 1 << 101 << favourite(1, "1", "-155", true);
    QTest::newRow("volume 0 still written") << 16 << 1 << 0 << favourite(1, "1", "0", false);
}

void TstDescriptorUpnp::element()
{
    QFETCH(int, command);
    QFETCH(int, slot);
    QFETCH(int, volume);
    QFETCH(QByteArray, expected);
    // The columns are int because QFETCH needs the exact type named in addColumn; the values are
    // narrowed to 16 bits only here.
    QCOMPARE(GetUpnpAssignment(std::int16_t(command), std::int16_t(slot), std::int16_t(volume)), expected);
}

QTEST_GUILESS_MAIN(TstDescriptorUpnp)
#include "tst_descriptor_upnp.moc"
