#pragma once
// The reset of the project model to an empty project, the constant tables,
// the project identifier and the resets of single records that the editors
// call when the installer deletes a record.
//
// Ranges given by a first and a last index include both ends; first > last
// does nothing. An index outside the table raises error 9 before anything
// is changed.

#include "core/projectdata.h"

namespace qov {

// The whole model to an empty project: every stored table to its default,
// every action matrix cleared, the constant tables filled, a new project
// identifier, the Master login of the run forgotten, and the stores beside
// the model reset. Leaves ProjectModified, ProjectPath and ProjectExtension
// to the caller.
void ResetProjectData(ProjectData &data);

// Fills array_ModuleTechnologyNames, array_BlindDriveTypeNames,
// array_TemplateTriggerModeNames and array_KeyGenerationNames (rows not
// named stay empty).
void FillConstantTables(ProjectData &data);

// New array_ProjectIdParts and ProjectId: four parts of four upper-case
// hexadecimal digits, each below 30000 in value, all four different, drawn
// from the run's random source; two calls in a row never give the same id.
void NewProjectId(ProjectData &data);

// Defaults of the weather functions first to last (0 to 31); the caller
// clears their action rows.
void ResetWeatherEntries(ProjectData &data, int first, int last);

// Defaults of one thermostat (0 to 127): part 0 all, 1 its matrix rows,
// address, links and inputs, 2 its valve and timing values, 3 its set
// points; any other part changes nothing.
void ResetThermostat(ProjectData &data, int thermostat, int part);

// Defaults of the Web-App cameras first to last (0 to 7) and their rows in
// the seven camera matrices.
void ResetWebAppCameras(ProjectData &data, int first, int last);

// Defaults of the logic modules first to last (0 to 31) and their rows in
// the eight logic matrices.
void ResetLogicModules(ProjectData &data, int first, int last);

// Curve, lower and upper limit and speed of the dimmer channels first to
// last (0 to 127); the operating mode is left alone.
void ResetDimmerParams(ProjectData &data, int first, int last);

// Defaults of the function modules first to last (0 to 63) and their rows
// in the seven function-module matrices.
void ResetFunctionModules(ProjectData &data, int first, int last);

// Defaults of one audio device slot (0 to 31).
void ResetUpnpDevices(ProjectData &data, int slot);

// Defaults of the Web-App record of one input id (0 to 1023), or of a
// record held elsewhere (the key panel's clipboard).
void ResetWebAppElement(ProjectData &data, int inputId);
void ResetWebAppElement(WebAppElement &element);

// The last step of every reset: resets the stores that live beside the
// model (the app data store). Defined in resetlinks.cpp.
void resetLinkedStores(ProjectData &data);

}  // namespace qov
