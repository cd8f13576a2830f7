// The version-10 reader from reserve line 16 to the file's end: the
// additions kept in the reserve lines, the key LEDs, weather matrices,
// audio slots, key colours, thermostats, weather limits, clock selections,
// tree codes, weather enabling and audio matrices, and files of every
// layout step opened through the dispatcher, saved and opened again.

#include "reader10fixture.h"

using namespace qov;
using namespace qov::test::reader10;
using test::OldFile10;

// Builds old project files in memory, overwrites chosen lines, opens the result and compares the
// fields of pd() with expected values, or with reset() where a default must survive. Options such
// as keys and clocks are set before the OldFile10 is built from them, the line changes come after.
// Most tests open with openStrict, where damage ends the opening, or with openSkipping, where it
// is noted in MessageText and reading goes on; the last one goes through open_file and the disk.
// Many lines hold the numbers 1, 2, 3 and so on, so an expected value is also the position of the
// item it came from.
class TestReader10Additions : public Reader10Fixture {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, but init before and cleanup after every data row, not just
    // every test function. What setUp prepares is therefore new for each row, and a row cannot
    // build on what an earlier row loaded.
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // ---- reserve lines 16 to 26

    void motorPlanesAndBareCodes_data()
    {
        // The length of module 0's text decides whether the codes are expanded, so the rows differ
        // in that entry. The last column is the one switch module that drives motors, and the test
        // derives its first output from it: module 2 starts at output 16, module 1 at output 8.
        QTest::addColumn<QStringList>("switchTechnologies");
        QTest::addColumn<QStringList>("dimmerTechnologies");
        QTest::addColumn<int>("motorModule");
        QStringList bare(64, QStringLiteral("0"));
        // Code 5 makes module 2 the only Motor-Mk2 module of this row, because the other 63 have
        // code 0. The item counts in the test rely on there being exactly one.
        bare[2] = QStringLiteral("5");
        QStringList bareDimmers(32, QStringLiteral("0"));
        bareDimmers[0] = QStringLiteral("3");
        QTest::newRow("bare codes") << bare << bareDimmers << 2;
        // A full text in module 0: nothing is expanded, and module 1's
        // bare code still makes it a Motor-Mk2 module.
        QStringList full(64, QStringLiteral("01 Schalt"));
        full[1] = QStringLiteral("6");
        QTest::newRow("full text in module 0") << full << QStringList(32, QStringLiteral("21 Dimmer")) << 1;
    }
    void motorPlanesAndBareCodes()
    {
        QFETCH(QStringList, switchTechnologies);
        QFETCH(QStringList, dimmerTechnologies);
        QFETCH(int, motorModule);
        OldFile10::Options o = usedCombinations({0});
        o.keys = {4};
        OldFile10 file(o);
        file.lines(Block::Flags)[9] = QStringLiteral("2");
        file.lines(Block::Reserve)[16] = moduleSetupLine(switchTechnologies, dimmerTechnologies);
        // Key 4 is taken, key 9 with flag 2 not: 16 items for the one
        // Motor-Mk2 module.
        file.lines(Block::Reserve)[17] = test::itemLine(numbered(16));
        // Weather events are always taken: 64 x 16 items.
        file.lines(Block::Reserve)[20] = test::itemLine(numbered(64 * 16));
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        // A switch module has eight outputs, so module 2 covers outputs 16 to 23 and module 1
        // outputs 8 to 15.
        const int out0 = motorModule * 8;
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out0, 1), std::int16_t(1));
        // Planes 1 and 2 alternate output by output: items 1 and 2 belong to the first output,
        // items 3 and 4 to the next, and item 16 is plane 2 of the eighth. Were plane 1 stored
        // whole before plane 2, this value would be 9.
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out0, 2), std::int16_t(2));
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out0 + 7, 2), std::int16_t(16));
        // The next module drives no motors, so its first output must stay 0. A value here would
        // mean that the items ran on past the motor module.
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out0 + 8, 1), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(9, out0, 1), std::int16_t(0));
        // Weather event 0 uses up items 1 to 16, so event 1 starts at 17, and event 63 ends with
        // item 64 x 16 = 1024.
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(1, out0, 1), std::int16_t(17));
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(63, out0 + 7, 2), std::int16_t(64 * 16));
        // Plane 0 comes from the key matrix block.
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out0, 0), OldFile10::matrixValue(4, out0).toShort());
        QCOMPARE(pd().array_SwitchModuleLocation[63], QStringLiteral("Ort63"));
        QCOMPARE(pd().array_iniDim_dimSpeed[127], QStringLiteral("S127"));
        // Only the first row has a one-character text in module 0, which makes its length enough
        // to tell the rows apart. A new row with a short full text in module 0 would be checked by
        // the wrong branch.
        if (switchTechnologies[0].size() == 1) {
            QCOMPARE(pd().array_SwitchModuleTechnology[2], reset().array_ModuleTechnologyNames[5]);
            QCOMPARE(pd().array_SwitchModuleTechnology[3], reset().array_ModuleTechnologyNames[0]);
            // Dimmer codes index the same name table as switch codes but start at entry 20, so
            // code 3 gives entry 23 and code 0 entry 20.
            QCOMPARE(pd().array_DimmerModuleTechnology[0], reset().array_ModuleTechnologyNames[23]);
            QCOMPARE(pd().array_DimmerModuleTechnology[1], reset().array_ModuleTechnologyNames[20]);
        } else {
            // Module 1 keeps the bare text "6" here, although the reader has already treated it as
            // a motor module when it placed the planes. The stored text and the motor decision are
            // independent of each other.
            QCOMPARE(pd().array_SwitchModuleTechnology[motorModule], switchTechnologies[motorModule]);
            QCOMPARE(pd().array_DimmerModuleTechnology[0], dimmerTechnologies[0]);
        }
    }

    void motorPlanesOfEachFamily_data()
    {
        // Clock entries and timer events have items only for the two that are flagged, while
        // camera events and logic results have them for all 64. The column sources counts those
        // that have items, and firstSource and lastSource are the matrix rows at the two ends of
        // the line.
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("matrix");
        QTest::addColumn<int>("firstSource");
        QTest::addColumn<int>("lastSource");
        QTest::addColumn<int>("sources");
        QTest::newRow("clock entries") << 18 << "Schaltuhren" << 2 << 200 << 2;
        QTest::newRow("timer events") << 19 << "Timer" << 7 << 319 << 2;
        QTest::newRow("camera events") << 21 << "WebCam" << 0 << 63 << 64;
        QTest::newRow("logic results") << 22 << "Logic" << 0 << 63 << 64;
    }
    void motorPlanesOfEachFamily()
    {
        QFETCH(int, line);
        QFETCH(QString, matrix);
        QFETCH(int, firstSource);
        QFETCH(int, lastSource);
        QFETCH(int, sources);
        OldFile10::Options o = usedCombinations({0});
        o.clocks = {2, 200};
        o.timerEvents = {7, 319};
        OldFile10 file(o);
        // Modules 1 and 62 drive Motor-Mk2 outputs: 32 items per source.
        QStringList technologies(64, QStringLiteral("01 Schalt"));
        technologies[1] = QStringLiteral("05 Motor");
        technologies[62] = QStringLiteral("06 Motor");
        file.lines(Block::Reserve)[16] = moduleSetupLine(technologies, QStringList(32, QStringLiteral("21 Dimmer")));
        file.lines(Block::Reserve)[line] = test::itemLine(numbered(sources * 32));
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        const ActionMatrix *m = pd().matrix(matrix, u"Switch");
        QVERIFY(m);
        QCOMPARE(m->at(firstSource, 8, 1), std::int16_t(1));
        QCOMPARE(m->at(firstSource, 15, 2), std::int16_t(16));
        // Module 62 starts at output 496. Its items follow directly on the 16 of module 1, because
        // the modules in between take no items, so its first one is number 17.
        QCOMPARE(m->at(firstSource, 62 * 8, 1), std::int16_t(17));
        // The very last item must land on the last output of module 62 in the last source: number
        // 64 for two sources, 2048 for 64. This shows that no source in between took too many or
        // too few.
        QCOMPARE(m->at(lastSource, 62 * 8 + 7, 2), std::int16_t(sources * 32));
        // Output 16 belongs to module 2 and output 0 to module 0. Both are plain switch modules,
        // so their motor planes stay 0.
        QCOMPARE(m->at(firstSource, 16, 1), std::int16_t(0));
        QCOMPARE(m->at(firstSource, 0, 2), std::int16_t(0));
    }

    // A bare code that is no number or has no entry: damage in strict mode;
    // after the question the module keeps the text as read and the others
    // are expanded.
    void damagedBareCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("strict");
        // "60" is a number past the end of the name table, "-1" one before its start, and "x" no
        // number. Each code is opened in both modes, which gives six rows.
        for (const QString &code : {QStringLiteral("60"), QStringLiteral("-1"), QStringLiteral("x")}) {
            QTest::addRow("%s after the question", qPrintable(code)) << code << false;
            QTest::addRow("%s strict", qPrintable(code)) << code << true;
        }
    }
    void damagedBareCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, strict);
        QStringList bare(64, QStringLiteral("0"));
        // Module 0 keeps its bare "0", because a full text there would switch the expansion off
        // and the damaged code in module 3 would go unnoticed.
        bare[3] = code;
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Reserve)[16] = moduleSetupLine(bare, QStringList(32, QStringLiteral("1")));
        if (!strict) {
            QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
            QCOMPARE(pd().array_SwitchModuleTechnology[3], code);
            // The module after the damaged one and the last dimmer module are still expanded.
            // Dimmer code 1 becomes entry 20 + 1 = 21.
            QCOMPARE(pd().array_SwitchModuleTechnology[4], reset().array_ModuleTechnologyNames[0]);
            QCOMPARE(pd().array_DimmerModuleTechnology[31], reset().array_ModuleTechnologyNames[21]);
            QVERIFY2(MessageText::text().contains(QStringLiteral("Technologie")), qPrintable(MessageText::text()));
        } else {
            QCOMPARE(openStrict(file), OpenOutcome::Damaged);
            QVERIFY2(lastBoxText().contains(QStringLiteral("\"%1\"").arg(code)), qPrintable(lastBoxText()));
            verifyUntitled();
        }
    }

    void functionModuleMatrices_data()
    {
        // The cut at 500000 falls 8480 items into the dimmer run, which starts at item 491520. The
        // switch run and the first dimmer items are then complete, while the timer and audio runs
        // are missing altogether.
        QTest::addColumn<int>("cutAt");  // items kept; -1 the whole line
        QTest::addColumn<bool>("strict");
        QTest::newRow("whole line") << -1 << false;
        QTest::newRow("cut in the dimmer run, skipping") << 500000 << false;
        QTest::newRow("cut in the dimmer run, strict") << 500000 << true;
    }
    void functionModuleMatrices()
    {
        QFETCH(int, cutAt);
        QFETCH(bool, strict);
        OldFile10 file(usedCombinations({0}));
        QStringList line(kLine23Items, QStringLiteral("2"));
        // The line is filled with 2 and has its own number at the start of each run, so a run read
        // from the wrong offset shows up. The switch run is 64 modules x 5 functions x 512 outputs
        // x 3 planes = 491520 items, the dimmer run 64 x 5 x 128 x 4 = 163840 and the timer run 64
        // x 5 x 64 = 20480.
        line[0] = QStringLiteral("11");
        line[5 * 512 * 3] = QStringLiteral("12");             // module 1, function 0
        line[491520] = QStringLiteral("13");                  // first dimmer item
        line[491520 + 163840] = QStringLiteral("14");         // first timer item
        // In the audio run the command comes first and its volume second for each slot, hence the
        // + 1. The item before it keeps the filler 2.
        line[491520 + 163840 + 20480 + 1] = QStringLiteral("15");  // first volume
        line[kLine23Items - 1] = QStringLiteral("16");
        // A cut line ends inside an item, without its CR.
        file.lines(Block::Reserve)[23] =
            cutAt < 0 ? test::itemLine(line) : test::itemLine(line.mid(0, cutAt)) + QStringLiteral("2");
        if (strict) {
            QCOMPARE(openStrict(file), OpenOutcome::Damaged);
            // The message has to name both the reserve line and the line of the file. lineOf
            // supplies the second, so the check still holds when the builder's blocks in front
            // change their length.
            QVERIFY2(lastBoxText().contains(QStringLiteral("Reservezeile 23 (Dateizeile %1)")
                                                .arg(file.lineOf(Block::Reserve, 23))),
                     qPrintable(lastBoxText()));
            verifyUntitled();
            return;
        }
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_matrix_Template_Switch.at(0, 0, 0), std::int16_t(11));
        // The matrices have seven rows per module but the line only five functions, so module 1
        // starts at row 7 while its items start after 5 x 512 x 3 = 7680. A reader using one count
        // for both would put the 12 in row 5.
        QCOMPARE(pd().array_matrix_Template_Switch.at(7, 0, 0), std::int16_t(12));
        // Row 7 x 63 + 4 = 445 is the last function with items in the last module. Rows 446 and
        // 447 exist as well, but the line has nothing for them.
        QCOMPARE(pd().array_matrix_Template_Switch.at(7 * 63 + 4, 511, 2), std::int16_t(2));
        QCOMPARE(pd().array_matrix_Template_Dimmer.at(0, 0, 0), std::int16_t(13));
        const bool whole = cutAt < 0;
        // What lies behind the cut stays 0 when the damage is skipped, and what was read before it
        // is kept, as the 13 in the first dimmer item shows.
        QCOMPARE(pd().array_matrix_Template_Timer.at(0, 0), std::int16_t(whole ? 14 : 0));
        QCOMPARE(pd().array_volume_Template_Upnp.at(0, 0), std::int16_t(whole ? 15 : 0));
        QCOMPARE(pd().array_volume_Template_Upnp.at(7 * 63 + 4, 31), std::int16_t(whole ? 16 : 0));
        QCOMPARE(pd().array_matrix_Template_Upnp.at(7 * 63 + 4, 31), std::int16_t(whole ? 2 : 0));
        // Functions 5 and 6 have no items.
        for (int m : {0, 31, 63})
            for (int f : {5, 6}) {
                const int source = 7 * m + f;
                QCOMPARE(pd().array_matrix_Template_Switch.at(source, 100, 1), std::int16_t(0));
                QCOMPARE(pd().array_matrix_Template_Dimmer.at(source, 3, 3), std::int16_t(0));
                QCOMPARE(pd().array_matrix_Template_Timer.at(source, 63), std::int16_t(0));
                QCOMPARE(pd().array_matrix_Template_Upnp.at(source, 0), std::int16_t(0));
                QCOMPARE(pd().array_volume_Template_Upnp.at(source, 31), std::int16_t(0));
            }
        QCOMPARE(MessageText::text().contains(QStringLiteral("Reservezeile 23")), !whole);
        // The reading goes on after the line.
        QCOMPARE(pd().array_ClockName[3], QStringLiteral("Uhr3"));
    }

    void motorItems_data()
    {
        // The field number is also the index into motorColumnsReg(), so the table must keep the
        // order of the items in the file. Fields 15 and 17 are the cleaning and the weather lock,
        // which have an option besides the stored text.
        QTest::addColumn<int>("field");  // 0-based item of the output
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("option");  // cleaning or weather option; empty: not a lock
        QTest::newRow("soft end with point") << 11 << "00m02s.500" << "0" << "";
        QTest::newRow("soft end 250") << 11 << "250" << "250" << "";
        QTest::newRow("travel limit 1.5") << 12 << "1.5" << "1000" << "";
        QTest::newRow("travel limit 900") << 12 << "900" << "900" << "";
        // A contact is a flag digit followed by an output number, and the number is converted:
        // "1520" is flag 1 and 520, which becomes 520 + 512 = 1032, stored as "11032". Leading
        // zeros go, so "0005" becomes "05". With the flag alone the number becomes 1856, the word
        // for off.
        QTest::newRow("contact 1520") << 13 << "1520" << "11032" << "";
        QTest::newRow("contact 0005") << 14 << "0005" << "05" << "";
        QTest::newRow("contact flag only") << 16 << "0" << "01856" << "";
        // For a lock the first digit is the option and also decides the flag: 0 gives flag 0, and
        // the 2 and 3 used here give flag 1. So "3005" is stored as "15" with option 3, and "2037"
        // as "137" with option 2. A text that doesn't start with a digit is kept as read, with
        // option 0.
        QTest::newRow("cleaning lock 3005") << 15 << "3005" << "15" << "3";
        QTest::newRow("cleaning lock 0045") << 15 << "0045" << "045" << "0";
        QTest::newRow("weather lock 0640") << 17 << "0640" << "01856" << "0";
        QTest::newRow("weather lock 2037") << 17 << "2037" << "137" << "2";
        QTest::newRow("weather lock no digit") << 17 << "x12" << "x12" << "0";
    }
    void motorItems()
    {
        QFETCH(int, field);
        QFETCH(QString, item);
        QFETCH(QString, stored);
        QFETCH(QString, option);
        // Output 7 of line 24 and output 300 of line 26 get the item.
        OldFile10 file(usedCombinations({0}, 10520));
        file.lines(Block::Reserve)[24] = motorLine(0, 7, field, item, true);
        file.lines(Block::Reserve)[26] = motorLine(256, 300, field, item, false);
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        const auto columns = pd().motorColumnsReg();
        for (int o : {7, 300}) {
            QCOMPARE((*columns[field])[o], stored);
            if (field == 15)
                QCOMPARE(pd().array_Mot_ReinigungOption[o], option);
            if (field == 17)
                QCOMPARE(pd().array_Mot_WetterOption[o], option);
        }
        QCOMPARE(pd().array_Mot_Typ[511], QStringLiteral("Typ511"));
        QCOMPARE(pd().array_Mot_Typ[512], reset().array_Mot_Typ[512]);
        QCOMPARE(pd().array_Mot_tSoftEndAuf[3], QStringLiteral("0"));
        QCOMPARE(pd().array_Mot_tSoftEndAb[3], QStringLiteral("1000"));
        // Output 6's locks "2037" and "0520"; output 7's cleaning lock has
        // option 3, which its weather lock never takes over.
        QCOMPARE(pd().array_Mot_virtReinigungssperre[6], QStringLiteral("137"));
        QCOMPARE(pd().array_Mot_ReinigungOption[6], QStringLiteral("2"));
        QCOMPARE(pd().array_Mot_virtWettersperre[6], QStringLiteral("01032"));
        QCOMPARE(pd().array_Mot_WetterOption[6], QStringLiteral("0"));
        // Function modules: an empty select is always off, 700 a decentral
        // output.
        QCOMPARE(pd().array_TemplateSelect0[0], QStringLiteral("1856"));
        QCOMPARE(pd().array_TemplateSelect0[1], QStringLiteral("1210"));
        QCOMPARE(pd().array_TemplateEnable1[63], QStringLiteral("1856"));
        QCOMPARE(pd().array_TemplateSpare3[63], QStringLiteral("s3"));
    }

    void functionModuleActions_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("10519 leaves line 26") << 10519;
        QTest::newRow("10520 reads line 26") << 10520;
    }
    void functionModuleActions()
    {
        QFETCH(int, version);
        OldFile10::Options o = usedCombinations({0}, version);
        // Only flagged keys have items, so the three keys use up 3 x 64 numbers: key 5 has 1 to
        // 64, key 17 has 65 to 128 and key 300 has 129 to 192.
        o.keys = {5, 17, 300};
        OldFile10 file(o);
        file.lines(Block::Reserve)[25] = test::itemLine(numbered(3 * 64 + 3 * 4096));
        // The line is filled for both versions, and output -1 means that no output gets a special
        // item. For 10519 the defaults checked at the end therefore prove that the line was passed
        // over, not that it was empty.
        file.lines(Block::Reserve)[26] = motorLine(256, -1, 0, QString(), false);
        // Both versions ask; the version decides on line 26.
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        QCOMPARE(pd().array_matrix_Tasten_Template.at(5, 0), std::int16_t(1));
        QCOMPARE(pd().array_matrix_Tasten_Template.at(17, 0), std::int16_t(65));
        QCOMPARE(pd().array_matrix_Tasten_Template.at(300, 63), std::int16_t(192));
        QCOMPARE(pd().array_matrix_Tasten_Template.at(6, 0), std::int16_t(0));
        // The three event families follow the keys with 64 x 64 = 4096 items each: camera events
        // start at 193, weather events at 193 + 4096 = 4289, and the last logic result ends at 192
        // + 3 x 4096 = 12480, which still fits in 16 bits.
        QCOMPARE(pd().array_matrix_WebCam_Template.at(0, 0), std::int16_t(193));
        QCOMPARE(pd().array_matrix_Wetter_Template.at(0, 0), std::int16_t(193 + 4096));
        QCOMPARE(pd().array_matrix_Logic_Template.at(63, 63), std::int16_t(192 + 3 * 4096));
        QCOMPARE(pd().array_Mot_Typ[256], version >= 10520 ? QStringLiteral("Typ256") : reset().array_Mot_Typ[256]);
        QCOMPARE(pd().array_Mot_Reserve4[300],
                 version >= 10520 ? QStringLiteral("R4.300") : reset().array_Mot_Reserve4[300]);
    }

    // ---- the blocks after the reserve lines

    void weatherMatrixAndClockSelections()
    {
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::WeatherSwitch)[2577] = QStringLiteral("3");
        file.lines(Block::WeatherSwitch)[2578] = QString();
        file.lines(Block::OtherMsa)[0] = test::itemLine(numbered(3072));
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(5, 17, 0), std::int16_t(3));
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(5, 18, 0), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(5, 17, 1), std::int16_t(0));
        // A dimmer column is output x 4 + plane, so output 127 with plane 3 is column 127 x 4 + 3
        // = 511.
        QCOMPARE(pd().array_matrix_Wetter_Dimmer.at(63, 127, 3), OldFile10::matrixValue(63, 511).toShort());
        // The four families share one line of 3072 items, four per source: 64 weather events end
        // at 256, 64 logic results at 512, 320 timer events at 1792, and 64 modules x 5 functions
        // at 3072.
        QCOMPARE(pd().array_matrix_Wetter_MSA.at(0, 0), std::int16_t(1));
        QCOMPARE(pd().array_matrix_Logic_MSA.at(0, 0), std::int16_t(257));
        QCOMPARE(pd().array_matrix_Timer_MSA.at(319, 3), std::int16_t(1792));
        QCOMPARE(pd().array_matrix_Template_MSA.at(0, 0), std::int16_t(1793));
        // Module 1 starts at row 7 but only 5 x 4 = 20 items after module 0, so its first item is
        // 1793 + 20 = 1813. Rows 5 and 6 of a module have no items and stay 0, as the loop checks.
        QCOMPARE(pd().array_matrix_Template_MSA.at(7, 0), std::int16_t(1813));
        QCOMPARE(pd().array_matrix_Template_MSA.at(7 * 63 + 4, 3), std::int16_t(3072));
        for (int s = 0; s < 4; ++s) {
            QCOMPARE(pd().array_matrix_Template_MSA.at(5, s), std::int16_t(0));
            QCOMPARE(pd().array_matrix_Template_MSA.at(7 * 63 + 6, s), std::int16_t(0));
        }
        QCOMPARE(pd().MsaKeyModule2, 4);
        QCOMPARE(pd().ClockSyncMode, std::int16_t(1));
        QCOMPARE(pd().array_ReserveText[3], QStringLiteral("RT3"));
        QCOMPARE(pd().array_ReserveText[13], QStringLiteral("RT13"));
        QCOMPARE(pd().array_UpnpReserve5[31], QStringLiteral("A31.34"));
        QCOMPARE(pd().array_UpnpHasVolumeDown[0], QStringLiteral("A0.29"));
        QCOMPARE(pd().array_RgbPalette[11], 11 * 65793);
        QCOMPARE(pd().array_matrix_Tasten_MSA.at(1023, 3), std::int16_t((1023 * 4 + 3) % 3));
        QCOMPARE(pd().array_LedBlinkOffTime[15], std::int16_t(515));
        QCOMPARE(pd().array_LedBlinkOff[127], std::int16_t(0));
    }

    void audioLineBreakingOff_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("lastReserve");
        QTest::addColumn<QString>("lastVolumeStep");
        QTest::addColumn<bool>("noted");
        // A complete line has 32 slots x 35 items = 1120. Empty items are valid and go unnoted;
        // one CR too few costs just the last item of slot 31, which is then empty and noted, while
        // the items before it are kept.
        QTest::newRow("all empty") << items(1120) << "" << "" << false;
        QTest::newRow("1119 CRs") << items(1119, QStringLiteral("a")) << "" << "a" << true;
    }
    void audioLineBreakingOff()
    {
        QFETCH(QString, line);
        QFETCH(QString, lastReserve);
        QFETCH(QString, lastVolumeStep);
        QFETCH(bool, noted);
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::AudioSlots)[0] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_UpnpReserve5[31], lastReserve);
        QCOMPARE(pd().array_UpnpVolumeStep[31], lastVolumeStep);
        QCOMPARE(pd().array_UpnpName[0], noted ? QStringLiteral("a") : QString());
        QCOMPARE(MessageText::text().contains(QStringLiteral("Audiogeräte")), noted);
        // The palette has to be read correctly even after the short audio line, which shows that
        // the damage doesn't spread beyond its own line.
        QCOMPARE(pd().array_RgbPalette[1], 65793);
    }

    void keyColours_data()
    {
        QTest::addColumn<QString>("generation");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("generation 1") << "1" << true;
        QTest::newRow("generation 2") << "2" << false;
        QTest::newRow("generation 0") << "0" << false;
    }
    void keyColours()
    {
        QFETCH(QString, generation);
        QFETCH(bool, coloured);
        // Combinations 0 and 1 in use, slot 0 occupied in each.
        OldFile10 file(usedCombinations({0, 1}));
        // A slot starts with its generation, and only generation 1 is followed by eight keys of
        // six items. For generations 0 and 2 the next slot's generation comes directly after, so
        // the line built here is 48 items shorter.
        QStringList line{generation};
        if (coloured)
            for (int k = 0; k < 8; ++k)
                line << QString::number(100 + k) << QStringLiteral("7") << QStringLiteral("1&2&3&")
                     << QStringLiteral("4&5&6&") << QStringLiteral("5") << QStringLiteral("6");
        line << QStringLiteral("1");
        for (int k = 0; k < 8; ++k)
            line << QStringLiteral("9") << QStringLiteral("9") << QStringLiteral("9&9&9&")
                 << QStringLiteral("9&9&9&") << QStringLiteral("9") << QStringLiteral("9");
        file.lines(Block::KeyColours)[0] = test::itemLine(line);
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_KeyGeneration[0], std::int16_t(generation.toShort()));
        // The colours were written as 100 + key, so key 7 has 107. A slot without colour items
        // must keep its defaults and not take over the nines of the next slot.
        QCOMPARE(pd().array_RgbOnColour[7], coloured ? 107 : reset().array_RgbOnColour[7]);
        QCOMPARE(pd().array_RgbOffText[0], coloured ? QStringLiteral("4&5&6&") : reset().array_RgbOffText[0]);
        QCOMPARE(pd().array_RgbOffIndex[7], std::int16_t(coloured ? 6 : reset().array_RgbOffIndex[7]));
        // Combination 1's slot 0 follows right after.
        QCOMPARE(pd().array_KeyGeneration[16], std::int16_t(1));
        QCOMPARE(pd().array_RgbOnColour[128 + 7], 9);
        // Slot 1 of combination 0 is not occupied. It has no items in the line, not even a
        // generation, and keeps its default.
        QCOMPARE(pd().array_KeyGeneration[1], reset().array_KeyGeneration[1]);
    }

    // From the start window the bar keeps the state the steps gave it: it is
    // not filled to its maximum of 1800 at the end, as the newer readers do.
    void startWindowBarKeepsItsState()
    {
        OldFile10 file(usedCombinations({0}));
        QCOMPARE(openSkipping(file, file.bytes(), 1), OpenOutcome::Loaded);
        const int steps = m_prompts->lastProgressValue();
        // The lower bound makes sure that the bar moved at all, and the upper one that it was not
        // filled up. Without them the comparison after the second opening could pass on two equal
        // but wrong values.
        QVERIFY(steps > 0 && steps < 1800);
        QCOMPARE(openSkipping(file, file.bytes(), 0), OpenOutcome::Loaded);
        QCOMPARE(m_prompts->lastProgressValue(), steps);
        QCOMPARE(m_prompts->lastProgressMaximum(), 1800);
    }

    // Empty key-colour and thermostat lines keep their defaults and take no
    // progress step; filled, they take one per combination and two per
    // thermostat.
    void emptyLinesTakeNoProgress()
    {
        OldFile10 filled(usedCombinations({0}));
        filled.fillAdditions();
        QCOMPARE(openSkipping(filled, filled.bytes(), 1), OpenOutcome::Loaded);
        const int filledSteps = m_prompts->lastProgressValue();
        // Confirms that fillAdditions() did write a thermostat. Otherwise the filled and the
        // emptied file would be alike and the difference below would have nothing to measure.
        QVERIFY(!pd().array_ThermoAddress[0].isEmpty());

        OldFile10 empty(usedCombinations({0}));
        empty.fillAdditions();
        empty.lines(Block::Palette)[0] = QString();
        empty.lines(Block::KeyColours)[0] = QString();
        empty.lines(Block::Thermostats)[0] = QString();
        QCOMPARE(openSkipping(empty, empty.bytes(), 1), OpenOutcome::Loaded);
        // The steps are counted over all 256 combinations and 128 thermostats, not only the ones
        // in use, which makes 256 + 256 = 512. The palette line is emptied too but adds nothing to
        // the difference.
        QCOMPARE(filledSteps - m_prompts->lastProgressValue(), 256 + 2 * 128);
        // The bar never passes its maximum.
        QVERIFY(filledSteps <= 1788);
        QCOMPARE(pd().array_RgbPalette[0], reset().array_RgbPalette[0]);
        QCOMPARE(pd().array_KeyGeneration[0], reset().array_KeyGeneration[0]);
        QCOMPARE(pd().array_ThermoAddress[0], reset().array_ThermoAddress[0]);
        QCOMPARE(pd().array_ThermoHyst[0], reset().array_ThermoHyst[0]);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
    }

    void thermostats_data()
    {
        // A row has two characters for each of 512 outputs, valve first and alarm second, 1024 in
        // all. "21" at the start is valve 2 and alarm 1 of output 0. A character that is no digit
        // reads as 0 and is noted, and 1000 characters end after output 499, so output 511 gets 0.
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("valve");  // output 0
        QTest::addColumn<int>("alarm");
        QTest::addColumn<int>("lastValve");  // output 511
        QTest::addColumn<bool>("noted");
        const QString zeros(1022, QLatin1Char('0'));
        QTest::newRow("21") << QStringLiteral("21") + zeros << 2 << 1 << 0 << false;
        QTest::newRow("12") << QStringLiteral("12") + QString(1020, QLatin1Char('0')) + QStringLiteral("30") << 1
                            << 1 << 3 << false;
        QTest::newRow("2x") << QStringLiteral("2x") + zeros << 2 << 0 << 0 << true;
        QTest::newRow("1000 characters") << QString(1000, QLatin1Char('1')) << 1 << 1 << 0 << true;
    }
    void thermostats()
    {
        QFETCH(QString, row);
        QFETCH(int, valve);
        QFETCH(int, alarm);
        QFETCH(int, lastValve);
        QFETCH(bool, noted);
        OldFile10 file(usedCombinations({0}));
        // Thermostats 0 and 2 have an address, 1 is free.
        QStringList line;
        for (int t = 0; t < 128; ++t) {
            // A free thermostat takes a single empty item in place of the 33 of one with an
            // address. Thermostat 1 lies between two used ones, so a wrong item count for it would
            // shift everything read for thermostat 2.
            if (t != 0 && t != 2) {
                line << QString();
                continue;
            }
            line << QStringLiteral("A%1").arg(t) << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("0")
                 << QStringLiteral("Titel") << QStringLiteral("S1") << QStringLiteral("S2");
            line << QStringLiteral("9999") << QString() << QStringLiteral("600") << QStringLiteral("641")
                 << QStringLiteral("5") << QStringLiteral("700") << QStringLiteral("640");
            for (int i = 0; i < 19; ++i)
                line << QStringLiteral("P%1").arg(i);
        }
        // The rows come after the last thermostat, and only those with an address have one: first
        // thermostat 0's, then thermostat 2's.
        line << row << QString(1024, QLatin1Char('3'));
        file.lines(Block::Thermostats)[0] = test::itemLine(line);
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        // Thermostat t has its valves in matrix row 2t and its alarms in row 2t + 1. Thermostat 0
        // therefore fills rows 0 and 1 and thermostat 2 rows 4 and 5, while rows 2 and 3 of the
        // free one stay 0.
        QCOMPARE(int(pd().array_matrix_Thermo_Switch.at(0, 0)), valve);
        QCOMPARE(int(pd().array_matrix_Thermo_Switch.at(1, 0)), alarm);
        QCOMPARE(int(pd().array_matrix_Thermo_Switch.at(0, 511)), lastValve);
        // Thermostat 2's row follows; its alarm 3 stays 3, and the outputs
        // past 511 get nothing.
        QCOMPARE(pd().array_matrix_Thermo_Switch.at(4, 511), std::int16_t(3));
        QCOMPARE(pd().array_matrix_Thermo_Switch.at(5, 0), std::int16_t(3));
        QCOMPARE(pd().array_matrix_Thermo_Switch.at(4, 512), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Thermo_Switch.at(2, 0), std::int16_t(0));
        QCOMPARE(MessageText::text().contains(QStringLiteral("Thermostat")), noted);
        // Output words are converted as they are read: 9999 and an empty item become 1856, 600
        // becomes 1112, 641 becomes 1857, 700 becomes 1210, and a small number such as 5 stays as
        // it is.
        QCOMPARE(pd().array_ThermoHeizKuehl[0], QStringLiteral("1856"));
        QCOMPARE(pd().array_ThermoAbsenkNacht[2], QStringLiteral("1856"));
        QCOMPARE(pd().array_ThermoAbsenkAbwes[0], QStringLiteral("1112"));
        QCOMPARE(pd().array_ThermoKomfortHeiz[0], QStringLiteral("1857"));
        QCOMPARE(pd().array_ThermoBoost[0], QStringLiteral("5"));
        QCOMPARE(pd().array_ThermoFenster[0], QStringLiteral("1210"));
        QCOMPARE(pd().array_ThermoSperr[2], QStringLiteral("0"));
        QCOMPARE(pd().array_ThermoHyst[2], QStringLiteral("P0"));
        QCOMPARE(pd().array_ThermoSetTemp9[2], QStringLiteral("P18"));
        QCOMPARE(pd().array_ThermoAddress[1], QString());
        QCOMPARE(pd().array_ThermoHyst[1], reset().array_ThermoHyst[1]);
        QCOMPARE(pd().array_ThermoSelfHeatingCompensation[0], reset().array_ThermoSelfHeatingCompensation[0]);
    }

    void thermostatRowDamageWhenStrict()
    {
        OldFile10 file(usedCombinations({0}, 10533));
        file.fillAdditions();
        QStringList line = file.lines(Block::Thermostats)[0].split(QLatin1Char('\r'));
        // Every item ends with a CR, so splitting leaves an empty text at the end. It has to go
        // before last() is the final row, and itemLine() puts the CRs back afterwards.
        line.removeLast();  // after the last CR
        line.last().chop(24);  // thermostat 126's row, 1000 characters
        file.lines(Block::Thermostats)[0] = test::itemLine(line);
        QCOMPARE(openStrict(file), OpenOutcome::Damaged);
        // The message counts thermostats from 1, so number 126 appears as 127.
        QVERIFY2(lastBoxText().contains(QStringLiteral("Thermostaten 127")), qPrintable(lastBoxText()));
        QVERIFY2(lastBoxText().contains(QStringLiteral("Zeile %1").arg(file.lineOf(Block::Thermostats))),
                 qPrintable(lastBoxText()));
        verifyUntitled();
    }

    void lowerLimits_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("upperItem");  // 0-based item of weather function 1; -1 none
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("limitsLine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("lower");
        // With an empty limits line the lower limit is derived as the upper one minus 1, so 2.5
        // gives 1.5 and -19 gives -20. An upper limit of 0 for daylight or -20 outdoors gives 0
        // instead of going one lower, and the indoor limit is not derived at all.
        QTest::newRow("sun east 1") << 10532 << 2 << "1" << QString() << "SunEast" << "0";
        QTest::newRow("daylight 0") << 10532 << 5 << "0" << QString() << "Daylight" << "0";
        QTest::newRow("sun south 2.5") << 10532 << 3 << "2.5" << QString() << "SunSouth" << "1.5";
        QTest::newRow("outdoor -19") << 10532 << 6 << "-19" << QString() << "Outdoor" << "-20";
        QTest::newRow("outdoor -20") << 10532 << 6 << "-20" << QString() << "Outdoor" << "0";
        QTest::newRow("indoor not derived") << 10532 << 7 << "25" << QString() << "Indoor" << "0";
        QTest::newRow("wind 12") << 10532 << 8 << "12" << QString() << "Wind" << "11";
        QStringList limits(32 * 16, QStringLiteral("7"));
        // The line has 16 items for each of 32 weather functions, so 16 + 6 is the wind limit of
        // function 1. Version 10201 has it in m/s and it is converted with 3.6: 3 gives 10.8,
        // rounded to 11, and 10 gives 36. From 10202 on it is km/h and stays as read, even when it
        // is no number.
        limits[16 + 6] = QStringLiteral("3");
        QTest::newRow("wind 3 m/s") << 10201 << -1 << "" << test::itemLine(limits) << "Wind" << "11";
        limits[16 + 6] = QStringLiteral("10");
        QTest::newRow("wind 10 m/s") << 10201 << -1 << "" << test::itemLine(limits) << "Wind" << "36";
        QTest::newRow("wind 10 km/h") << 10202 << -1 << "" << test::itemLine(limits) << "Wind" << "10";
        limits[16 + 6] = QStringLiteral("x");
        QTest::newRow("wind no number") << 10202 << -1 << "" << test::itemLine(limits) << "Wind" << "x";
    }
    void lowerLimits()
    {
        QFETCH(int, version);
        QFETCH(int, upperItem);
        QFETCH(QString, upper);
        QFETCH(QString, limitsLine);
        QFETCH(QString, table);
        QFETCH(QString, lower);
        OldFile10 file(usedCombinations({0}, version));
        if (upperItem >= 0)
            file.lines(Block::Weather)[29 + upperItem] = upper;
        file.lines(Block::LowerLimits)[0] = limitsLine;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        const std::map<QString, const FixedTable<QString, 32> *> tables = {
            {QStringLiteral("SunEast"), &pd().array_WeatherLowerSunEast},
            {QStringLiteral("SunSouth"), &pd().array_WeatherLowerSunSouth},
            {QStringLiteral("Daylight"), &pd().array_WeatherLowerDaylight},
            {QStringLiteral("Outdoor"), &pd().array_WeatherLowerOutdoorTemp},
            {QStringLiteral("Indoor"), &pd().array_WeatherLowerIndoorTemp},
            {QStringLiteral("Wind"), &pd().array_WeatherLowerWind},
        };
        // at() throws for a name that is not in the map, so a row for another table needs an entry
        // there as well.
        QCOMPARE((*tables.at(table))[1], lower);
        if (limitsLine.isEmpty()) {
            QCOMPARE(pd().array_WeatherIndoorSensor[1], QStringLiteral("---"));
        } else {
            QCOMPARE(pd().array_WeatherIndoorSensor[1], QStringLiteral("7"));
            QCOMPARE(pd().array_WeatherLowerSunEast[2], QStringLiteral("7"));
        }
    }

    void weatherEnabling_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("function0");  // A, B, link
        QTest::addColumn<QList<int>>("function1");
        QTest::addColumn<QList<int>>("function31");
        // After a leading @ come records of three fields, A, B and link. Function 0 has 12, 13 and
        // 3; function 1 has 600, 0 and 1, where 600 becomes 1112.
        QString whole = QStringLiteral("@12@13@3@600@0@1@");
        for (int f = 2; f < 32; ++f)
            whole += QStringLiteral("640@641@2@");
        // Spare words: 600 for function 0, the builder's 57 for function 1,
        // 927 (a decentral output) for function 31.
        QTest::newRow("whole records") << whole << QList<int>{12, 13, 3} << QList<int>{1112, 0, 1}
                                       << QList<int>{1856, 1857, 2};
        // Without a complete record a function takes its spare word for both A and B, with link 1.
        // The builder's spare word for function f is f x 29 + 28, so 57 for function 1 and 927 for
        // function 31, and 927 is converted to 1437.
        QTest::newRow("empty") << QString() << QList<int>{1112, 1112, 1} << QList<int>{57, 57, 1}
                               << QList<int>{1437, 1437, 1};
        // A record without its link doesn't count, so even the 12 and 13 that were read are
        // dropped in favour of the spare word.
        QTest::newRow("@12@13") << QStringLiteral("@12@13") << QList<int>{1112, 1112, 1} << QList<int>{57, 57, 1}
                                << QList<int>{1437, 1437, 1};
        // The empty B field in a complete record means off, 1856, and doesn't fall back to the
        // spare word. The functions behind the last record do fall back.
        QTest::newRow("one record") << QStringLiteral("@12@@1@") << QList<int>{12, 1856, 1} << QList<int>{57, 57, 1}
                                    << QList<int>{1437, 1437, 1};
    }
    void weatherEnabling()
    {
        QFETCH(QString, line);
        QFETCH(QList<int>, function0);
        QFETCH(QList<int>, function1);
        QFETCH(QList<int>, function31);
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Weather)[27] = QStringLiteral("600");
        file.lines(Block::WeatherEnabling)[0] = line;
        // All rows load in strict mode, so a line that is empty or too short is a normal case here
        // and not damage.
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        auto enabling = [&](int f) {
            return QList<int>{pd().array_WeatherEnableOutputA[f], pd().array_WeatherEnableOutputB[f],
                              pd().array_WeatherEnableLink[f]};
        };
        QCOMPARE(enabling(0), function0);
        QCOMPARE(enabling(1), function1);
        QCOMPARE(enabling(31), function31);
    }

    void stationType_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("type");
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("empty keeps no station") << "" << 2;
    }
    void stationType()
    {
        QFETCH(QString, line);
        QFETCH(int, type);
        OldFile10::Options o = usedCombinations({0});
        o.keys = {3};
        o.timerEvents = {319};
        o.clocks = {0};
        OldFile10 file(o);
        file.lines(Block::StationType)[0] = line;
        file.lines(Block::KeyAudio)[63] = QStringLiteral("300");
        // Weather events have their lines without any flags, 64 x 64 = 4096, so 4095 is the last
        // volume. Being empty it reads as 0, while the command before it keeps its value.
        file.lines(Block::WeatherAudio)[4095] = QString();
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(int(pd().WeatherStationType), type);
        QCOMPARE(MessageText::text().contains(QStringLiteral("Wetterstation")), line.isEmpty());
        // Each flagged source takes 64 lines, command and volume per slot.
        QCOMPARE(pd().array_volume_Tasten_Upnp.at(3, 31), std::int16_t(300));
        QCOMPARE(pd().array_matrix_Tasten_Upnp.at(3, 31), OldFile10::matrixValue(3, 62).toShort());
        QCOMPARE(pd().array_matrix_Tasten_Upnp.at(4, 0), std::int16_t(0));
        QCOMPARE(pd().array_volume_Timer_Upnp.at(319, 0), OldFile10::matrixValue(319, 1).toShort());
        QCOMPARE(pd().array_matrix_Schaltuhren_Upnp.at(0, 31), OldFile10::matrixValue(0, 62).toShort());
        QCOMPARE(pd().array_volume_Wetter_Upnp.at(63, 31), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Wetter_Upnp.at(63, 31), OldFile10::matrixValue(63, 62).toShort());
        QCOMPARE(pd().array_matrix_WebCam_Upnp.at(0, 0), std::int16_t(0));
    }

    void treeCodesKeepTheNames()
    {
        // Combination 0 unused: its code is empty, the others have theirs.
        OldFile10 file(usedCombinations({1, 2}));
        // The line holds 256 codes followed by 256 names, so the name of combination c is item 256
        // + c.
        QStringList codes(512);
        codes[1] = QStringLiteral("a1b1c1");
        codes[2] = QStringLiteral("a1b1c2");
        codes[256 + 1] = QStringLiteral("Küche");
        codes[256 + 2] = QStringLiteral("Bad");
        file.lines(Block::Codes)[0] = test::itemLine(codes);
        QCOMPARE(openStrict(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_Code[1], QStringLiteral("a1b1c1"));
        QCOMPARE(pd().array_Kombination[1], QStringLiteral("Küche"));
        QCOMPARE(pd().array_Kombination[2], QStringLiteral("Bad"));
        // Only the combination names come from this line. The room texts keep the values that were
        // read elsewhere in the file.
        QCOMPARE(pd().array_ZimmerText[1], QStringLiteral("Zimmer1"));
        QCOMPARE(pd().array_ZimmerText[2], QStringLiteral("Zimmer2"));
        QCOMPARE(GetFactory().DataStore().Combinations().Count(), 2);
    }

    // ---- through the dispatcher

    void savedTextsAgree_data()
    {
        QTest::addColumn<int>("version");
        for (int version : {10201, 10202, 10519, 10520, 10533})
            QTest::newRow(QByteArray::number(version)) << version;
    }
    void savedTextsAgree()
    {
        QFETCH(int, version);
        OldFile10::Options o = usedCombinations({0, 3, 200}, version);
        o.keys = {5, 1000};
        o.clocks = {2};
        o.timerEvents = {7};
        OldFile10 file(o);
        file.fillAdditions();
        // Up to 10532 the opening asks a question and takes one queued answer. The answer has to
        // be queued before open_file runs, and none is queued for 10533.
        if (version <= 10532)
            m_prompts->queueAnswer(MsgAnswer::No);
        QVERIFY(file.write(base() + QStringLiteral(".qov")));
        pd().ProjectPath = base() + QStringLiteral(".qov");
        pd().ShowLoadProgress = 2;
        QCOMPARE(open_file(pd()), OpenResult::Loaded);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        QCOMPARE(pd().ProjectLoaded, std::int16_t(1));
        // These spot checks are needed besides the comparison of the saved texts: a value lost in
        // the first opening would be missing from both texts, and they would still agree.
        QCOMPARE(pd().array_Mot_Typ[5], QStringLiteral("Typ5"));
        QCOMPARE(pd().array_ThermoAddress[2], QStringLiteral("T2"));
        QCOMPARE(pd().array_WeatherEnableLink[3], std::int16_t(3));
        const test::Resaved saved = test::saveOpenAndSaveAgain(pd(), m_dir->filePath(QStringLiteral("neu.qovnet")));
        QVERIFY(saved.ok);
        // The second text is saved from a project that was opened from the first, so a field that
        // changes on the way through saving and opening makes them differ.
        QCOMPARE(saved.second, saved.first);
    }
};

// The guiless main creates only a QCoreApplication, so the tests run without a display and must
// not open real windows. The .moc include after it is needed because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestReader10Additions)
#include "tst_reader_10_additions.moc"
