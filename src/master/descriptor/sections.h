#pragma once
// The section writers of the Master configuration descriptor and the frame
// every section shares: three banner lines, the module list, one module
// element per module.

#include "master/descriptor/assignments.h"
#include "master/descriptor/run.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace qov::descriptor {

// ---- Frame ------------------------------------------------------------------
// The three banner lines of a section (no indentation).
void appendBanner(QByteArray &out, Section section);
// Banner lines with any title: the rule line of rulePlusSigns plus signs,
// the title line "<!-- " + title + " " + titlePlusSigns plus signs + " -->",
// the rule line again.
void appendBanner(QByteArray &out, QByteArrayView title, int titlePlusSigns, int rulePlusSigns);
// The module class of a section's list ("masterOutModule", ...); empty for
// the settings.
QByteArrayView moduleClassOf(Section section);
// `<moduleList class="...">` and `</moduleList>`, at level 1 unless given.
void appendModuleListStart(QByteArray &out, QByteArrayView moduleClass, int level = 1);
void appendModuleListEnd(QByteArray &out, int level = 1);
// The banner and the start of the section's module list at level 1.
void appendSectionStart(QByteArray &out, Section section);
// `<module class="..." index="n" urn="urn:teravin-lan:qovnet:<typeCode>:X">`
// and `</module>`, at level 2 unless given.
void appendModuleStart(QByteArray &out, QByteArrayView moduleClass, int index, QByteArrayView typeCode,
                       int level = 2);
void appendModuleEnd(QByteArray &out, int level = 2);

// ---- Writers ----------------------------------------------------------------
SectionText generateSettings(DescriptorRun &run);
SectionText generateInModules(DescriptorRun &run);
SectionText generateOutModules(DescriptorRun &run);
SectionText generateDimModules(DescriptorRun &run);
SectionText generateTimerModules(DescriptorRun &run);
SectionText generateTimeSwitchModules(DescriptorRun &run);
SectionText generateWeatherModules(DescriptorRun &run);
SectionText generateUpnpModules(DescriptorRun &run);
SectionText generateRoomClimateModules(DescriptorRun &run);
SectionText generateZephyrModules(DescriptorRun &run);
SectionText generateCgiModules(DescriptorRun &run);
SectionText generateLogicModules(DescriptorRun &run);
SectionText generateTemplateModules(DescriptorRun &run);
SectionText generateBlindModules(DescriptorRun &run);

// The writer of a section.
SectionWriter sectionWriter(Section section);

// The matrices of a timer step or a function-module function. Both write
// their targets alike; only the masked target in the middle differs (a timer
// starts function modules, a function module starts timers).
struct SignalMatrices {
    const ActionMatrix &switches;
    const ActionMatrix &decentral;
    const ActionMatrix &dimmers;
    const ActionMatrix &masked;
    MaskTarget maskTarget;
    const ActionMatrix &clockSelections;
    const ActionMatrix &audio;
    const ActionMatrix &volumes;
};
// The assignment list of source row r of those matrices, list at level 4:
// switch and decentral outputs, dimmers in the fixed form, the masked
// target, clock selections, audio.
void appendSignalAssignments(QByteArray &out, DescriptorRun &run, int sourceKind, const SignalMatrices &m, int r);

// Whether one of the first `channels` outputs of REG module `module` has a
// name.
bool hasNamedSwitchOutput(const ProjectData &d, int module, int channels);
// One `channel` element of a REG switch output (module 0 to 127, channel 0
// to 7), indented from level 3, with its state-follow list.
QByteArray generateOutChannels(DescriptorRun &run, std::int16_t module, std::int16_t channel);
// One motor `channel` element of a REG output, or empty when the output has
// no name.
QByteArray generateBlindChannel(DescriptorRun &run, std::int16_t module, std::int16_t channel);

// The stored parameters of one motor channel, a REG output's or a decentral
// output's alike.
struct MotorTexts {
    const QString &type;  // drive type code and name
    const QString &length;
    const QString &tiltRange;
    const QString &stepTimeUp;
    const QString &stepTimeDown;
    const QString &stepPause;
    const QString &stepCount;
    const QString &directionChangePause;
    const QString &responseTimeUp;
    const QString &responseTimeDown;
    const QString &lowerLimitContact;  // first character 0: lowerLimit -1, 1: lowerLimit below
    const QString &lowerLimit;
    const QString &cleaningOption;
    const QString &weatherOption;
};
// The drive line and the behaviour line of a motor channel, at level 4.
// moduleClass and output name the channel whose key function is asked.
void appendMotorSetup(QByteArray &out, DescriptorRun &run, int moduleClass, int output, const MotorTexts &motor);

}  // namespace qov::descriptor
