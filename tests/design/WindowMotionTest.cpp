/*
 * Checks how a renderer name and a textual override together decide whether motion is allowed: the
 * name is classed as CPU or not, and an override that parses beats that verdict.
 */
#include "design/ambient/WindowMotion.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

TEST(WindowMotion, CpuRenderersKeepStillUnlessTheOverrideSaysOtherwise)
{
    struct Case {
        const char* renderer;
        bool cpu;
    };
    // The AMD entry also mentions LLVM, so that word alone must not class a renderer as CPU.
    const Case renderers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : renderers) {
        EXPECT_EQ(isCpuRenderer(QString::fromLatin1(c.renderer)), c.cpu) << c.renderer;
        // Without an override, motion is the opposite of the CPU verdict, so an empty name still
        // moves.
        EXPECT_EQ(motionAllowed(std::nullopt, isCpuRenderer(QString::fromLatin1(c.renderer))), !c.cpu) << c.renderer;
    }

    struct Override {
        const char* value;
        std::optional<bool> motion;
    };
    // Case and surrounding whitespace are ignored: " Off\n" reads as false, while "1" counts as no
    // override.
    const Override overrides[] = {{"on", true}, {"ON", true}, {"off", false}, {" Off\n", false},
                                  {"", std::nullopt}, {"1", std::nullopt}, {"auto", std::nullopt}};
    for (const Override& o : overrides) {
        EXPECT_EQ(motionOverride(o.value), o.motion) << o.value;
        for (bool cpu : {false, true})
            EXPECT_EQ(motionAllowed(motionOverride(o.value), cpu), o.motion.value_or(!cpu)) << o.value << cpu;
    }
}

} // namespace
} // namespace pindrel::test
