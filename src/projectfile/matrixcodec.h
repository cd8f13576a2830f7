#pragma once
// The sparse text forms in which the project file stores the action
// matrices, and the digit rows of the two thermostat matrices.
//
// A matrix line holds one row per source that does anything, each ended by
// CR:
//   switch form  "5>2#v-v-...-\r"  one block per module: every channel of
//                 plane 0, then plane 1, then plane 2 (8 or 2 channels)
//   dimmer form  the same with 4 channels and planes 0 to 3
//   target form  "12>0#3-17#1-\r"  one entry per non-zero cell
// The codecs are pure functions over the model's matrices: encoders only
// read, decoders only store the cells a line names.

#include "core/matrix.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace qov::projectfile {

// The switch form takes the channels per module of its target family (8 for
// REG outputs, 2 for DEZ outputs); the dimmer form has 4 channels.
//
// Encoders return the rows of sources 0..lastSource with their CRs, without
// the line's CR LF. The switch form writes a module only when one of its
// plane-0 cells is set; the dimmer form when any of its 16 cells is. A cell
// the line cannot carry (a negative value) raises an error instead of
// producing a line that would not read back, and so does a range beyond the
// matrix or a matrix of the wrong shape (3 planes for the switch form, 4 for
// the dimmer form).
QString encodeSwitchMatrix(int lastSource, int lastModule, const ActionMatrix &matrix, int channelsPerModule);
QString encodeDimmerMatrix(int lastSource, int lastModule, const ActionMatrix &matrix);
QString encodeTargetMatrix(int lastSource, int lastTarget, const ActionMatrix &matrix);

// Decoders store every cell the line names and clear nothing. Rows, blocks
// and entries may come in any order; a cell named twice keeps the later
// value. A line that breaks the grammar, a number that does not fit in 16
// bits, or an index outside the matrix raises QovError (13 for a damaged line,
// 6 for an overflow, 9 for an index outside the table) naming the character
// position; cells stored before that point keep their values. Time is linear
// in the line's length.
void decodeSwitchMatrix(QStringView line, ActionMatrix &matrix, int channelsPerModule);
void decodeDimmerMatrix(QStringView line, ActionMatrix &matrix);
void decodeTargetMatrix(QStringView line, ActionMatrix &matrix);

// Thermostat matrices: one row per thermostat in use (the indices in
// ascending order), each row two digits per output (valve cell [2t, k],
// then alarm cell [2t + 1, k]) followed by CR. Only 0 to 9 fit in a digit;
// the encoder raises an error for any other value.
QString encodeThermoMatrix(const ActionMatrix &matrix, const QList<int> &thermostats);
// Reads the rows of the given thermostats in order. With alarmTwoAsOne an
// alarm digit 2 is stored as 1 (the REG matrix knows no alarm code 2). A
// missing row, a row shorter than two digits per output or a character that
// is not a digit raises QovError; surplus characters and rows are ignored.
// A row covers the first `outputs` outputs (older files knew fewer), by
// default all of the matrix; the others keep their cells.
void decodeThermoMatrix(QStringView line, ActionMatrix &matrix, const QList<int> &thermostats,
                        bool alarmTwoAsOne, int outputs = -1);

}  // namespace qov::projectfile
