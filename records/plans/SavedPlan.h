#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/json/Timestamp.h"
#include "records/mapping/Mapping.h"
#include "records/mapping/MappingSummary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace pindrel {

/// One stored plan, read-only after decoding.
struct SavedPlan {
    /// What is known of the plan's last check against both schemas; derived, never sent or stored.
    struct CheckState {
        struct PlanVerified {
            Timestamp at;
            /// Target tables the plan did not reference.
            std::int64_t unmanaged = 0;
            bool operator==(const PlanVerified&) const = default;
        };
        struct Differs {
            std::int64_t count = 0;
            bool blocking = false;
            Timestamp at;
            bool operator==(const Differs&) const = default;
        };
        struct NeverChecked {
            bool operator==(const NeverChecked&) const = default;
        };

        std::variant<PlanVerified, Differs, NeverChecked> value;

        static CheckState planVerified(Timestamp at, std::int64_t unmanaged) { return {PlanVerified{at, unmanaged}}; }
        static CheckState differs(std::int64_t count, bool blocking, Timestamp at) { return {Differs{count, blocking, at}}; }
        static CheckState neverChecked() { return {NeverChecked{}}; }

        template <class C>
        const C* as() const { return std::get_if<C>(&value); }

        bool operator==(const CheckState&) const = default;
    };

    std::string id;
    std::string name;
    std::string sourceConnectionID;
    std::string sourceDatabase;
    std::string targetConnectionID;
    std::string targetDatabase;
    Timestamp updatedAt;
    std::optional<Timestamp> reconciledAt;
    std::optional<std::int64_t> lastDriftCount;
    std::optional<bool> lastDriftBlocking;
    std::optional<std::int64_t> lastUnmanagedTables;
    std::optional<std::string> beforeSQL;
    std::optional<std::string> afterSQL;
    std::optional<Mapping> mapping;
    std::optional<MappingSummary> summary;

    CheckState checkState() const;

    /// The same plan at the same revision: id and `updatedAt` only. A screen that shows other fields
    /// (the check state, hooks) compares those itself before deciding not to redraw.
    bool operator==(const SavedPlan& other) const { return id == other.id && updatedAt == other.updatedAt; }

    static SavedPlan fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
