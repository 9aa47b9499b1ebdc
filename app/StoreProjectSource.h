#pragma once
// The root's view of the project store: the active project, whether a load runs, and a reload.

#include "features/projects/store/ProjectStore.h"
#include "features/shell/root/ProjectSource.h"

namespace pindrel {

class StoreProjectSource : public ProjectSource {
    Q_OBJECT
public:
    /// `store` must outlive this object.
    explicit StoreProjectSource(ProjectStore& store, QObject* parent = nullptr);

    std::optional<QString> activeID() const override { return store_.activeID(); }
    bool loading() const override { return store_.loading(); }
    void load() override { store_.load(); }

private:
    ProjectStore& store_;
};

} // namespace pindrel
