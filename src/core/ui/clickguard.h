#pragma once
// The one rule every event filter that turns mouse buttons into actions
// passes first: a greyed control takes no click.

class QEvent;
class QObject;

namespace qov::ui {

// True when event is a click of either mouse button (press, release,
// double click, or the context menu the right button brings) meant for a
// control that is greyed, itself or through a greyed parent. Qt still shows
// such a click to the greyed control's event filters and, unless the
// control is a button, passes it on to the widgets it lies in, whose
// filters see it too: a click that lands on a greyed child of the watched
// widget counts as well.
//
// A filter that refuses the click returns true, so that no widget around
// takes it in the greyed control's place.
bool isClickOnGreyed(const QObject *watched, const QEvent *event);

}  // namespace qov::ui
