#pragma once
// A small installation that reaches every section of the Master
// configuration descriptor: push-buttons of every generation with keys
// acting on every target family, switch, blind, decentral and dimmer
// outputs, timers, all four clocks with astro entries and a sequencer,
// weather functions, logic and function modules, a thermostat, a radio
// receiver, an audio slot and cameras. Its whole descriptor is kept as a
// golden document, and the installation itself as a project file, in
// tests/data/descriptor/.

#include <QString>

namespace qov {
class ProjectData;
}

namespace qov::test {

// Resets the model and builds the installation. Sets the project path
// ("Musterhaus Süd & Co") and extension (".qovnet") the version comment
// names.
void buildDescriptorFixture(ProjectData &pd);

// The project path the fixture carries.
QString descriptorFixtureProjectPath();

// The stored project file of the fixture and its golden descriptor.
QString descriptorFixtureFile();
QString descriptorGoldenFile();

}  // namespace qov::test
