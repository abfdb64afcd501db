#pragma once

namespace tessel {

// Closes whichever of the six small windows (the two-colour and gradient
// transparency sheets, the new-picture dialog, the change-size sheet, the "Points"
// window and the About panel) is open, so none outlives the run. The document window
// must still be there: the "Points" window tells it that it closes.
void CloseAllDialogs();

}  // namespace tessel
