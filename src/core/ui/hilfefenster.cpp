/*
 * Holds the built-in help texts and shows one of them in a modal window. The constructor builds a
 * text box for every topic plus one for the "not available" message, all stacked in the same
 * layout, and Form_Load then leaves just the box selected by HelpTopic visible. Box and topic are
 * linked through the object name, "Text" followed by the number. HelpTopic therefore has to be set
 * before the window is constructed, which showHelp takes care of.
 */
#include "core/ui/hilfefenster.h"

#include "core/projectdata.h"
#include "core/ui/twips.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qov::ui {

namespace {

// Number of the fallback box, Text99. It must stay outside 1 to TopicCount: a topic with the same
// number would give two boxes the same name, and Form_Load would show both of them.
constexpr int kUnavailable = 99;

// Topic n is entry n - 1, so the order of the entries is the numbering that callers use. Adjacent
// literals join into one text and only the comma ends a topic; a comma lost between two topics
// would merge them, move all later ones down by one and leave a null pointer in the last entry.
// Topic 2 carries its own line breaks and hyphenation, while the paragraphs from topic 3 on are
// long lines that the text box wraps. The strings are decoded as UTF-8, so the umlauts and
// guillemets must be stored in that encoding.
const char *const kTopics[Hilfefenster::TopicCount] = {
    // 1
    "Hilfe zu den Timer-Funktionen\n"
    "\n"
    "Ein Timer kann auf sechs Arten gestartet oder gestoppt werden:\n"
    "\n"
    "«Start mit Restart»\n"
    "Startet den Timer. Läuft er bereits, beginnt seine Zeit von vorne.\n"
    "\n"
    "«Stop mit Reset»\n"
    "Hält den Timer an und setzt ihn auf den Anfang zurück.\n"
    "\n"
    "«Start <-> Reset (Ökoswitch)»\n"
    "Startet einen stehenden Timer; ein laufender Timer wird angehalten und zurückgesetzt.\n"
    "So schaltet dieselbe Taste ein Licht ein und vor Ablauf der Zeit wieder aus.\n"
    "\n"
    "«Start ohne Restart»\n"
    "Startet den Timer nur, wenn er steht. Ein laufender Timer läuft unverändert weiter.\n"
    "\n"
    "«Stop ohne Reset»\n"
    "Hält den Timer an. Die bereits abgelaufene Zeit bleibt erhalten.\n"
    "\n"
    "«Start <-> Stop abwechselnd»\n"
    "Jeder Befehl wechselt zwischen Starten und Anhalten.\n"
    "Die abgelaufene Zeit bleibt dabei erhalten.\n",

    // 2
    "Hilfe zur Ereignissuche\n"
    "\n"
    "Hier werden alle Ereignisse aufgelistet, die einen bestimmten Ausgang, Timer oder ein bestimmtes \n"
    "Audiogerät beeinflussen. Ein Ereignis kann ein Tastendruck sein oder auch von einem  Wetter-,\n"
    "Timer-, Logik-, Funktionsmodul-, Schaltuhr- oder Thermostat-Befehl ausgelöst werden.\n"
    "\n"
    "Ebenfalls aufgelistet werden Schalt- und Dimmerausgänge, die auf die verschiedenen Module ver-\n"
    "knüpf wurden, zum Beispiel auf eine Tasten-LED oder ein Funktionsmodul zur Steuerung einer Eigen-\n"
    "schaft.\n"
    "\n"
    "Es lässt sich auch zurückverfolgen, mit welchen Modulen ein Temperatursensor verknüpft ist. Das kann\n"
    "eine Wetterfunktion oder ein Thermostatenmodul sein. Temperatursensoren können mit mehreren\n"
    "Modulen gleichzeitig verknüpft sein.\n"
    "\n"
    "Praktisch ist auch die Suche nach Ereignissen, die Schaltuhren aktivieren und deaktivieren.\n"
    "\n"
    "Wenn Sie die Liste ausdrucken möchten, klicken Sie auf den Button zum Kopieren in die Zwischen-\n"
    "ablage und fügen den Inhalt in ein Textprogramm (z. B. Word) ein.\n",

    // 3
    "Hilfe zum Verbinden von Audiogeräten\n"
    "\n"
    "Falls keine Geräte gefunden werden, ist möglicherweise der UPnP-Port des TERAVIN Master ausgeschaltet. "
    "Er wird auf der Webseite des Masters eingeschaltet.\n"
    "\n"
    "Nach einem Reset oder einem Stromausfall kann es bis zu 5 Minuten dauern, bis alle Player gefunden "
    "werden.\n"
    "\n"
    "«Raum oder Standort» kann schon festgelegt werden, bevor ein Gerät verbunden ist. Die Funktionen "
    "erscheinen dann in doppelten eckigen Klammern.\n"
    "\n"
    "Schritt 1: Es werden alle gefundenen UPnP-Audiogeräte aufgelistet.\n"
    "Schritt 2: Es können bis zu 32 Geräte (0 bis 31) verbunden werden. Geben Sie dazu die Nummer ein, "
    "die beim Gerät in eckigen Klammern angezeigt wird.\n",

    // 4
    "Hilfe zu den Audiogeräten\n"
    "\n"
    "Kommandos an die Audiogeräte:\n"
    "\n"
    "Pause: hält die Wiedergabe an.\n"
    "Play: startet die Wiedergabe.\n"
    "Play/Pause: wechselt zwischen Wiedergabe und Pause.\n"
    "Stop: beendet die Wiedergabe.\n"
    "Springe vor: zum nächsten Titel.\n"
    "Springe zurück: zum vorherigen Titel.\n"
    "Mute ein: schaltet den Ton stumm.\n"
    "Mute aus: schaltet den Ton wieder ein.\n"
    "Mute ein/aus: wechselt zwischen stumm und laut.\n"
    "Lautstärke: setzt die Lautstärke auf einen Wert von 0 bis 100.\n"
    "Lautstärke +: erhöht die Lautstärke um einen Schritt.\n"
    "Lautstärke -: verringert die Lautstärke um einen Schritt.\n"
    "Favorit vor: spielt den nächsten Favoriten.\n"
    "Favorit zurück: spielt den vorherigen Favoriten.\n"
    "Favorit x: spielt den Favoriten mit der gewählten Nummer.\n"
    "\n"
    "Rückmeldungen für Tasten-LEDs:\n"
    "\n"
    "Online: das Gerät ist erreichbar.\n"
    "Transport: das Gerät spielt.\n"
    "Mute: der Ton ist stumm geschaltet.\n"
    "Hat Vorgänger: es gibt einen vorherigen Titel.\n"
    "Hat Nachfolger: es gibt einen nächsten Titel.\n"
    "Lädt Favorit: ein Favorit wird gerade geladen.\n",

    // 5
    "Inbetriebnahme ohne Router\n"
    "\n"
    "Am Einfachsten ist die Inbetriebnahme mit einem WLAN-Router: der TERAVIN Master erhält seine Adresse "
    "dann über DHCP und zeigt sie in seinem Display an.\n"
    "\n"
    "Ohne Router wird der Master auf eine feste Adresse gezwungen:\n"
    "1. Die Taste «IP-Mode» am Master lange drücken, bis «Static» angezeigt wird.\n"
    "2. Die Taste «Reset» kurz drücken.\n"
    "3. Den Netzwerkadapter des PCs auf eine benachbarte Adresse im selben Netz einstellen.\n"
    "\n"
    "Nach der Inbetriebnahme wird alles auf dieselbe Weise wieder auf «DHCP» zurückgestellt: am Master "
    "mit der Taste «IP-Mode» und am PC im Netzwerkadapter.\n",

    // 6
    "Hilfe zu den RGB-Tasten-LEDs\n"
    "\n"
    "Angenommen, Sie haben allen Tasten-LEDs eine Systemfarbe zugeordnet und möchten diese nun durch "
    "eine andere ersetzen: Mit der Schaltfläche «Tasten-LED-Farben ersetzen ...» und zwei Klicks (zuerst "
    "die alte, dann die neue Farbe) wird die Farbe bei allen Tasten ersetzt.\n"
    "\n"
    "Eine Kundenfarbe passen Sie an, indem Sie auf ihr Farbfeld klicken.\n"
    "\n"
    "Hinweis: Die LEDs zeigen die Farben nicht genau so, wie sie auf dem Bildschirm erscheinen.\n",

    // 7
    "Hilfe zu den Funkempfängern \"TERAVIN Zephyr Receiver\"\n"
    "\n"
    "Es können bis zu 8 Funkempfänger eingesetzt werden. Jeder Empfänger empfängt höchstens 32 Sender.\n"
    "\n"
    "Die Empfangsstärke kann in der Web-App oder in diesem Programm abgelesen werden.\n"
    "\n"
    "Ordnen Sie einen Sender dem Empfänger mit dem besten Empfang zu, und zwar nur einem einzigen "
    "Empfänger.\n",

    // 8
    "Hilfe zur Strukturansicht und zur App\n"
    "\n"
    "Nur Tasten mit einem Tastentext werden später auch wirklich exportiert.\n"
    "\n"
    "Die Eigenschaften einer Taste ändern Sie mit einem Rechtsklick auf die Taste im grossen Bild.\n"
    "\n"
    "Zwei Bindestriche hintereinander in einem Standort- oder Raumtext ergeben auf den "
    "Navigationselementen der App einen Untertitel, zum Beispiel «Erdgeschoss--Einlegerwohnung». "
    "Die Strukturansicht zeigt die Bindestriche so, wie sie eingegeben wurden.\n",

    // 9
    "Hilfe zu den Logik-Funktionen\n"
    "\n"
    "Bis zu 3 Eingänge können je nach Zustand Ereignisse auslösen: für «erfüllt» und für «nicht "
    "erfüllt». Die Ereignisse können um eine Wartezeit verzögert und periodisch wiederholt werden.\n"
    "\n"
    "Eingänge sind echte Schalt- und Dimmmodule sowie virtuelle Schaltmodule.\n"
    "\n"
    "Beispiel für einen langen Tastendruck: die Taste schaltet einen virtuellen Ausgang ein, solange sie "
    "gedrückt ist; das Logikmodul meldet «erfüllt» erst nach der Wartezeit und löst dann die Funktion "
    "für den langen Druck aus.\n"
    "\n"
    "Beim Schliessen des Logikfensters wird geprüft, ob der Ausgang eines Logikmoduls auf einen eigenen "
    "Eingang zurückgeführt ist. Das ist nur mit einer Wartezeit erlaubt.\n"
    "Längere Schleifen über mehrere Module werden nicht erkannt. Ein verdächtiges Modul kann mit seinem "
    "Kontrollkästchen ausgeschaltet werden.\n",

    // 10
    "Hilfe zu den Funktionsmodulen\n"
    "\n"
    "Ein Funktionsmodul führt bei jedem «Trigger» (Auslöser) eine vordefinierte Funktion aus.\n"
    "\n"
    "«Trigger»: löst die gewählte Funktion aus.\n"
    "«Clear»: beendet ein Modul mit der Funktion F4; «Clear» wirkt immer.\n"
    "«Enable-Eingänge»: die beiden Freigabe-Eingänge bestimmen, ob ein Trigger wirkt.\n"
    "«Select-Eingänge»: wählen eine von vier Funktionen aus.\n",
};

// Both the window and topicText get their texts here, so the two can't differ. No number is
// rejected: whatever is not a topic yields the fallback message, and this is also how the box
// numbered kUnavailable gets its content.
QString textOf(int topic)
{
    // The range check protects the array access. Topic 1 reads entry 0 and topic 10 reads entry 9;
    // 0 and 11 fall through to the message below.
    if (topic >= 1 && topic <= Hilfefenster::TopicCount)
        return QString::fromUtf8(kTopics[topic - 1]);
    return QStringLiteral("Hilfe nicht verfügbar");
}

}  // namespace

QString Hilfefenster::topicText(int topic) { return textOf(topic); }

// Creates all boxes whatever the topic is; which one is seen gets decided at the very end, in
// Form_Load.
Hilfefenster::Hilfefenster(ProjectData &pd, QWidget *parent) : QDialog(parent), m_pd(pd)
{
    setObjectName(QStringLiteral("Hilfefenster"));
    setWindowTitle(QStringLiteral("Hilfe"));

    auto *layout = new QVBoxLayout(this);
    // The margins are given in twips, like the window size in Form_Load, and are converted to
    // pixels here.
    layout->setContentsMargins(120 / kTwipsPerPixel, 120 / kTwipsPerPixel, 120 / kTwipsPerPixel,
                               120 / kTwipsPerPixel);
    QList<int> boxes;
    for (int topic = 1; topic <= TopicCount; ++topic)
        boxes << topic;
    // Appended after the real topics, so the list runs 1 to 10 and then 99.
    boxes << kUnavailable;
    for (int topic : boxes) {
        auto *box = new QPlainTextEdit(textOf(topic), this);
        // Form_Load finds the box by this name, so the pattern has to be the same in both places.
        box->setObjectName(QStringLiteral("Text%1").arg(topic));
        box->setReadOnly(true);
        // A hidden widget takes no room in a layout, so the one visible box gets the full height.
        // The stretch of 1 gives it all the space that the button, with stretch 0, leaves over.
        layout->addWidget(box, 1);
    }

    auto *close = new QPushButton(QStringLiteral("Schliessen"), this);
    close->setObjectName(QStringLiteral("Command1"));
    // As the default button it also reacts to the Enter key.
    close->setDefault(true);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    // accept ends the exec loop in showHelp; the result code is not used there.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Has to come after the loop above, because it searches the boxes that already exist as
    // children of the window.
    Form_Load();
}

// Fixes the window size and picks the visible box. It runs once, from the constructor, and m_pd is
// not read again afterwards.
void Hilfefenster::Form_Load()
{
    setFixedSize(10830 / kTwipsPerPixel, 8580 / kTwipsPerPixel);
    // Maps every value without a help text to the fallback box. HelpTopic 3 gives 3 and so Text3;
    // 0, -1 or 11 give 99 and so Text99.
    const int shown = m_pd.HelpTopic >= 1 && m_pd.HelpTopic <= TopicCount ? m_pd.HelpTopic : kUnavailable;
    // Every box is set explicitly, since children that are not hidden would all appear together
    // when the window opens. The search covers every QPlainTextEdit in the window, so another one
    // added for a different purpose would be hidden here unless its name matched.
    for (auto *box : findChildren<QPlainTextEdit *>())
        box->setVisible(box->objectName() == QStringLiteral("Text%1").arg(shown));
}

// Blocks until the user closes the window. HelpTopic keeps the chosen value afterwards.
void showHelp(QWidget *owner, int topic)
{
    ProjectData &pd = projectData();
    // Must precede the construction of the window, which reads HelpTopic in its constructor.
    pd.HelpTopic = std::int16_t(topic);
    // May live on the stack because exec returns only after the dialog has ended; the owner then
    // no longer has it as a child.
    Hilfefenster window(pd, owner);
    window.exec();
}

}  // namespace qov::ui
