#pragma once
// The controls that act while one of their window's requests waits for the
// Master. Everything else the installer clicks or types during a wait is
// dropped by the request road; a control marked here takes its mouse and
// key input at once, within the road's next pass, so that "Stop blinken"
// stops a blinking channel even when the Master answers slower than the
// blink tick. A greyed or hidden control never takes any, nor does its
// context menu.
//
// A click is judged by where its press went: a press given just before a
// wait, its release given in it, still clicks a live control; on any other
// control the press is let go as one let go beside the control, so that
// nothing stays held down and no click follows.
//
// The slot of a live control runs inside the road's pass, while the request
// still waits: it may change what the window shows and stop or start its
// timers, but it sends no request (the road refuses one), opens no box (its
// loop would hold the waiting request up) and closes or deletes no window
// (the road holds that until the request's handler has returned).

class QWidget;

namespace qov::master::ui {

// Installs the judge of the installer's input during requests, once for
// the run (it lives as long as the application). The program does so at
// start, so that presses given before any wait are known; marking a
// control live does so too.
void installWaitInputJudge();

// Marks control (with the parts it is made of, a log's viewport and scroll
// bars among them) as live during requests.
void keepLiveDuringRequests(QWidget *control);

// True when widget is a live control or a part of one, enabled and shown.
bool takesInputDuringRequests(const QWidget *widget);

}  // namespace qov::master::ui
