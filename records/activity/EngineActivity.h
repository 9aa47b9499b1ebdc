#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <QLocale>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pindrel {

/// One line of the engine's current work: one run, its phase, its table, a row count and two clocks.
/// Equality covers every field, so a line whose clocks advanced is a different line.
struct EngineActivity {
    /// A line goes quiet after this many seconds without progress.
    static constexpr double kQuietAfterSeconds = 45;

    std::string runID;
    std::string kind;
    std::string phase;
    /// May be empty.
    std::string table;
    std::int64_t rows = 0;
    /// Seconds since the run last made progress.
    double stillSeconds = 0;
    double elapsedSeconds = 0;

    bool operator==(const EngineActivity&) const = default;

    const std::string& id() const { return runID; }
    bool quiet() const { return stillSeconds > kQuietAfterSeconds; }
    /// "Copying orders · 12,345 rows": the phase in title case, the table, and the rows grouped the way
    /// `locale` groups digits.
    std::string summary(const QLocale& locale = QLocale()) const;

    static EngineActivity fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::EngineActivity> {
    std::size_t operator()(const pindrel::EngineActivity& a) const noexcept;
};
