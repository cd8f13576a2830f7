/*
 * Builds the key panel for the current slot: texts, positions and visibility go into m_state,
 * while pictures, address fields and radio fields go to the host. ShowDeviceKeyPanel hides the
 * previous device's parts, makes the slot current and loads its data; runCatalogueRow then lays
 * out the device type and sets its capability letters, and showOptionsOfLetters turns those
 * letters into option controls and fills the LED rows. These steps depend on that order. Showing a
 * slot also writes to the project, among other things the modified flag, the address count and,
 * for some types, the key generation or radio kind.
 */
#include "inputs/keypanel/keypanelengine.h"

#include "core/numbers.h"
#include "core/projectdata.h"
#include "inputs/catalogue/inputmodulerows.h"
#include "inputs/keypanel/keypanelhost.h"
#include "inputs/keypanel/keyselection.h"

#include <QStringList>
#include <algorithm>

namespace qov::inputs {

namespace {

const QString TempsensorUnusedCaption =
    QStringLiteral("Temperatursensor verwenden") + QStringLiteral("\r\n") + QStringLiteral("(muss im Taster integriert sein)");

// The types whose LED rows show the channels of their third address.
bool ledRowsOnThirdAddress(int type) { return type == 40 || type == 78; }

// The types whose letter T shows the sensor button whatever the generation.
bool sensorWithoutGeneration(int type)
{
    return type == 68 || type == 69 || (type >= 114 && type <= 117) || (type >= 119 && type <= 122) || type == 139;
}

}  // namespace

KeyPanelEngine::KeyPanelEngine(ProjectData &pd, KeyPanelHost &host) : m_pd(pd), m_host(host) {}

int KeyPanelEngine::combination() const { return m_pd.CurrentCombination; }
int KeyPanelEngine::slot() const { return m_pd.CurrentSlot; }
// The helpers without a slot argument all work on CurrentSlot, so a new slot must be made current
// before they are called.
int KeyPanelEngine::slotIndex() const { return qov::slotIndex(m_pd.CurrentCombination, m_pd.CurrentSlot); }
int KeyPanelEngine::keyEntryBase() const { return qov::keyEntryIndex(m_pd.CurrentCombination, m_pd.CurrentSlot, 0); }
int KeyPanelEngine::deviceType() const { return m_pd.array_TasterTyp[slotIndex()]; }

int KeyPanelEngine::ledRowEntry(int row) const
{
    // The offset of 8 skips two addresses of four keys each: row 2 shows entry base + 10 for these
    // types and base + 2 for the others.
    const int entry = keyEntryBase() + row + (ledRowsOnThirdAddress(deviceType()) ? model::KeysPerSlot : 0);
    return entry < model::KeyEntries ? entry : -1;
}

int KeyPanelEngine::textBoxOfKey(int key) const
{
    return keyTextIndex(m_pd, deviceType(), m_pd.array_TasterAdresse[slotIndex()], key);
}

bool KeyPanelEngine::hasLetter(QChar letter) const
{
    // The letters come from the layout applied last; before a layout has run they are empty and no
    // letter is found.
    return m_state.DeviceCapabilities.contains(letter, Qt::CaseInsensitive);
}

// ---- The showing -----------------------------------------------------------

void KeyPanelEngine::ShowDeviceKeyPanel(int slot)
{
    // The index comes from the argument because CurrentSlot still names the previous device until
    // it is set further down.
    KeyPanelState &s = m_state;
    const int index = qov::slotIndex(m_pd.CurrentCombination, slot);

    // Merely showing a slot marks the project modified, since the steps below write to its tables.
    m_pd.ProjectModified = 1;
    for (KeyTextBox &t : s.TTxt)
        t.back = SystemColourWindowBackground;
    s.photoButtonVisible = false;
    for (PanelLabel &l : s.Label)
        l.visible = false;
    HideRadioFields();
    s.Combo4Visible = false;
    s.Text36Visible = false;
    EnableDeviceOptions();
    // applyLayout only switches parts on, so whatever the previous device showed has to be hidden
    // here first.
    for (PanelLine &l : s.Line1) {
        l.visible = false;
        l.borderStyle = 1;
    }
    for (KeyTextBox &t : s.TTxt)
        t.visible = false;
    for (KeyButton &b : s.Command15)
        b.visible = false;
    m_host.resetSlotPictures();

    // Must precede loadKeyText, MarkKeysWithActions and the catalogue row, which find their slot
    // through CurrentSlot.
    m_pd.CurrentSlot = std::int16_t(slot);
    const int storedType = m_pd.array_TasterTyp[index];
    // An unknown type number is shown as an empty slot, but the stored number stays in the table
    // and no catalogue row is run for it.
    const int type = isDeviceType(storedType) ? storedType : EmptySlotType;
    s.pictureType = type;
    const bool palette = m_host.paletteVisible();
    s.framesVisible = !palette;
    m_host.setPaletteCaptions({QStringLiteral("Favoriten"), QStringLiteral("Zephyr (Funk)"),
                               QStringLiteral("Diverses aktuell"), QStringLiteral("Teile von früher")});
    if (palette)
        m_host.markPaletteDevice(type);

    // Loads the eight texts of the slot itself; a layout that shows more boxes loads the rest
    // through loadsAllTexts.
    for (int i = 0; i < model::KeysPerSlot; ++i) {
        loadKeyText(i);
        s.TTxt[std::size_t(i)].bold = false;
        s.Combo_LED[std::size_t(i)].visible = false;
    }
    // The slots form a grid of four columns: slot 6 stands in column 2, row 1, so its marker goes
    // to 1800, 960.
    m_host.placeSlotMarker(120 + 840 * (slot % 4), 120 + 840 * (slot / 4));
    MarkKeysWithActions();
    ShowSlotAddress(index);

    m_host.setRadioSenderId(m_pd.array_RadioSenderId[index]);
    const int receiver = m_pd.array_RadioReceiver[index];
    if (receiver >= 0 && receiver < model::RadioReceivers) {
        const QString head = QStringLiteral("Zephyr %1: ").arg(receiver) + m_pd.array_RadioReceiverName[receiver];
        if (m_pd.array_RadioReceiverEnabled[receiver] == 0)
            m_host.setRadioReceiverText(head + QStringLiteral(" - NICHT AKTIVIERT"));
        else if (m_pd.array_RadioReceiverEnabled[receiver] == 1)
            m_host.setRadioReceiverText(head + QStringLiteral(" - AKTIVIERT"));
    } else {
        // Without a receiver the box must not keep the previous device's.
        m_host.setRadioReceiverText(QString());
    }

    const int threshold = m_pd.array_RadioLuxThreshold[index];
    const int luxFactor = catalogueRow(type).luxFactor;
    // The text box shows lux and the slider the raw value: with a factor of 2, raw 100 appears as
    // 200 beside a slider at 100. The slider value is clamped to its range without changing the
    // table.
    if (luxFactor > 0)
        m_host.setThresholdText(QString::number(threshold * luxFactor));
    m_host.setThresholdSlider(std::clamp(threshold, 0, 255));

    // The anchors must be filled before the catalogue row runs, because applyLayout places texts
    // and LED rows by them.
    for (int a = 0; a < AnchorCount; ++a)
        s.KeyTextAnchors[std::size_t(a)] = anchorTwips(a);
    // A slot without address loses its generation here, and its catalogue row may then set a fixed
    // 1 or 2. Done after the row, this reset would wipe that value.
    const bool hasAddress = slotAddress(m_pd, index).has_value();
    if (!hasAddress)
        m_pd.array_KeyGeneration[index] = 0;
    // The letters and the option controls start out empty because the code below only adds to
    // them; an empty slot thus keeps none of the previous device's options.
    s.DeviceCapabilities.clear();
    s.Combo5Visible = false;
    s.generationCompareVisible = false;
    s.tempsensorVisible = false;
    s.Command36Visible = false;
    s.parametersVisible = false;

    // Tests the stored type, not the substituted one, so an unknown number gets no layout and
    // writes neither generation nor radio kind.
    if (isDeviceType(storedType))
        runCatalogueRow(type);

    // Taken over after the layout, which may have just changed the LED search setting.
    s.mnuTXTsuchEnabled = s.mnuRucksuchEnabled;
    showOptionsOfLetters(type);

    // The layout has given the host its own address count, which now becomes the stored one.
    // Without a layout the host was last given the stored count by ShowSlotAddress.
    m_pd.array_AnzahlAdresse[index] = m_host.addressCount();
    // The layout of type 139, and with it the count, follows the input mode. The range shown
    // earlier came from the previously stored count, so it is built again.
    if (type == 139)
        ShowSlotAddress(index);
    m_host.setTypeLabel(type == EmptySlotType ? QStringLiteral("Leer") : m_host.slotPictureToolTip(slot));
}

void KeyPanelEngine::showOptionsOfLetters(int type)
{
    KeyPanelState &s = m_state;
    const int index = slotIndex();
    const auto address = slotAddress(m_pd, index);

    // When a device has both L and A, the second block refills the list, and the four generations
    // of A replace the two of L.
    if (hasLetter(QLatin1Char('L'))) {
        FillPushButtonGenerationList(2);
        s.Combo5Visible = true;
        s.generationCompareVisible = true;
    }
    if (hasLetter(QLatin1Char('A'))) {
        FillPushButtonGenerationList(4);
        s.Combo5Visible = true;
        s.generationCompareVisible = true;
        // The whole technology name, without its two-digit code.
        s.Command27Caption = address ? QStringLiteral("Eigenschaften\r\n") +
                                           m_pd.array_DezModuleTechnology[*address].mid(2)
                                     : QStringLiteral("Eigenschaften Schaltaktor");
    }

    s.Command27Visible = false;
    if (address) {
        // The search sets CurrentThermostat, which the next call reads, so the two cannot change
        // places.
        FindThermostatOfSlot();
        ShowTemperatureSensorState();
    }
    const int generation = m_pd.array_KeyGeneration[index];
    s.SuppressPanelEvents = 1;
    // The list is matched by code, not by position; a generation without an entry leaves nothing
    // selected.
    s.Combo5Index = -1;
    for (int i = 0; i < s.Combo5Items.size(); ++i) {
        if (s.Combo5Items[i].code == generation) {
            s.Combo5Index = i;
            break;
        }
    }
    // Position 3 is the fourth entry, which the two-entry list of letter L cannot have.
    if (s.Combo5Index == 3)
        s.Command27Visible = true;
    s.SuppressPanelEvents = 0;
    if (!address) {
        setTempsensorUnused();
    }
    s.invertPicture = generation == 0 ? 0 : 1;

    // Letter T needs a generation of at least 1 or one of the listed types, whereas letter X below
    // shows the sensor button unconditionally.
    if (hasLetter(QLatin1Char('T')) && (generation >= 1 || sensorWithoutGeneration(type)))
        s.tempsensorVisible = true;
    if (type == 139)
        s.parametersVisible = true;
    if (hasLetter(QLatin1Char('X')))
        s.tempsensorVisible = true;
    if (hasLetter(QLatin1Char('R')))
        s.Command36Visible = true;

    // The invert box and the brightness bars follow the visibility the layout gave the row, and
    // the invert box is placed right after the list at the list's width.
    for (LedRow &row : s.Combo_LED) {
        row.invertVisible = row.visible;
        row.barsVisible = row.visible;
        if (row.visible)
            row.invertAt = {std::int16_t(row.at.left + LedListWidth), row.at.top};
    }
    LoadLedRows();
}

void KeyPanelEngine::LoadLedRows()
{
    m_state.SuppressPanelEvents = 1;
    for (int r = 0; r < LedRowCount; ++r) {
        LedRow &row = m_state.Combo_LED[std::size_t(r)];
        // The entry is worked out anew on each load, as it depends on both the current slot and
        // its device type.
        row.entry = ledRowEntry(r);
        row.enabled = row.entry >= 0;
        if (row.enabled) {
            row.feedbackCode = m_pd.array_LedFeedback[row.entry];
            row.invert = m_pd.array_LedInvert[row.entry];
            row.brightOn = m_pd.array_LedBrightOn[row.entry];
            row.brightOff = m_pd.array_LedBrightOff[row.entry];
            row.blinkOn = m_pd.array_LedBlinkOn[row.entry];
            row.blinkOff = m_pd.array_LedBlinkOff[row.entry];
        } else {
            // A row beyond the last key entry is disabled and reset to the defaults of LedRow, so
            // it cannot go on showing values of an earlier device.
            const LedRow defaults;
            row.feedbackCode = defaults.feedbackCode;
            row.invert = defaults.invert;
            row.brightOn = defaults.brightOn;
            row.brightOff = defaults.brightOff;
            row.blinkOn = defaults.blinkOn;
            row.blinkOff = defaults.blinkOff;
        }
        // The read-only list holds the two fixed entries; any other code
        // selects the first.
        row.listIndex = row.feedbackCode == LedAlwaysOn ? 1 : 0;
        // When a lookup function has been set, its result replaces the choice between the two
        // fixed entries.
        if (ledListIndexOfCode)
            row.listIndex = ledListIndexOfCode(row.feedbackCode);
        // Only the value 1 counts as inverted or blinking; any other stored number is drawn like
        // 0.
        row.invertBack = row.invert == 1 ? InvertedGrey : SystemColourButtonFace;
        row.barOnFill = row.blinkOn == 1 ? 4 : 1;
        row.barOffFill = row.blinkOff == 1 ? 4 : 1;
    }
    m_state.SuppressPanelEvents = 0;
}

void KeyPanelEngine::loadKeyText(int index)
{
    // An index of 8 or more reads on into the entries of the following slots. Past the end of the
    // table the box gets entry -1 and an empty text.
    KeyTextBox &box = m_state.TTxt[std::size_t(index)];
    const int entry = keyEntryBase() + index;
    box.entry = entry < model::KeyEntries ? entry : -1;
    box.text = box.entry >= 0 ? m_pd.array_TasterText[box.entry] : QString();
}

void KeyPanelEngine::setAddressCount(const QString &count) { m_host.setAddressCount(count); }

// ---- The catalogue row -------------------------------------------------------

void KeyPanelEngine::runCatalogueRow(int type)
{
    const CatalogueRow &row = catalogueRow(type);
    const int index = slotIndex();
    const QString addressText = m_pd.array_TasterAdresse[index];
    const auto address = slotAddress(m_pd, index);

    // The two cases without address fill in a generation that ShowDeviceKeyPanel has just set to 0
    // and leave an addressed slot's own value alone. ZeroAlways discards the stored generation
    // even when there is an address.
    switch (row.generation) {
    case GenerationWrite::TwoWithoutAddress:
        if (!address)
            m_pd.array_KeyGeneration[index] = 2;
        break;
    case GenerationWrite::OneWithoutAddress:
        if (!address)
            m_pd.array_KeyGeneration[index] = 1;
        break;
    case GenerationWrite::ZeroAlways: m_pd.array_KeyGeneration[index] = 0; break;
    case GenerationWrite::None: break;
    }

    if (row.choice == LayoutChoice::ByInputMode)
        ShowInputModuleKeysByMode(addressText);
    else
        applyLayout(row.layout);

    // Runs after the layout and overrides its captions, and it also shows buttons the layout left
    // hidden. The caption is the input id split by 16, the rest as a hex digit: address 10, key 5
    // is id 45 and reads "GR 2D". Without an address the plain key number stands there.
    if (row.captions == ButtonCaptions::GroupIds) {
        for (int k = 0; k < KeyButtonCount; ++k) {
            KeyButton &b = m_state.Command15[std::size_t(k)];
            if (address) {
                const int id = *address * model::KeysPerAddress + k;
                b.caption = QStringLiteral("GR %1%2").arg(id / 16).arg(QString::number(id % 16, 16).toUpper());
            } else {
                b.caption = QString::number(k);
            }
            b.visible = true;
        }
    }
    // A row without a radio kind leaves the stored one as it is.
    if (row.radioKind > 0) {
        m_pd.array_RadioKind[index] = row.radioKind;
    }
    if (row.radioFields)
        ShowRadioFields();
    // The threshold controls are separate from the radio fields, so a type needs both switches in
    // its row to show both.
    if (row.thresholdControls) {
        m_host.placeThreshold(ThresholdSliderAt.left, ThresholdSliderAt.top, ThresholdTextAt.left, ThresholdTextAt.top);
        m_host.setThresholdVisible(true);
    }
    if (row.photoButton)
        m_state.photoButtonVisible = true;
}

void KeyPanelEngine::ShowInputModuleKeysByMode(const QString &address)
{
    // Reads the mode from the module's address text, so a change of mode shows only when the
    // layout is applied again.
    applyLayout(inputModuleUsesEdges(m_pd, address) ? inputModuleEdgeLayout() : inputModuleStaticLayout());
}

void KeyPanelEngine::applyLayout(const PanelLayout &layout)
{
    // Works only by adding: parts the layout does not name keep their state. The caller has to
    // hide the old parts first, or two layouts would show on top of each other.
    KeyPanelState &s = m_state;
    setAddressCount(layout.addressCount);
    s.DeviceCapabilities = layout.capabilities;
    if (layout.loadsAllTexts) {
        for (int k = 0; k < KeyTextCount; ++k)
            loadKeyText(k);
    }
    // A place with an anchor number takes its position from the anchor table; a negative number
    // means the place carries its own coordinates.
    auto resolve = [&s](const Place &p) {
        return p.anchor >= 0 ? s.KeyTextAnchors[std::size_t(p.anchor)] : p.at;
    };
    for (const TextPlace &t : layout.texts) {
        KeyTextBox &box = s.TTxt[std::size_t(t.index)];
        box.at = resolve(t.at);
        box.visible = true;
    }
    for (const LedPlace &l : layout.leds) {
        LedRow &row = s.Combo_LED[std::size_t(l.row)];
        row.at = resolve(l.at);
        row.visible = true;
    }
    for (const ButtonPlace &p : layout.buttons) {
        KeyButton &b = s.Command15[std::size_t(p.index)];
        // The size is set even for a button that stays hidden, because the group captions in
        // runCatalogueRow may show it afterwards.
        b.width = p.width;
        b.height = p.height;
        if (!p.show)
            continue;
        b.at = {p.left, p.top};
        b.caption = p.caption;
        // A layout without a tooltip leaves the button's present one, just as a label height of 0
        // or less below keeps the present height.
        if (p.toolTip)
            b.toolTip = *p.toolTip;
        b.visible = true;
    }
    for (const LinePlace &p : layout.lines) {
        PanelLine &l = s.Line1[std::size_t(p.index)];
        l.x1 = p.x1;
        l.y1 = p.y1;
        l.x2 = p.x2;
        l.y2 = p.y2;
        l.visible = true;
    }
    for (const LabelPlace &p : layout.labels) {
        PanelLabel &l = s.Label[std::size_t(p.index)];
        l.caption = p.caption;
        l.at = {p.left, p.top};
        if (p.height > 0)
            l.height = p.height;
        l.visible = true;
    }
    // Layouts that do not decide on the LED search leave the setting from before.
    if (layout.setsLedSearch)
        s.mnuRucksuchEnabled = layout.ledSearch;
}

// ---- Address, options and selection ----------------------------------------

void KeyPanelEngine::ShowSlotAddress(int index)
{
    // The range stays empty unless the slot has both an address and a count. Address 20 with count
    // 3 shows "20...22", since the first address is itself counted; a count below 2 shows the
    // address text alone.
    m_host.setAddressRange(QString());
    const QString &count = m_pd.array_AnzahlAdresse[index];
    const auto address = slotAddress(m_pd, index);
    if (address && !count.isEmpty()) {
        // Clamping keeps the conversion to an integer below within the number of input addresses.
        const double n = std::clamp(leadingNumber(count), 0.0, double(model::InputAddresses));
        if (n < 2)
            m_host.setAddressRange(m_pd.array_TasterAdresse[index]);
        else
            m_host.setAddressRange(QString::number(*address) + QStringLiteral("...") +
                                   QString::number(*address + toInt32(n) - 1));
    }
    m_host.setAddressCount(count);
}

void KeyPanelEngine::MarkKeysWithActions()
{
    KeyPanelState &s = m_state;
    for (KeyTextBox &t : s.TTxt)
        t.bold = false;
    for (KeyButton &b : s.Command15)
        b.bold = false;
    const int index = slotIndex();
    const auto address = slotAddress(m_pd, index);
    const QString &count = m_pd.array_AnzahlAdresse[index];
    if (!address || count.isEmpty() || count == QStringLiteral("0"))
        return;
    // A count that is no 16-bit number, or not above 0, leaves every key unmarked.
    const auto addresses = tryInt16(count);
    if (!addresses || *addresses <= 0)
        return;
    const int type = deviceType();
    const QString &addressText = m_pd.array_TasterAdresse[index];
    // Each address brings four keys, up to the 24 buttons of the panel: 3 addresses check 12 keys,
    // 8 addresses would make 32 and check 24.
    const int keys = std::min(*addresses * model::KeysPerAddress, KeyButtonCount);
    for (int k = 0; k < keys; ++k) {
        const int id = *address * model::KeysPerAddress + k;
        // Ids rise with the key, so after the first one outside the tables no later key can fit
        // either.
        if (id >= model::InputIds)
            break;  // no row in the matrices
        if (!inputHasActions(m_pd, id))
            continue;
        bool button = true;
        // The button turns bold only for type 139 and types 104 to 117; for the listed types and
        // all others just the text box is marked.
        switch (type) {
        case 139:
            // Marking has a side effect here: a module with actions but no parameter row gets one,
            // and the check keeps repeated showings from adding more.
            if (FindInputModuleParameterRow(m_pd, addressText) < 0)
                AddInputModuleParameterRow(m_pd, addressText);
            break;
        case 72:
        case 76:
        case 94:
        case 45:
        case 69:
        case 89:
        case 103:
        case 118:
        case 39:
        case 40:
        case 41:
        case 68:
        case 70:
        case 77:
        case 78:
        case 79:
        case 88:
        case 93: break;
        default: button = type >= 104 && type <= 117;
        }
        if (button)
            s.Command15[std::size_t(k)].bold = true;
        // Several keys can lead to the same text box, which is bold as soon as one of them has an
        // action.
        s.TTxt[std::size_t(keyTextIndex(m_pd, type, addressText, k))].bold = true;
    }
}

void KeyPanelEngine::HighlightSelectedKey(int key)
{
    // The number is checked because it leads to an index into the text boxes.
    if (key < 0 || key >= KeyButtonCount)
        return;
    KeyPanelState &s = m_state;
    for (KeyTextBox &t : s.TTxt)
        t.back = SystemColourWindowBackground;
    const int d = textBoxOfKey(key);
    s.TTxt[std::size_t(d)].back = HighlightYellow;
    // While the app properties are open the focus stays where it is. Otherwise it goes to the
    // key's text box or, if the layout hides that box, to the close button when it is enabled.
    if (!m_host.appPropertiesVisible()) {
        if (s.TTxt[std::size_t(d)].visible)
            s.focusText = d;
        else if (m_host.closeButtonEnabled())
            m_host.focusCloseButton();
    }
    s.Combo4Visible = false;
    s.Text36Visible = false;
    EnableDeviceOptions();
}

void KeyPanelEngine::ResetKeyPanelSelection(int flag)
{
    for (KeyTextBox &t : m_state.TTxt)
        t.back = SystemColourWindowBackground;
    // Only flag -1 moves the focus; any other value just clears the highlight and the extra
    // fields.
    if (flag == -1 && m_host.closeButtonEnabled())
        m_host.focusCloseButton();
    m_state.Combo4Visible = false;
    m_state.Text36Visible = false;
    EnableDeviceOptions();
}

void KeyPanelEngine::EnableDeviceOptions()
{
    // Apart from hiding this frame, the method only enables: a device without the letter leaves
    // the control's enabled state as it was.
    m_state.Frame16Visible = false;
    if (hasLetter(QLatin1Char('L')) || hasLetter(QLatin1Char('A')))
        m_state.Combo5Enabled = true;
    if (hasLetter(QLatin1Char('T')))
        m_state.tempsensorEnabled = true;
    if (deviceType() == 139)
        m_state.parametersEnabled = true;
}

void KeyPanelEngine::FillPushButtonGenerationList(int count)
{
    // Each name starts with a two-digit code that is split off: "02abc" becomes the entry "abc"
    // with code 2. Refilling drops the selection, so the caller has to select again.
    m_state.Combo5Items.clear();
    m_state.Combo5Index = -1;
    for (int i = 0; i < count && i < m_pd.array_KeyGenerationNames.size(); ++i) {
        const QString &name = m_pd.array_KeyGenerationNames[i];
        m_state.Combo5Items.append({name.mid(2), int(leadingNumber(name.left(2)))});
    }
}

void KeyPanelEngine::ShowRadioFields() { m_host.setRadioFieldsVisible(true); }

void KeyPanelEngine::HideRadioFields()
{
    m_host.setRadioFieldsVisible(false);
    m_host.setThresholdVisible(false);
}

void KeyPanelEngine::FindThermostatOfSlot()
{
    // Addresses are compared as text and the first match wins; without a match the current
    // thermostat is -1. An empty address would match any thermostat without one, so the caller
    // searches only for slots that have an address.
    const QString &address = m_pd.array_TasterAdresse[slotIndex()];
    m_pd.CurrentThermostat = -1;
    for (int t = 0; t < model::Thermostats; ++t) {
        if (m_pd.array_ThermoAddress[t] == address) {
            m_pd.CurrentThermostat = std::int16_t(t);
            return;
        }
    }
}

void KeyPanelEngine::setTempsensorUnused()
{
    m_state.tempsensorBack = SystemColourButtonFace;
    m_state.tempsensorCaption = TempsensorUnusedCaption;
    m_state.coefficientVisible = false;
}

void KeyPanelEngine::ShowTemperatureSensorState()
{
    m_host.redrawSlotPictures();
    const int t = m_pd.CurrentThermostat;
    if (t < 0 || t >= model::Thermostats) {
        setTempsensorUnused();
        return;
    }
    // A thermostat that is not in use also gives up its address and first sensor here, so the next
    // search by address no longer finds it.
    if (m_pd.array_ThermoUsed[t] != QStringLiteral("1")) {
        setTempsensorUnused();
        m_pd.array_ThermoAddress[t].clear();
        m_pd.array_ThermoSens1[t].clear();
        return;
    }
    m_state.tempsensorBack = TempsensorOrange;
    m_state.tempsensorCaption = QStringLiteral("TH%1: ").arg(t) + m_pd.array_ThermoTitle[t];
    const int generation = m_pd.array_KeyGeneration[slotIndex()];
    // Only generations 2 and 3 offer the self-heating slider; for the others it is hidden and the
    // stored value is left alone.
    if (generation == 2 || generation == 3) {
        // A value that is no number or lies outside the slider's range puts
        // the slider at its nearest end but is stored only when the
        // installer moves it.
        const auto value = parseNumber(m_pd.array_ThermoSelfHeatingCompensation[t]);
        // The slider counts thousandths: a stored 0.5 becomes 500. A stored 1.5 gives 1500, is out
        // of range and puts the slider at 1200 while the table keeps 1.5.
        const double scaled = value ? *value * 1000.0 : 0.0;
        const bool inRange = value && scaled >= 0.0 && scaled <= 1200.0;
        const int slider = int(roundHalfEven(std::clamp(scaled, 0.0, 1200.0)));
        if (!inRange) {
            m_state.coefficientValue = slider;
        } else if (slider != m_state.coefficientValue) {
            // The control reports a moved slider, which stores the value in
            // its own format.
            m_state.coefficientValue = slider;
            // Written only when the slider position really changes, so a stored "0.5" turns into
            // "0.500" on a move to 500 but stays as typed if the slider already stood there.
            m_pd.array_ThermoSelfHeatingCompensation[t] = QString::number(slider / 1000.0, 'f', 3);
        }
        m_state.coefficientVisible = true;
    } else {
        m_state.coefficientVisible = false;
    }
}

}  // namespace qov::inputs
