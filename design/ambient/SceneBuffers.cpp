#include "design/ambient/SceneBuffers.h"

#include <QByteArray>
#include <QtGlobal>

namespace pindrel {

void leaveOutDepthAndStencil()
{
    // Qt's own switches: they shape the window's surface and tell the renderer alike, so the two never
    // disagree, and they reach every window of the process (dialogs and the update alert too).
    qputenv("QSG_NO_DEPTH_BUFFER", "1");
    qputenv("QSG_NO_STENCIL_BUFFER", "1");
}

} // namespace pindrel
