// The screens' one error-to-text rule on every kind of failure, with the exact quoting of the plain form.
#include "client/core/DaemonError.h"
#include "client/core/RawResponse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace pindrel {
namespace {

// Wraps the error in the exception type the client throws, without throwing it: make_exception_ptr
// gives the same kind of pointer a catch block would get from current_exception.
std::exception_ptr thrown(DaemonError e) { return std::make_exception_ptr(DaemonException(std::move(e))); }

struct Case {
    const char* what;
    std::exception_ptr error;
    std::string expected;
};

TEST(ErrorMessage, EveryCaseReadsAsTheScreensShowIt)
{
    // The body is not JSON, so no code or message can be read from it, and the text expected below
    // falls back on the status: "(HTTP 502)".
    RawResponse bare;
    bare.status = 502;
    bare.body = "<html>bad gateway</html>";
    const Case cases[] = {
        {"a rejection is the engine's message alone", thrown(DaemonError::rejected({"not_found", "No such run: r1.", true})),
         "No such run: r1."},
        {"a rejection without a usable body", thrown(DaemonError::rejected(APIError::from(bare))),
         "The sync engine refused the request (HTTP 502)."},
        {"a time-out keeps a decimal point", thrown(DaemonError::timedOut(30)), "timedOut(seconds: 30.0)"},
        {"a fractional time-out", thrown(DaemonError::timedOut(2.5)), "timedOut(seconds: 2.5)"},
        {"a missing socket", thrown(DaemonError::unreachable("/home/u/.local/share/org.pindrel.desktop/pindreld.sock",
                                                             "the control socket does not exist")),
         R"(unreachable(path: "/home/u/.local/share/org.pindrel.desktop/pindreld.sock", underlying: "the control socket does not exist"))"},
        {"quotation marks, apostrophes and backslashes", thrown(DaemonError::malformedResponse(R"(the "body" isn't C:\x)")),
         R"(malformedResponse("the \"body\" isn\'t C:\\x"))"},
        {"tab, line feed, carriage return and NUL", thrown(DaemonError::decoding(std::string("a\tb\nc\rd\0e", 9))),
         R"(decoding("a\tb\nc\rd\0e"))"},
        {"other control characters by code", thrown(DaemonError::decoding("bell\x07 esc\x1b del\x7f c1\xc2\x85")),
         R"(decoding("bell\u{7} esc\u{1b} del\u{7f} c1\u{85}"))"},
        {"text beyond ASCII stays as it is", thrown(DaemonError::decoding("caf\xc3\xa9 \xe2\x86\x92")),
         "decoding(\"caf\xc3\xa9 \xe2\x86\x92\")"},
        {"an empty detail", thrown(DaemonError::malformedResponse("")), R"(malformedResponse(""))"},
        {"another error reads as its own text", std::make_exception_ptr(std::runtime_error("disk full")), "disk full"},
        {"a file system error names itself",
         std::make_exception_ptr(std::filesystem::filesystem_error("cannot write", std::make_error_code(std::errc::permission_denied))),
         std::filesystem::filesystem_error("cannot write", std::make_error_code(std::errc::permission_denied)).what()},
        {"something that is no exception", std::make_exception_ptr(42), "An unknown error occurred."},
    };
    // The row's name is printed on a mismatch, as the loop alone would not tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(errorMessage(c.error), c.expected) << c.what;
}

// The error is handed over here as a DaemonError, not as an exception pointer. Rejections are left
// out of the list: the table above covers them, and they read as the engine's message alone.
TEST(ErrorMessage, IsNeverTheUserFacingDescriptionNorEmptyForAnEngineFailure)
{
    for (const DaemonError& e : {DaemonError::timedOut(30), DaemonError::unreachable("/s", "x"),
                                 DaemonError::malformedResponse("m"), DaemonError::decoding("d")}) {
        EXPECT_NE(errorMessage(e), e.errorDescription());
        EXPECT_FALSE(errorMessage(e).empty());
    }
}

} // namespace
} // namespace pindrel
