#include "platform/fonts/WebFontCopies.h"

#include <fontconfig/fontconfig.h>

namespace pindrel {

void leaveOutWebFontCopies()
{
    // The system's configuration with one rule added, built and made current before Qt first asks for it.
    static const FcChar8 rule[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><selectfont><rejectfont><glob>*.woff</glob><glob>*.woff2</glob></rejectfont></selectfont></fontconfig>
)";
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return;
    if (FcConfigParseAndLoadFromMemory(config, rule, FcTrue) && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

} // namespace pindrel
