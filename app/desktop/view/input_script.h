#pragma once
// Input scripts: timed synthetic input for driving the desktop game without a person (the window
// test uses one). One step a line, '#' starts a comment:
//   wait SECONDS                      real seconds before the next step
//   click PATH [within SECONDS]       waits (default 10 s) until the button at PATH can be clicked
//                                     and nothing lies over the middle of its rect (no panel, no
//                                     ad), then clicks there with the mouse
//   await PATH [within SECONDS]       waits (default 10 s) until the widget at PATH is on screen
//   key down|up|tap NAME              a keyboard key: W A S D Up Down Left Right Space C Escape Return F
//   screenshot FILE [expect PATH...]  writes a PNG; the expected widgets' window rects go beside it
//   touch down|move|up FINGER X Y     a finger (a number) on the touch screen at canvas point X Y
//                                     (the interface's 1280 x 720 frame), as SDL finger events
//   mouse down|up X Y                 the left mouse button pressed or let go at canvas point X Y,
//                                     held in between (over the 3D view, not on a button)
//   inspect PATH TYPE FIELD VALUE     sets a field through the open inspector (F1), VALUE as the
//                                     scene file writes it
//   inspect save PATH                 saves the fields edited on the object at PATH into their files
//   inspect shapes [NAME...]          draws those debug shapes only: colliders triggers navmesh paths
//   quit                              closes the window
// A bad line is reported with the file and line number, and nothing runs.
#include <string>
#include <vector>

namespace wg {

struct InputStep {
    enum class Kind { Wait, Await, Click, KeyDown, KeyUp, KeyTap, Screenshot, Inspect, Quit, Touch, Mouse };
    Kind kind = Kind::Wait;
    double seconds = 0;                 // wait length, or the time limit of a click or an await
    std::string target;                 // a path, key name or file
    std::vector<std::string> expected;  // screenshot: widget paths whose rects must show;
                                        // inspect: the type, the field and the value
    std::string phase;                  // touch: down, move or up; mouse: down or up;
                                        // inspect: save, shapes, or empty for a field
    long long finger = 0;               // touch
    float x = 0, y = 0;                 // touch and mouse: canvas units
    int line = 0;
};

struct InputScript {
    std::vector<InputStep> steps;
    std::vector<std::string> errors;  // "FILE:LINE: message"
};

InputScript parseInputScript(const std::string& text, const std::string& fileLabel);
InputScript loadInputScript(const std::string& path);
bool isScriptKeyName(const std::string& name);

}  // namespace wg
