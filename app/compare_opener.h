// The way into the comparison window from the main window: the button
// "Compare routines..." in the free space beside "Code to test", and Ctrl+K.
// The window is made on first use, as a window of the main window's own, and
// shown again (with its last sweep) each time after.
#pragma once

namespace app {

class TCompareWindow;
class TForm1;

void AddCompareRoutines(TForm1& form);

// Shows the form's comparison window, making it first when needed.
TCompareWindow* OpenCompareWindow(TForm1& form);

}  // namespace app
