/*
 * Checks that fontconfig, once told to leave out web font copies, neither lists nor matches a
 * .woff or .woff2 file for the icon family. The exclusion has to come before the queries, which
 * pass a null configuration and so use the process's current one.
 */
#include "platform/fonts/WebFontCopies.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pindrel {
namespace {

std::vector<std::string> filesOf(const char* family)
{
    std::vector<std::string> files;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            // The string belongs to the pattern, so it is copied into the vector before the set is
            // destroyed.
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.emplace_back(reinterpret_cast<const char*>(file));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

bool endsWith(const std::string& s, const std::string& end)
{
    // The size is tested first, as the unsigned subtraction would wrap for a string shorter than
    // its ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The icon family is installed as TrueType and as both web formats (scripts/deps).
TEST(WebFontCopies, TheIconFamilyIsMatchedToItsTrueTypeFileAlone)
{
    leaveOutWebFontCopies();
    const std::vector<std::string> files = filesOf("Material Icons");
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        EXPECT_FALSE(endsWith(file, ".woff") || endsWith(file, ".woff2")) << file;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Material Icons"));
    // Fontconfig expects both substitutions to be applied to a pattern before it is matched.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    ASSERT_NE(match, nullptr);
    // This points into the match, which must therefore outlive the last use of it.
    FcChar8* file = nullptr;
    ASSERT_EQ(FcPatternGetString(match, FC_FILE, 0, &file), FcResultMatch);
    EXPECT_TRUE(endsWith(reinterpret_cast<const char*>(file), ".ttf")) << file;
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
}

} // namespace
} // namespace pindrel
