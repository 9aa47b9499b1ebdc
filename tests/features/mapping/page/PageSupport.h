#pragma once
// A mapping editor page over a model on the fake engine, and the drift reports the page tests answer with.

#include "features/mapping/page/MappingPage.h"
#include "tests/features/mapping/support/MappingEngine.h"

namespace pindrel::test {

inline Drift drift(std::string detail, bool applied, bool blocking = false, std::string side = "target")
{
    Drift d;
    d.kind = applied ? "column_added" : "column_removed";
    d.side = std::move(side);
    d.table = "orders";
    d.detail = std::move(detail);
    d.applied = applied;
    d.blocking = blocking;
    return d;
}

/// A plan check that answers with the stored plan's mapping and these drifts and unmanaged tables.
inline MappingEngine::Route reconcileWith(MappingEngine& fake, std::vector<Drift> drifts,
                                          std::vector<std::string> unmanaged = {}, bool blocking = false)
{
    return [&fake, drifts, unmanaged, blocking](const ReceivedRequest& r) {
        const std::string path = r.target.substr(0, r.target.find('?'));
        const std::string id = path.substr(std::string("/v1/plans/").size(),
                                           path.size() - std::string("/v1/plans/").size() - std::string("/reconcile").size());
        const Mapping m = fake.storedPlan(id).mapping.value_or(Mapping{});
        ReconcileEnvelope e{m, MappingSummary::counting(m), drifts, unmanaged, false, blocking, !blocking};
        return ScriptedReply{FakeEngine::reply(200, e.toJson().dump())};
    };
}

class PageFixture : public MappingFixture {
protected:
    PageFixture() { page.setMapping(model.get()); }

    /// A plan stored in the fake engine and opened in the model, with its drift check answered.
    void openSaved(const std::string& name = "Nightly orders")
    {
        SavedPlan p;
        p.id = "plan-7";
        p.name = name;
        p.sourceConnectionID = "c-src";
        p.sourceDatabase = "shop";
        p.targetConnectionID = "c-tgt";
        p.targetDatabase = "warehouse";
        p.mapping = proposedMapping();
        p.summary = MappingSummary::counting(*p.mapping);
        p.updatedAt = Timestamp(std::chrono::seconds(50));
        fake.putPlan(p);
        await([&](auto done) { model->open(p, done); });
    }
    bool saveThroughPage()
    {
        page.setShowingSave(true);
        page.save();
        return waitUntil([&] { return !model->busy() && (model->savedPlan() || model->lastError()); });
    }

    MappingPage page;
};

} // namespace pindrel::test
