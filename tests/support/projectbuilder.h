#pragma once
// Generated installations for tests and benchmarks: from the empty project
// to a large building with many combinations, keys, outputs, time programs,
// thermostats and action matrices with sparse and dense rows. The same
// shape and seed always give the same project (apart from the project id
// the reset draws).

#include <cstdint>

namespace qov {
class ProjectData;
}

namespace qov::test {

// How much of the installation is in use. Counts are clamped to the
// model's bounds.
struct ProjectShape {
    int combinations = 0;     // key combinations in use (of 256)
    int slotsPerCombination = 0;  // occupied slots per combination (of 16)
    int regModules = 0;       // REG switch modules with named outputs (of 128)
    int dezActuators = 0;     // DEZ actuators (of 256)
    int dimmerModules = 0;    // dimmer modules (of 32)
    int clockEntries = 0;     // clock entries with a text and a time (of 256)
    int timers = 0;           // of 64
    int weatherFunctions = 0; // of 32
    int thermostats = 0;      // thermostats with an address (of 128)
    int logicModules = 0;     // of 32
    int functionModules = 0;  // of 64
    int cameras = 0;          // Web-App cameras (of 8)
    int audioSlots = 0;       // of 32
    int actionPercent = 0;    // share of the sources of every family that act
    int denseRows = 0;        // sources per family whose rows reach every module
    // Combinations, devices, modules and thermostats in the forms the
    // editors write: compact combination indexes with tree keys from a1b1c1
    // and the matching area tree in the app data store, each device inside
    // its combination's shape, no input address held twice.
    bool editorForms = false;

    static ProjectShape empty();
    static ProjectShape small();
    // A large building: most combinations and outputs in use and most keys
    // acting on several targets, with a few central keys that reach every
    // module.
    static ProjectShape large();
    // The large building in the editors' forms, the one every editor
    // benchmark opens: detectors, four- and eight-terminal devices, a
    // weather station, second-generation motor modules with locks in use,
    // thermostats with sensor texts and push buttons with built-in
    // actuators of every decentral technology.
    static ProjectShape largeEditor();
    // Any shape between empty and large, drawn from the seed.
    static ProjectShape random(std::uint64_t seed);
};

// Resets the model and fills it. Every value has the form the program's
// editors give it, so a project written and read back is written again
// byte for byte.
void buildProject(ProjectData &pd, const ProjectShape &shape, std::uint64_t seed);

}  // namespace qov::test
