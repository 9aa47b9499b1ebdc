#pragma once
// The window's scene is flat: Qt Quick can draw it back to front without a depth buffer, and nothing in it
// clips inside a rotated item, the one case that needs a stencil buffer. On a renderer that draws on the CPU,
// clearing and testing those buffers is a good share of every frame.

namespace pindrel {

/// Asks Qt Quick for windows without depth or stencil buffers. First thing in a process that shows the
/// application's views, before any window is made: the scene graph reads it once.
void leaveOutDepthAndStencil();

} // namespace pindrel
