#pragma once
// One drawn frame: the title screen or the play field with its overlays and cursor, presented.
#include "game/state.h"
#include "platform/display.h"

namespace cirrolux {

// Draws and presents one frame when the surface is ready, and does nothing at all otherwise.
// In play it also scrolls the view and sets the shake (only while no panel is up) and ends the
// falls of the bonus craft and the targets. An image index missing from the list raises
// ListIndexError and abandons the frame unpresented.
void DXTimer1Timer(GameState& state, Display& display);

}  // namespace cirrolux
