/*
 * Builds, at the first lookup, a table with one row per device type code: the name, the address
 * count as text, and the places of texts, LEDs, key buttons, labels and lines around the device's
 * picture. Free functions make the layouts that several types share, and the fill methods of
 * Catalogue put these, or lists written in place, into the row whose index is the type code.
 * Afterwards the table is reached only through const references. A code outside the known range
 * leads to the empty slot's row, so a lookup has a row to return for every int.
 */
#include "inputs/catalogue/devicecatalogue.h"

#include <array>

namespace qov::inputs {

namespace {

// The table copies these strings while it is built, so the first lookup has to come after this
// file's statics are constructed, not from a static initialiser in another file.
const QString EdgeUp = QStringLiteral("0 ---> 1");
const QString EdgeDown = QStringLiteral("1 ---> 0");
// The edge tool tips of the wired devices carry two blanks after their first
// word; those of the radio motion detectors one.
const QString WiredRising = QStringLiteral("Ereignis  bei positiver Flanke");
const QString WiredFalling = QStringLiteral("Ereignis  bei negativer Flanke");
const QString RadioRising = QStringLiteral("Ereignis bei positiver Flanke");
const QString RadioFalling = QStringLiteral("Ereignis bei negativer Flanke");
const QString HeatingValve = QStringLiteral("Heizventil verknüpfen");

// ---- The layouts shared by several types ----------------------------------

PanelLayout eightKeys(bool withLeds)
{
    // Keys run row by row: even numbers stand in the left column, odd ones in the right. Key 5
    // gets its text at R5 and its LED at R6, the anchor right below.
    static constexpr Anchor texts[8] = {L1, R1, L3, R3, L5, R5, L7, R7};
    static constexpr Anchor leds[8] = {L2, R2, L4, R4, L6, R6, L8, R8};
    PanelLayout l;
    for (int k = 0; k < 8; ++k) {
        l.texts.append({std::int8_t(k), texts[k]});
        // Without LEDs the list stays empty while the texts keep their places, so both variants of
        // a push button share this function.
        if (withLeds)
            l.leds.append({std::int8_t(k), leds[k]});
    }
    return l;
}

PanelLayout irMultiSender()
{
    struct Key {
        int left, top;
    };
    // The array index is the key number. Position and number do not follow one order: keys 0 and 1
    // are listed bottom one first, 960 before 600, so entries must not be sorted.
    static constexpr Key keys[23] = {{360, 960},   {360, 600},   {10440, 960}, {10440, 600}, {120, 1440},  {120, 1800},
                                     {360, 2280},  {360, 2640},  {10440, 2280}, {10440, 2640}, {10680, 1440}, {10680, 1800},
                                     {120, 3120},  {120, 3480},  {360, 3960},  {360, 4320},  {10440, 3960}, {10440, 4320},
                                     {10680, 3120}, {10680, 3480}, {360, 4920}, {5330, 4920}, {10440, 4920}};
    // There are fewer lines than keys because neighbours share one. Keys 0 to 3 have a line each,
    // the sixteen keys 4 to 19 share eight in pairs, and keys 20 to 22 have one each: 4 + 8 + 3 =
    // 15. The line index is therefore not the key number.
    static constexpr std::int16_t lines[15][4] = {
        {4455, 1065, 7080, 1320},  {4455, 735, 7410, 1230},  {10425, 1065, 7740, 1350}, {10425, 735, 7770, 930},
        {4215, 1785, 6915, 1800},  {4455, 2610, 7275, 1800}, {10425, 2610, 7590, 1800}, {10680, 1785, 7890, 1800},
        {4215, 3435, 6960, 2460},  {4455, 4305, 7275, 2460}, {10425, 4305, 7560, 2460}, {10680, 3435, 7890, 2460},
        {4455, 4920, 7110, 2925},  {7440, 4920, 7440, 3030}, {10425, 4920, 7710, 2925}};
    PanelLayout l;
    // Set by the layouts of the many-key devices, here and in the next two functions; the layouts
    // for up to eight keys leave the default.
    l.loadsAllTexts = true;
    for (int i = 0; i < 15; ++i)
        l.lines.append({std::int8_t(i), lines[i][0], lines[i][1], lines[i][2], lines[i][3]});
    for (int k = 0; k < 23; ++k)
        l.texts.append({std::int8_t(k), Place(keys[k].left, keys[k].top)});
    return l;
}

PanelLayout irSenderBo()
{
    // key: text left, top; line index, X1, Y1, X2, Y2
    static constexpr std::int16_t rows[20][7] = {
        {9960, 2280, 4, 9960, 2400, 7400, 2760}, {360, 2280, 15, 4455, 2400, 6920, 2400},
        {360, 2640, 14, 4455, 2760, 7400, 2520}, {9960, 1800, 3, 9960, 1920, 7760, 2520},
        {360, 1800, 16, 4455, 1920, 6800, 2160}, {360, 1440, 17, 4455, 1560, 7400, 2160},
        {9960, 1440, 2, 9960, 1560, 7760, 2160}, {360, 960, 18, 4455, 1080, 6920, 1800},
        {360, 600, 19, 4455, 720, 7280, 1800},   {9960, 960, 1, 9960, 1080, 7760, 1800},
        {9960, 600, 0, 9960, 720, 7400, 720},    {9960, 3000, 5, 9960, 3120, 7880, 2760},
        {360, 3000, 13, 4455, 3120, 7400, 3120}, {5325, 4920, 9, 5400, 4920, 7400, 3840},
        {360, 3960, 11, 4455, 4080, 6920, 3480}, {9960, 3960, 7, 9960, 4080, 7760, 3480},
        {360, 3600, 12, 4455, 3720, 6920, 3240}, {360, 4320, 10, 4455, 4440, 7040, 3840},
        {9960, 3600, 6, 9960, 3720, 7760, 3120}, {9960, 4320, 8, 9960, 4440, 7760, 3840}};
    PanelLayout l;
    l.loadsAllTexts = true;
    for (int k = 0; k < 20; ++k) {
        const auto &r = rows[k];
        l.lines.append({std::int8_t(r[2]), r[3], r[4], r[5], r[6]});
        l.texts.append({std::int8_t(k), Place(r[0], r[1])});
    }
    return l;
}

// Two columns of twelve texts with a key button each; the captions come
// from the row.
PanelLayout twoColumns(bool numbered)
{
    PanelLayout l;
    l.loadsAllTexts = true;
    for (int k = 0; k < 24; ++k) {
        // Keys 0 to 11 fill the left column and 12 to 23 the right, both from the top. Key 13
        // stands right at 480 + 360 × 1 = 840, and the last row at 480 + 360 × 11 = 4440.
        const int top = 480 + 360 * (k % 12);
        l.texts.append({std::int8_t(k), Place(k < 12 ? 720 : 9960, top)});
        // The stored key number counts from 0, the caption from 1. A button is 310 high in rows
        // 360 apart, so a larger height than 360 would overlap the next row.
        l.buttons.append({std::int8_t(k), numbered ? QString::number(k + 1) : QString(), std::nullopt,
                          std::int16_t(k < 12 ? 5040 : 8160), std::int16_t(top), 1575, 310});
    }
    return l;
}

// The 8-input modules: three keys per input (rising, falling, static) under
// the input's text, and a line to the input's terminal on the picture.
PanelLayout eightInputs(bool firstInputsLeft, int firstStaticNumber, const std::array<Twips, 8> &terminals)
{
    PanelLayout l;
    for (int i = 0; i < 8; ++i) {
        // Inputs 0 to 3 run down one column and 4 to 7 run up the other: input 4 is in row 3 and
        // input 7 in row 0. This follows the terminals along the picture, so the lines do not have
        // to cross.
        const int row = i < 4 ? i : 7 - i;
        // Inputs 0 to 3 take the left column if firstInputsLeft is true, otherwise the right; 4 to
        // 7 take the opposite one. The flag must match the side on which the first terminals lie.
        const bool left = (i < 4) == firstInputsLeft;
        const int column = left ? 360 : 9960;
        // The terminals are given relative to the picture's corner, so the picture's offset is
        // added here. The line starts 120 below the top of the input's text.
        l.lines.append({std::int8_t(i), std::int16_t(left ? 4455 : 9960), std::int16_t(600 + 1080 * row),
                        std::int16_t(PictureLeft + terminals[i].left), std::int16_t(PictureTop + terminals[i].top)});
        l.texts.append({std::int8_t(i), Place(column, 480 + 1080 * row)});
        const auto top = std::int16_t(840 + 1080 * row);
        // The three keys of input i have the numbers 2i, 2i + 1 and 16 + i, which together fill 0
        // to 23 without a gap. Input 5 gets 10 for rising, 11 for falling and 21 for static.
        l.buttons.append({std::int8_t(2 * i), EdgeUp, WiredRising, std::int16_t(column), top, 855, 375});
        l.buttons.append({std::int8_t(2 * i + 1), EdgeDown, WiredFalling, std::int16_t(column + 960), top, 855, 375});
        // Only the caption depends on firstStaticNumber; the key number stays 16 + i. The same
        // input 0 reads "In 1" with a first number of 1 and "In 0" with 0.
        l.buttons.append({std::int8_t(16 + i), QStringLiteral("In %1").arg(i + firstStaticNumber),
                          QStringLiteral("Verhalten wie bei Elektroniktaster"), std::int16_t(column + 1920), top, 855,
                          375});
    }
    return l;
}

PanelLayout inputModule(bool edges)
{
    static constexpr std::int16_t buttonTops[4] = {960, 2040, 3120, 4200};
    static constexpr std::int16_t textTops[4] = {600, 1680, 2760, 3840};
    static constexpr std::int16_t ledTops[4] = {1050, 2010, 2970, 3930};
    PanelLayout l;
    l.capabilities = QStringLiteral("T");
    // withLayout sets the address count and the LED search again for a row. The values given here
    // count for the two layouts that are handed out without a row.
    l.addressCount = edges ? QStringLiteral("2") : QStringLiteral("1");
    l.ledSearch = !edges;
    l.labels.append({0, QStringLiteral("Rückmeldung über LED-Ausgang"), 9960, 480, 255});
    for (int i = 0; i < 4; ++i) {
        l.texts.append({std::int8_t(i), Place(360, textTops[i])});
        l.leds.append({std::int8_t(i), Place(9960, ledTops[i])});
        const QString input = QStringLiteral("T%1: ").arg(i + 1);
        if (edges) {
            // With edges each input takes two key numbers, so T3 has 4 and 5; the static form
            // below uses one, so T3 has 2. The texts and LEDs are numbered by input in both forms.
            l.buttons.append({std::int8_t(2 * i), input + EdgeUp, WiredRising, 360, buttonTops[i], 1360, 375});
            l.buttons.append({std::int8_t(2 * i + 1), input + EdgeDown, WiredFalling, 1775, buttonTops[i], 1360, 375});
        } else {
            // The first input's tool tip differs from the other three.
            const QString tip = i == 0 ? QStringLiteral("Ereignis  bei einem Tastendruck")
                                       : QStringLiteral("Ereignis einem Tastendruck");
            l.buttons.append({std::int8_t(i), input + QStringLiteral("statisch"), tip, 360, buttonTops[i], 2775, 375});
        }
    }
    return l;
}

// The signal rows of the room sensors and the touch-panel thermostat.
void addSignalRows(PanelLayout &l, const QString &row3Caption)
{
    // The LED numbers do not follow the rows: from top to bottom they are 2, 3, 1, 0. Each LED
    // stands 240 below its label, for example 720 under 480. The assignment replaces the list, so
    // LEDs a caller set before would be lost.
    l.leds = {{2, Place(9960, 720)}, {3, Place(9960, 1560)}, {1, Place(9960, 2400)}, {0, Place(9960, 3240)}};
    // Label numbers do follow the rows, unlike the LED numbers: label 1, with the caption that
    // varies by device, belongs to LED 3. This list is replaced as well.
    l.labels = {{0, QStringLiteral("Absenkung: Aus = Nein, Ein = Ja"), 9960, 480, 255},
                {1, row3Caption, 9960, 1320},
                {2, QStringLiteral("Betrieb: Aus = Heizen, Ein = Kühlen"), 9960, 2160},
                {3, QStringLiteral("Reserve"), 9960, 3000}};
}

// ---- Building the table ---------------------------------------------------

class Catalogue {
public:
    Catalogue();
    std::array<CatalogueRow, LastDeviceType + 1> rows;  // index = type; 0 unused
    // Member initialisers run before the constructor's body, so both module layouts are complete
    // when jungAndInputModules copies them into rows.
    PanelLayout staticModule = inputModule(false);
    PanelLayout edgeModule = inputModule(true);

private:
    CatalogueRow &row(int type, const QString &name, const QString &count)
    {
        // The type is used as index without a check, so it must not exceed LastDeviceType. The
        // array never grows or moves, so the returned reference stays valid while further rows are
        // filled.
        CatalogueRow &r = rows[std::size_t(type)];
        r.type = type;
        r.name = name;
        r.layout.addressCount = count;
        return r;
    }
    // A row whose key texts and LED rows stand at the given places.
    CatalogueRow &keys(int type, const QString &name, const QString &count, bool ledSearch, QList<TextPlace> texts,
                       QList<LedPlace> leds = {})
    {
        // Fields not given here keep their defaults; callers set them on the returned reference.
        // An empty text list is normal, for covers and for rows whose lists are appended
        // afterwards.
        CatalogueRow &r = row(type, name, count);
        r.layout.ledSearch = ledSearch;
        r.layout.texts = std::move(texts);
        r.layout.leds = std::move(leds);
        return r;
    }
    CatalogueRow &withLayout(int type, const QString &name, const QString &count, bool ledSearch, PanelLayout layout)
    {
        // The count passed here is empty on purpose: the next step replaces the whole layout, and
        // the count with it. Count and LED search must therefore be written after the move, or the
        // layout's own values would win.
        CatalogueRow &r = row(type, name, QString());
        r.layout = std::move(layout);
        r.layout.addressCount = count;
        r.layout.ledSearch = ledSearch;
        return r;
    }
    void pushButtons();
    void sensorsAndOldButtons();
    void modulesAndSenders();
    void radioAndDesign();
    void jungAndInputModules();
};

Catalogue::Catalogue()
{
    // The groups fill separate type codes and none reads a row of another, so their order is free.
    // The one dependency, KORVA rows copied from earlier ones, lies inside pushButtons.
    pushButtons();
    sensorsAndOldButtons();
    modulesAndSenders();
    radioAndDesign();
    jungAndInputModules();
}

void Catalogue::pushButtons()
{
    // One entry describes a form factor for its four variants. If eightKeys is set, the lists stay
    // empty and the layout comes from the function of that name.
    struct Form {
        const char *name;
        const char *count;
        QList<TextPlace> texts;
        QList<LedPlace> leds;
        bool eightKeys;
    };
    // Form factors 0 to 7; the LED rows of the variants with LED.
    const Form forms[8] = {
        {"1-fach-Taster", "1", {{2, L5}}, {{2, L6}}, false},
        {"2-fach-Taster", "1", {{2, L3}, {3, L7}}, {{2, L4}, {3, L8}}, false},
        {"3-fach-Taster", "1", {{1, L3}, {2, L5}, {3, L7}}, {{1, L4}, {2, L6}, {3, L8}}, false},
        {"4-fach-Taster", "1", {{0, L1}, {1, L3}, {2, L5}, {3, L7}}, {{0, L2}, {1, L4}, {2, L6}, {3, L8}}, false},
        {"1-fach-Taster, 2-fach-Bedienung", "1", {{2, L5}, {3, R5}}, {{2, L6}, {3, R6}}, false},
        {"2-fach-Taster, 2-fach-Bedienung", "1", {{0, L3}, {1, R3}, {2, L7}, {3, R7}},
         {{0, L4}, {1, R4}, {2, L8}, {3, R8}}, false},
        {"6-fach-Taster", "2", {{2, L3}, {3, R3}, {4, L5}, {5, R5}, {6, L7}, {7, R7}},
         {{2, L4}, {3, R4}, {4, L6}, {5, R6}, {6, L8}, {7, R8}}, false},
        {"8-fach-Taster", "2", {}, {}, true},
    };
    for (int f = 0; f < 8; ++f) {
        const Form &form = forms[f];
        const QString base = QString::fromUtf8(form.name);
        // The variants are 0 plain, 1 with LED, 2 with paper, 3 with both.
        for (int v = 0; v < 4; ++v) {
            const bool led = v == 1 || v == 3;
            const bool paper = v >= 2;
            QString name = base;
            // Only type 1 says that it has no LED; the plain variants of the other forms keep the
            // bare name.
            if (f == 0 && !led && !paper)
                name += QStringLiteral(" ohne LED");
            if (led)
                name += QStringLiteral(" mit LED");
            if (paper)
                name += led ? QStringLiteral(" und Papier") : QStringLiteral(" mit Papier");
            // Four consecutive codes per form, 1 to 32 in all. Form 6 with variant 3 gives 4 × 6 +
            // 1 + 3 = 28, "6-fach-Taster mit LED und Papier". The KORVA copies below rely on this
            // numbering.
            const int type = 4 * f + 1 + v;
            // The LED search is on for the variants without LED too; only their LED list is empty.
            CatalogueRow &r = form.eightKeys ? withLayout(type, name, QString::fromLatin1(form.count), true, eightKeys(led))
                                             : keys(type, name, QString::fromLatin1(form.count), true, form.texts,
                                                    led ? form.leds : QList<LedPlace>());
            // Has to follow the call above, because withLayout replaces the complete layout and
            // would drop a value set earlier.
            r.layout.capabilities = QStringLiteral("AT");
            r.generation = GenerationWrite::TwoWithoutAddress;
        }
    }
    // The KORVA line behaves as the VALMERO type 2 × (code − 122).
    static const char *const korva[16] = {"1-fach-Taster mit LED", "1-fach-Taster mit LED und Papier",
                                          "2-fach-Taster mit LED", "2-fach-Taster mit LED und Papier",
                                          "3-fach-Taster mit LED", "3-fach-Taster mit LED und Papier",
                                          "4-fach-Taster mit LED", "4-fach-Taster mit LED und Papier",
                                          "2-fach-Taster mit LED", "2-fach-Taster mit LED und Papier",
                                          "4-fach-Taster mit LED", "4-fach-Taster mit LED und Papier",
                                          "6-fach-Taster mit LED", "6-fach-Taster mit LED und Papier",
                                          "8-fach-Taster mit LED", "8-fach-Taster mit LED und Papier"};
    // Even source codes are the variants with LED, which is why all sixteen names say so. Type 133
    // copies type 2 × 11 = 22, a "2-fach-Taster, 2-fach-Bedienung", under the name "4-fach-Taster
    // mit LED". Rows 2 to 32 must be finished by now.
    for (int type = 123; type <= 138; ++type) {
        // A copy, not a reference: the type and name written below must not change the source row.
        // Everything else, including the generation setting, carries over.
        CatalogueRow r = rows[std::size_t(2 * (type - 122))];
        r.type = type;
        r.name = QString::fromUtf8(korva[type - 123]);
        rows[std::size_t(type)] = r;
    }
    static const char *const covers[6] = {"1 x T12", "2 x T12", "3 x T12", "1 x T13", "2 x T13", "3 x T13"};
    // The covers have no keys and no address; their rows exist for the name.
    for (int type = 33; type <= 38; ++type)
        keys(type, QString::fromLatin1(covers[type - 33]), QStringLiteral("0"), false, {});
}

void Catalogue::sensorsAndOldButtons()
{
    CatalogueRow &rad = keys(39, QStringLiteral("Thermo Rad"), QStringLiteral("1"), false, {{0, Place(9960, 4000)}});
    rad.layout.capabilities = QStringLiteral("R");
    rad.layout.buttons = {{0, HeatingValve, std::nullopt, 9960, 4300, 2775, 375}};
    // The signal rows bring their own LEDs and labels, which is why keys gets no LED list for
    // these devices.
    addSignalRows(rad.layout, QStringLiteral("Reserve"));

    CatalogueRow &display = keys(40, QStringLiteral("Thermo Anzeige"), QStringLiteral("4"), false,
                                 {{0, Place(360, 5040)}, {1, Place(5330, 5040)}, {2, Place(9960, 5040)}});
    // The button has key number 8, apart from the texts 0 to 2. On type 39 the button with the
    // same caption has number 0, the number of its text.
    display.layout.buttons = {{8, HeatingValve, std::nullopt, 9960, 4300, 2775, 375}};
    addSignalRows(display.layout, QStringLiteral("Display: Aus = Aktiv, Ein = Dunkel"));
    display.layout.lines = {{0, 360, 5040, 6075, 3960}, {1, 5330, 5040, 6915, 3960}, {2, 9960, 5040, 7755, 3960}};

    // Shared by the two motion detectors 41 and 45, which differ in their buttons and address
    // count only.
    const QList<LabelPlace> motionLabels = {{0, QStringLiteral("Bewegungsmelder (mit Dämmerung)"), 9960, 840, 255},
                                            {1, QStringLiteral("Präsenzmelder (ohne Dämmerung)"), 9960, 2840}};
    const QList<TextPlace> motionTexts = {{0, R2}, {1, Place(9960, 3200)}};
    CatalogueRow &oldMotion =
        keys(41, QStringLiteral("Bewegungsmelder \"alt\", statisch"), QStringLiteral("1"), false, motionTexts);
    const QString whileActive = QStringLiteral("Ereignis  solange Eingang aktiv");
    // One static button per text, numbered like it. Type 45 below has two edges per text instead:
    // 0 and 1 belong to the first, 2 and 3 to the second.
    oldMotion.layout.buttons = {{0, QStringLiteral("Statische Funktion 1"), whileActive, 9960, 1700, 2775, 375},
                                {1, QStringLiteral("Statische Funktion 2"), whileActive, 9960, 3700, 2775, 375}};
    oldMotion.layout.labels = motionLabels;

    keys(42, QStringLiteral("Sonnerietaster"), QStringLiteral("1"), false, {{0, L5}});
    keys(43, QStringLiteral("Blindabdeckung mit Mittelloch"), QStringLiteral("0"), false, {});
    keys(44, QStringLiteral("Sonnerieabdeckung"), QStringLiteral("0"), false, {});

    CatalogueRow &newMotion =
        keys(45, QStringLiteral("Bewegungsmelder \"neu\" mit Flanken"), QStringLiteral("2"), false, motionTexts);
    newMotion.layout.buttons = {{0, EdgeUp, WiredRising, 9960, 1700, 1360, 375},
                                {1, EdgeDown, WiredFalling, 11500, 1700, 1360, 375},
                                {2, EdgeUp, WiredRising, 9960, 3700, 1360, 375},
                                {3, EdgeDown, WiredFalling, 11500, 3700, 1360, 375}};
    newMotion.layout.labels = motionLabels;

    keys(46, QStringLiteral("Levy-Taster 2-fach"), QStringLiteral("1"), true, {{2, L5}, {3, R5}}, {{2, L6}, {3, R6}});
    // Keys are numbered down the columns: 0 and 1 left, 2 and 3 right. Type 73 has the same four
    // places but counts row by row, so the lists cannot be swapped.
    keys(47, QStringLiteral("Levy-Taster 4-fach"), QStringLiteral("1"), true, {{0, L3}, {1, L7}, {2, R3}, {3, R7}},
         {{0, L4}, {1, L8}, {2, R4}, {3, R8}});
    // The third row uses keys 6 and 7; 4 and 5 do not occur on this device. The tops 1080, 2280
    // and 3600 are not anchor positions, so the places are given directly, with each LED 360 below
    // its text.
    keys(48, QStringLiteral("Levy-Taster 6-fach"), QStringLiteral("2"), true,
         {{0, Place(360, 1080)}, {1, Place(360, 2280)}, {2, Place(9960, 1080)}, {3, Place(9960, 2280)},
          {6, Place(360, 3600)}, {7, Place(9960, 3600)}},
         {{0, Place(360, 1440)}, {1, Place(360, 2640)}, {2, Place(9960, 1440)}, {3, Place(9960, 2640)},
          {6, Place(360, 3960)}, {7, Place(9960, 3960)}});

    // Ten types share this one name, so the name cannot serve as a key; only the type code tells
    // them apart. The even codes have the LEDs of the odd code before them.
    const QString feller = QStringLiteral("Alte Feller-Taster");
    const QList<TextPlace> fourKeys = {{0, L3}, {1, L7}, {2, R3}, {3, R7}};
    const QList<LedPlace> fourLeds = {{0, L4}, {1, L8}, {2, R4}, {3, R8}};
    keys(49, feller, QStringLiteral("1"), true, {{2, R5}});
    keys(50, feller, QStringLiteral("1"), true, {{2, R5}}, {{2, R6}});
    keys(51, feller, QStringLiteral("1"), true, {{2, R3}, {3, R7}});
    keys(52, feller, QStringLiteral("1"), true, {{2, R3}, {3, R7}}, {{2, R4}, {3, R8}});
    keys(53, feller, QStringLiteral("1"), true, fourKeys);
    keys(54, feller, QStringLiteral("1"), true, fourKeys, fourLeds);
    // A button with three keys leaves out one number instead of renumbering: key 0 is missing
    // here, key 1 on types 57 and 58.
    keys(55, feller, QStringLiteral("1"), true, {{1, L7}, {2, R3}, {3, R7}});
    keys(56, feller, QStringLiteral("1"), true, {{1, L7}, {2, R3}, {3, R7}}, {{1, L8}, {2, R4}, {3, R8}});
    keys(57, feller, QStringLiteral("1"), true, {{0, L3}, {2, R3}, {3, R7}});
    keys(58, feller, QStringLiteral("1"), true, {{0, L3}, {2, R3}, {3, R7}}, {{0, L4}, {2, R4}, {3, R8}});
}

void Catalogue::modulesAndSenders()
{
    const QString one = QStringLiteral("1");
    const QString six = QStringLiteral("6");
    keys(59, QStringLiteral("Nasstaster 1-fach ohne LED"), one, true, {{2, L3}});
    keys(60, QStringLiteral("Nasstaster 1-fach mit LED"), one, true, {{2, L3}}, {{2, L4}});
    keys(61, QStringLiteral("Nasstaster 2-fach ohne LED"), one, true, {{2, L3}, {3, R3}});
    keys(62, QStringLiteral("Nasstaster 2-fach mit LED"), one, true, {{2, L3}, {3, R3}}, {{2, L4}, {3, R4}});
    keys(63, QStringLiteral("Nasstaster 4-fach ohne LED"), one, true, {{0, L3}, {1, L7}, {2, R3}, {3, R7}});
    keys(64, QStringLiteral("Nasstaster 4-fach mit LED"), one, true, {{0, L3}, {1, L7}, {2, R3}, {3, R7}},
         {{0, L4}, {1, L8}, {2, R4}, {3, R8}});
    withLayout(65, QStringLiteral("IR-Mehrfachsender Feller"), six, false, irMultiSender());
    const QList<TextPlace> irKeys = {{0, L1}, {1, R1}, {2, L5}, {3, R5}};
    keys(66, QStringLiteral("IR-Handsender Feller"), one, false, irKeys);
    keys(67, QStringLiteral("IR-Wandsender \"alt\""), one, false, irKeys);
    withLayout(70, QStringLiteral("IR-Sender Philips Pronto"), six, false, twoColumns(true));
    withLayout(71, QStringLiteral("IR-Sender B+O"), six, false, irSenderBo());
    // The terminals run from left to right and inputs 0 to 3 stand left. On types 76 and 94 they
    // run from right to left, so there the first inputs stand right.
    withLayout(72, QStringLiteral("TERAVIN Ein 08 x Dry Contact"), six, false,
               eightInputs(true, 1,
                           {{{465, 840}, {945, 930}, {1395, 930}, {1815, 930}, {2415, 930}, {2850, 930}, {3240, 930},
                             {3765, 840}}}))
        .photoButton = true;
    keys(73, QStringLiteral("Universal 4-fach"), one, true, {{0, L3}, {1, R3}, {2, L7}, {3, R7}},
         {{0, L4}, {1, R4}, {2, L8}, {3, R8}});
    withLayout(74, QStringLiteral("Universal 8-fach"), QStringLiteral("2"), true, eightKeys(true));
    keys(75, QStringLiteral("Wetterstation"), QStringLiteral("4"), false, {});
    withLayout(76, QStringLiteral("TERAVIN Ein 08 x 230 VAC"), six, false,
               eightInputs(false, 0,
                           {{{3660, 900}, {3225, 900}, {2745, 900}, {2280, 900}, {1845, 900}, {1365, 900}, {930, 900},
                             {465, 900}}}))
        .photoButton = true;

    CatalogueRow &oldModule = keys(77, QStringLiteral("TERAVIN Ein \"alt\""), one, false, {});
    // Line ends in panel coordinates, used as they are; the terminals given to eightInputs are
    // relative to the picture instead.
    static constexpr std::int16_t ends[4][2] = {{7770, 1200}, {7410, 1440}, {7050, 1440}, {6690, 1560}};
    for (int k = 0; k < 4; ++k) {
        // One column on the right. Input 2 has its text at 480 + 2160 = 2640, its button at 3000
        // and the start of its line at 2760.
        const auto top = std::int16_t(480 + 1080 * k);
        oldModule.layout.texts.append({std::int8_t(k), Place(9960, top)});
        oldModule.layout.buttons.append({std::int8_t(k), QStringLiteral("In %1").arg(k),
                                         QStringLiteral("Verhalten wie bei Elektroniktaster"), 9960,
                                         std::int16_t(top + 360), 855, 375});
        oldModule.layout.lines.append({std::int8_t(k), 9960, std::int16_t(top + 120), ends[k][0], ends[k][1]});
    }

    CatalogueRow &touchThermostat = keys(78, QStringLiteral("Touchpanel-Thermostat"), QStringLiteral("4"), false, {});
    touchThermostat.layout.buttons = {{8, HeatingValve, std::nullopt, 9960, 4300, 2775, 375}};
    addSignalRows(touchThermostat.layout, QStringLiteral("Display: Aus = Aktiv, Ein = Dunkel"));

    // The buttons are created without captions here, so the row has to name another source for
    // them.
    withLayout(79, QStringLiteral("Touchpanel-Funktionen"), six, true, twoColumns(false)).captions =
        ButtonCaptions::GroupIds;

    CatalogueRow &empty = keys(80, QStringLiteral("Leer"), QStringLiteral("0"), false, {});
    // The only row that clears this flag. Its LED search value of false is one that real devices
    // have too, so the value alone would not set the row apart.
    empty.layout.setsLedSearch = false;
}

void Catalogue::radioAndDesign()
{
    const QString one = QStringLiteral("1");
    // The return type is spelled out because a lambda without it would return a copy, and the
    // layouts set on the result below would never reach the table. The address count starts as
    // "1"; a type with more overwrites it.
    auto radio = [this, &one](int type, const char *name, std::int16_t kind, QList<TextPlace> texts) -> CatalogueRow & {
        CatalogueRow &r = keys(type, QString::fromUtf8(name), one, false, std::move(texts));
        r.radioKind = kind;
        r.radioFields = true;
        return r;
    };
    const QList<TextPlace> twoKeys = {{0, L3}, {1, L7}};
    // The radio devices count from the right column: 0 and 1 right, 2 and 3 left. The wired
    // four-key lists start on the left.
    const QList<TextPlace> fourKeys = {{0, R3}, {1, R7}, {2, L3}, {3, L7}};
    radio(81, "Taster TERAVIN Zephyr 2-fach", 1, twoKeys);
    radio(82, "Taster TERAVIN Zephyr 2-fach mit 0/1", 1, twoKeys);
    radio(83, "Taster TERAVIN Zephyr 2-fach mit Pfeilen", 1, twoKeys);
    radio(98, "TERAVIN Zephyr 2-fach", 1, twoKeys);
    radio(99, "TERAVIN Zephyr 2-fach mit Pfeilen", 1, twoKeys);
    radio(84, "Taster TERAVIN Zephyr 4-fach", 2, fourKeys);
    radio(85, "Taster TERAVIN Zephyr 4-fach mit 0/1", 2, fourKeys);
    radio(86, "Taster TERAVIN Zephyr 4-fach mit Pfeilen", 2, fourKeys);
    radio(100, "TERAVIN Zephyr 4-fach", 2, fourKeys);
    radio(101, "TERAVIN Zephyr 4-fach mit Pfeilen", 2, fourKeys);
    radio(102, "TERAVIN Zephyr Handsender 4-fach", 2, fourKeys);
    // Same key places as the types above but with a radio kind of its own; type 102, also a
    // hand-held sender, has kind 2.
    radio(87, "Handsender TERAVIN Zephyr 4-fach", 3, fourKeys);

    struct Contact {
        int type;
        const char *name, *closed, *opened, *onClose, *onOpen, *tipClose, *tipOpen;
    };
    const Contact contacts[3] = {
        {88, "Magnetkontakt TERAVIN Zephyr", "Magnetkontakt schliesst", "Magnetkontakt öffnet",
         "Funktion beim Schliessen", "Funktion beim Öffnen", "Ereignis beim Schliessen des Magnetkontakts",
         "Ereignis beim Öffnen des Magnetkontakts"},
        {104, "TERAVIN Zephyr Mikroschalter mit Hebel", "Hebel gedrückt", "Hebel gelöst", "Funktion beim Drücken",
         "Funktion beim Lösen", "Ereignis beim Drücken des Mikroschalters", "Ereignis beim Lösen des Mikroschalters"},
        {105, "TERAVIN Zephyr Mikroschalter mit Stössel", "Hebel gedrückt", "Hebel gelöst", "Funktion beim Drücken",
         "Funktion beim Lösen", "Ereignis beim Drücken des Mikroschalters", "Ereignis beim Lösen des Mikroschalters"},
    };
    // Key 0 is the closing or pressing event, key 1 the opening or releasing one; label, text and
    // button of an event share the number. The strings contain umlauts, so they must be read as
    // UTF-8.
    for (const Contact &c : contacts) {
        CatalogueRow &r = radio(c.type, c.name, 4, {{0, Place(9960, 1200)}, {1, Place(9960, 3200)}});
        r.layout.labels = {{0, QString::fromUtf8(c.closed), 9960, 840, 255}, {1, QString::fromUtf8(c.opened), 9960, 2840}};
        r.layout.buttons = {{0, QString::fromUtf8(c.onClose), QString::fromUtf8(c.tipClose), 9960, 1700, 2775, 375},
                            {1, QString::fromUtf8(c.onOpen), QString::fromUtf8(c.tipOpen), 9960, 3700, 2775, 375}};
    }

    struct Motion {
        int type;
        const char *name;
        int luxFactor;
    };
    // Types 103 and 118 have the same name and layout and differ only in the lux factor, 8 against
    // 2. A lookup by name would mix them up.
    const Motion motions[3] = {{89, "Bewegungs-/Präsenzmelder EnOcean", 8},
                               {103, "TERAVIN Zephyr Bewegungsmelder", 8},
                               {118, "TERAVIN Zephyr Bewegungsmelder", 2}};
    for (const Motion &m : motions) {
        CatalogueRow &r = radio(m.type, m.name, 5, {{0, Place(9960, 1200)}, {1, Place(9960, 3200)}});
        // Replaces the "1" that radio wrote, so it must come after that call.
        r.layout.addressCount = QStringLiteral("2");
        r.layout.labels = {
            {0, QStringLiteral("Bewegungsmelder (Dämmerung in Lux), Ein-Ereignis, wenn im Raum dunkler ist"), 9960, 250,
             495},
            {1, QStringLiteral("Präsenzmelder (ohne Dämmerung)"), 9960, 2840}};
        r.layout.buttons = {{0, EdgeUp, RadioRising, 9960, 1700, 1360, 375},
                            {1, EdgeDown, RadioFalling, 11440, 1700, 1360, 375},
                            {2, EdgeUp, RadioRising, 9960, 3700, 1360, 375},
                            {3, EdgeDown, RadioFalling, 11440, 3700, 1360, 375}};
        r.thresholdControls = true;
        r.luxFactor = m.luxFactor;
    }

    keys(90, QStringLiteral("Einfachtaster Velour mit LED"), one, true, {{0, L5}}, {{0, L6}});
    keys(91, QStringLiteral("Zweifachtaster Velour mit LED"), one, true, {{0, L3}, {1, L7}}, {{0, L4}, {1, L8}});
    keys(92, QStringLiteral("Vierfachtaster Velour mit LED"), one, true, {{0, L3}, {1, L7}, {2, R3}, {3, R7}},
         {{0, L4}, {1, L8}, {2, R4}, {3, R8}});
    withLayout(93, QStringLiteral("Bedientasten für Kameraseiten"), QStringLiteral("6"), false, twoColumns(true));
    withLayout(94, QStringLiteral("TERAVIN Ein 8 / Aus 8"), QStringLiteral("6"), false,
               eightInputs(false, 0,
                           {{{1770, 315}, {1590, 315}, {1395, 315}, {1230, 315}, {1050, 315}, {870, 315}, {690, 315},
                             {495, 315}}}))
        .photoButton = true;
    keys(95, QStringLiteral("Virtueller Thermostat"), one, false, {}).layout.capabilities = QStringLiteral("X");
    // Both references stay valid while the second row is filled, because the rows live in a fixed
    // array; the loop below then sets what the two have in common.
    CatalogueRow &arteor2 = keys(96, QStringLiteral("TERAVIN Legrand Arteor 2-fach"), one, true, {{0, L1}, {1, L7}},
                                 {{0, L2}, {1, L8}});
    CatalogueRow &arteor4 = keys(97, QStringLiteral("TERAVIN Legrand Arteor 4-fach"), one, true,
                                 {{0, L1}, {1, R1}, {2, L7}, {3, R7}}, {{0, L2}, {1, R2}, {2, L8}, {3, R8}});
    for (CatalogueRow *r : {&arteor2, &arteor4}) {
        r->layout.capabilities = QStringLiteral("LT");
        r->generation = GenerationWrite::OneWithoutAddress;
    }
    // Each button starts 40 above its key's text, 800 against 840 for the first, and ends at 9150
    // + 595 = 9745, left of the text column at 9960.
    static constexpr std::int16_t cameraTops[4] = {800, 1760, 2720, 3680};
    for (int n = 0; n < 8; ++n) {
        // Cameras count from 0: camera 5 is type 111, and the eight types run from 106 to 113.
        CatalogueRow &r = keys(106 + n, QStringLiteral("Kamera %1 für Web-App").arg(n), one, false,
                               {{0, R1}, {1, R3}, {2, R5}, {3, R7}});
        for (int k = 0; k < 4; ++k)
            r.layout.buttons.append({std::int8_t(k), QString::number(k + 1),
                                     QStringLiteral("Virtuelle Taste %1").arg(k + 1), 9150, cameraTops[k], 595, 375});
    }
}

void Catalogue::jungAndInputModules()
{
    // withLayout takes the layout by value and moves from that copy, so the two members stay
    // intact for the functions that hand them out.
    withLayout(68, QStringLiteral("TERAVIN Ein 04 KS, statisch"), QStringLiteral("1"), true, staticModule);
    withLayout(69, QStringLiteral("TERAVIN Ein 04 KS mit Flanken-Eingängen"), QStringLiteral("2"), false, edgeModule);
    CatalogueRow &mk2 = withLayout(139, QStringLiteral("TERAVIN Ein 04 KS Mk2"), QStringLiteral("2"), false, edgeModule);
    // The row itself holds the edge layout; this marks that the layout depends on the input mode.
    // Both candidates can be had from the two functions at the end.
    mk2.choice = LayoutChoice::ByInputMode;

    const QString two = QStringLiteral("2");
    // Returns a reference for the same reason as the radio lambda. The callers assign texts, LEDs
    // and buttons one by one, which keeps the capabilities and the LED search set here.
    auto jung = [&](int type, const char *name, const QString &count) -> CatalogueRow & {
        CatalogueRow &r = row(type, QString::fromUtf8(name), count);
        r.layout.capabilities = QStringLiteral("T");
        r.layout.ledSearch = true;
        return r;
    };
    // F40: numbered key buttons between the two columns.
    auto button = [](int k, int left, int top, int width) {
        return ButtonPlace{std::int8_t(k), QString::number(k + 1), std::nullopt, std::int16_t(left), std::int16_t(top),
                           std::int16_t(width), 375};
    };
    CatalogueRow &f40one = jung(114, "JUNG-Taster F40 1-fach mit LED", two);
    // Key numbers depend on the column of the largest model: 0 to 3 and 4 to 7. Smaller models
    // leave gaps, so this one has keys 0 and 4, with the captions 1 and 5.
    f40one.layout.buttons = {button(0, 6360, 850, 2195), button(4, 6360, 3920, 2195)};
    f40one.layout.texts = {{0, L1}, {4, L7}};
    f40one.layout.leds = {{0, L2}, {4, L8}};
    CatalogueRow &f40two = jung(115, "JUNG-Taster F40 2-fach mit LED", two);
    f40two.layout.buttons = {button(0, 6060, 850, 795), button(2, 6060, 3920, 795), button(4, 8060, 850, 795),
                             button(6, 8060, 3920, 795)};
    f40two.layout.texts = {{0, L1}, {2, L7}, {4, R1}, {6, R7}};
    f40two.layout.leds = {{0, L2}, {2, L8}, {4, R2}, {6, R8}};
    CatalogueRow &f40three = jung(116, "JUNG-Taster F40 3-fach mit LED", two);
    f40three.layout.buttons = {button(0, 6060, 850, 795),  button(1, 6060, 2050, 795), button(2, 6060, 2740, 795),
                               button(3, 6060, 3920, 795), button(4, 8060, 850, 795),  button(6, 8060, 3920, 795)};
    // Keys 5 and 7 get an entry that is not shown, at position 0, 0, and neither text nor LED.
    // They are appended last, so the list's sixth entry is key 6; search by key number, not by
    // position.
    for (int k : {5, 7}) {
        ButtonPlace hidden = button(k, 0, 0, 795);
        hidden.show = false;
        f40three.layout.buttons.append(hidden);
    }
    f40three.layout.texts = {{0, L1}, {1, L3}, {2, L5}, {3, L7}, {4, R1}, {6, R7}};
    f40three.layout.leds = {{0, L2}, {1, L4}, {2, L6}, {3, L8}, {4, R2}, {6, R8}};
    CatalogueRow &f40four = jung(117, "JUNG-Taster F40 4-fach mit LED", two);
    static constexpr std::int16_t tops[4] = {850, 2050, 2740, 3920};
    for (int k = 0; k < 8; ++k) {
        f40four.layout.buttons.append(button(k, k < 4 ? 6060 : 8060, tops[k % 4], 795));
        // Counts on the anchors of a column being consecutive, text and LED in turn. Key 6 gets R1
        // + 2 × 2 = R5 for its text and R6 for its LED, with its button at 8060, 2740.
        f40four.layout.texts.append({std::int8_t(k), Anchor((k < 4 ? L1 : R1) + 2 * (k % 4))});
        f40four.layout.leds.append({std::int8_t(k), Anchor((k < 4 ? L2 : R2) + 2 * (k % 4))});
    }

    CatalogueRow &f50one = jung(119, "JUNG-Taster F50 1-fach mit LED", QStringLiteral("1"));
    f50one.layout.texts = {{0, L3}, {1, R3}};
    f50one.layout.leds = {{0, L4}, {1, R4}};
    CatalogueRow &f50two = jung(120, "JUNG-Taster F50 2-fach mit LED", QStringLiteral("1"));
    f50two.layout.texts = {{0, L3}, {1, R3}, {2, L7}, {3, R7}};
    f50two.layout.leds = {{0, L4}, {1, R4}, {2, L8}, {3, R8}};
    CatalogueRow &f50three = jung(121, "JUNG-Taster F50 3-fach mit LED", two);
    static constexpr std::int16_t rowsTop[3] = {1080, 2280, 3600};
    // Here keys count row by row, left before right. Key 3 is odd and in row 3 / 2 = 1, so its
    // text stands at 9960, 2280 and its LED at 2640.
    for (int k = 0; k < 6; ++k) {
        const int left = k % 2 == 0 ? 360 : 9960;
        f50three.layout.texts.append({std::int8_t(k), Place(left, rowsTop[k / 2])});
        f50three.layout.leds.append({std::int8_t(k), Place(left, rowsTop[k / 2] + 360)});
    }
    CatalogueRow &f50four = jung(122, "JUNG-Taster F50 4-fach mit LED", two);
    // Only the texts and LEDs are taken over. Assigning the whole layout would wipe the
    // capabilities, the address count and the LED search that jung has set.
    const PanelLayout eight = eightKeys(true);
    f50four.layout.texts = eight.texts;
    f50four.layout.leds = eight.leds;
    f50four.generation = GenerationWrite::ZeroAlways;
}

const Catalogue &catalogue()
{
    // Built once, at the first call, even if several threads ask at the same time. The fill
    // methods must not call catalogueRow or deviceName, because entering this initialisation again
    // is undefined.
    static const Catalogue c;
    return c;
}

}  // namespace

Twips anchorTwips(int anchor)
{
    // Texts and LEDs alternate, each LED 360 below its text. Both columns use the same eight tops.
    static constexpr std::int16_t tops[8] = {840, 1200, 1800, 2160, 2760, 3120, 3720, 4080};
    if (anchor < 0 || anchor >= AnchorCount)
        return {};
    // The first eight anchors are the left column, the others the right. Anchor 11 gives left 9960
    // and tops[3] = 2160.
    return {std::int16_t(anchor < 8 ? 360 : 9960), tops[anchor % 8]};
}

bool isDeviceType(int type) { return type >= FirstDeviceType && type <= LastDeviceType; }

const CatalogueRow &catalogueRow(int type)
{
    // An unknown code, including 0 and negative ones, yields the empty slot's row. The reference
    // stays valid until the program ends, so callers may keep it.
    return catalogue().rows[std::size_t(isDeviceType(type) ? type : EmptySlotType)];
}

QString deviceName(int type) { return catalogueRow(type).name; }

QString pictureTag(int type)
{
    // The code is replaced before use so that name and number in the tag describe the same row.
    // Type 42 gives "Sonnerietaster@01#42@02#". The number is needed because several types share a
    // name.
    const int code = isDeviceType(type) ? type : EmptySlotType;
    return deviceName(code) + QStringLiteral("@01#") + QString::number(code) + QStringLiteral("@02#");
}

// The layouts themselves, independent of a row; the first call builds the whole table.
const PanelLayout &inputModuleStaticLayout() { return catalogue().staticModule; }
const PanelLayout &inputModuleEdgeLayout() { return catalogue().edgeModule; }

}  // namespace qov::inputs
