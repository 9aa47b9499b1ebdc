#pragma once
// The window's store as a projects model holds it, with the rows the model shows of it: the projects screen's
// table and the switcher's pop-over each make their rows afresh for every store they are given.

#include "features/projects/list/ProjectRows.h"
#include "features/projects/store/ProjectStore.h"

#include <QObject>
#include <QPointer>

#include <initializer_list>

namespace pindrel {

class StoreRows {
public:
    explicit StoreRows(ProjectRows::Filter filter) : filter_(filter) {}
    StoreRows(const StoreRows&) = delete;
    StoreRows& operator=(const StoreRows&) = delete;

    ProjectStore* store() const { return store_; }
    ProjectRows* rows() const { return rows_; }

    /// Holds `store` in place of the one held, with rows of its own owned by `model`, whose `shownChanged`
    /// then hears each of `shownBy`; `model` hears `storeChanged` and `shownChanged`. False for the store held.
    template <class Model>
    bool hold(ProjectStore* store, Model* model, std::initializer_list<void (ProjectStore::*)()> shownBy)
    {
        if (store == store_)
            return false;
        if (store_)
            QObject::disconnect(store_, nullptr, model, nullptr);
        delete rows_;
        rows_ = nullptr;
        store_ = store;
        if (store_) {
            rows_ = new ProjectRows(store_, filter_, model);
            for (auto signal : shownBy)
                QObject::connect(store_, signal, model, &Model::shownChanged);
        }
        emit model->storeChanged();
        emit model->shownChanged();
        return true;
    }

private:
    ProjectRows::Filter filter_;
    QPointer<ProjectStore> store_;
    ProjectRows* rows_ = nullptr;
};

} // namespace pindrel
